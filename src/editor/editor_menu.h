#pragma once
// The editor menu, the entry to all editing: the colour editor and the menu
// file editor on each of the sixteen menu files. It returns to the main
// menu, or ends the run for "Exit to DOS".
#include <string>

#include "program/run.h"
#include "toolkit/menu_table.h"

namespace td {

// The whole run: its entries open the colour editor and, through `menus`,
// the file editor.
void EditorMenu(Run& run);

// The editor menu, entry by entry.
const MenuTable<Run>& EditorMenuTable();

// The file of each file-editor entry (entries 2 to 17), named as the file
// editor expects it; empty for the other entries.
std::string EditorMenuFile(int entry);

}  // namespace td
