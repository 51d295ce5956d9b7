/*
 * Ties each edit operation to the function that performs it, so the edit menu can run them through
 * one table.
 */
#include "editor/edit_operations.h"

#include "editor/add_entry_dialog.h"
#include "editor/addon_settings.h"
#include "editor/delete_entries.h"
#include "editor/edit_titles.h"
#include "editor/main_menu_settings.h"
#include "editor/move_entries.h"
#include "editor/patch_id_editor.h"

namespace td {

EditOperations BuiltEditOperations() {
  // A member left unassigned would be an empty std::function, which throws when called.
  EditOperations operations;
  operations.addEntries = AddEntryDialog;
  operations.moveEntries = MoveEntries;
  operations.editTitles = EditTitles;
  operations.deleteEntries = DeleteEntries;
  operations.mainMenuSettings = EditMainMenuSettings;
  operations.addonSettings = EditAddonSettings;
  operations.patchId = EditPatchId;
  return operations;
}

}  // namespace td
