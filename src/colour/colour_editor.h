#pragma once
// The colour editor: the five settings of COLOR.CFG, each changed on its
// choice screen and seen at once; "Save current settings" writes the file,
// and every other way out reads it again, so unsaved changes go.
#include "program/run.h"
#include "toolkit/menu_table.h"

namespace td {

// Returns to the editor menu, or ends the run for "Exit to DOS".
void ColourEditor(RunScreen& screen);

// The colour editor's menu, entry by entry.
const MenuTable<RunScreen>& ColourEditorMenu();

}  // namespace td
