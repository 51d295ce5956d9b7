/*
 * Hooks the editor menu into the menus the program opens.
 */
#include "editor/editor_menus.h"

#include "editor/editor_menu.h"

namespace td {

void AddEditorMenus(SubMenus& menus) { menus.editorMenu = EditorMenu; }

}  // namespace td
