/*
 * Builds the launcher's menus, then passes that one object through both editor functions in turn.
 */
#include "support/trace_menus.h"

#include "editor/editor_menus.h"
#include "editor/file_editor.h"
#include "launcher/launcher_menus.h"

namespace td::test {

SubMenus TraceMenus() {
  SubMenus menus = LauncherMenus();
  AddEditorMenus(menus);
  AddFileEditor(menus);
  return menus;
}

}  // namespace td::test
