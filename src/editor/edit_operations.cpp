#include "editor/edit_operations.h"

#include "editor/add_entry_dialog.h"
#include "editor/addon_settings.h"
#include "editor/main_menu_settings.h"
#include "editor/patch_id_editor.h"

namespace td {

EditOperations BuiltEditOperations() {
  EditOperations operations;
  operations.addEntries = AddEntryDialog;
  operations.mainMenuSettings = EditMainMenuSettings;
  operations.addonSettings = EditAddonSettings;
  operations.patchId = EditPatchId;
  return operations;
}

}  // namespace td
