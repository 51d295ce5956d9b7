#include "editor/edit_operations.h"

#include "editor/addon_settings.h"
#include "editor/patch_id_editor.h"

namespace td {

EditOperations BuiltEditOperations() {
  EditOperations operations;
  operations.addonSettings = EditAddonSettings;
  operations.patchId = EditPatchId;
  return operations;
}

}  // namespace td
