#pragma once
// How the program gets its editor: the editor menu hooked into the main menu.
#include "program/run.h"

namespace td {

// Adds the editor menu, as the main menu's MEN item opens it, to `menus`.
void AddEditorMenus(SubMenus& menus);

}  // namespace td
