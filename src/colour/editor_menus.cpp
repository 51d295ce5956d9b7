/*
 * Hooks the editor menu into the sub-menus the program runs.
 */
#include "colour/editor_menus.h"

#include "colour/editor_menu.h"

namespace td {

void AddEditorMenus(SubMenus& menus) { menus.editorMenu = EditorMenu; }

}  // namespace td
