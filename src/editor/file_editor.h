#pragma once
// The menu file editor: one of the sixteen menu files loaded whole into the
// edit table, the edit menu over it, and "Save changes" writing it back.
// Nothing reaches the disk but by that entry.
#include <string>

#include "editor/edit_operations.h"
#include "program/run.h"
#include "toolkit/menu_table.h"

namespace td {

// Returns to the editor menu, or ends the run for "Exit to DOS". It takes the
// whole run, as the editor menu opens it through `menus`; the edit menu's
// entries and its operations get the EditSession.
void FileEditor(Run& run, const std::string& fileName);
void FileEditor(Run& run, const std::string& fileName, const EditOperations& operations);

// The text of the edit menu's fifth entry for a kind of file.
std::string FifthEntryText(install::MenuFileKind kind);

// The edit menu of a kind of file, entry by entry.
MenuTable<EditSession> EditMenuOf(install::MenuFileKind kind);

// Adds the file editor, as the editor menu opens it, to `menus`.
void AddFileEditor(SubMenus& menus);

}  // namespace td
