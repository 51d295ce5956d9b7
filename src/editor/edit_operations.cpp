#include "editor/edit_operations.h"

#include "editor/addon_settings.h"

namespace td {

EditOperations BuiltEditOperations() {
  EditOperations operations;
  operations.addonSettings = EditAddonSettings;
  return operations;
}

}  // namespace td
