/*
 * Binds each operation of the edit menu to the function that carries it out, so that all of them
 * can be called through one signature. The lambdas drop the arguments their function does not
 * take; only moving and deleting receive the remembered positions.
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
  EditOperations operations;
  operations.addEntries = [](RunScreen& screen, MenuPositions&, const StartFolder& start, EditTable& table) {
    AddEntryDialog(screen, start, table);
  };
  operations.moveEntries = [](RunScreen& screen, MenuPositions& positions, const StartFolder&, EditTable& table) {
    MoveEntries(screen, positions, table);
  };
  operations.editTitles = [](RunScreen& screen, MenuPositions&, const StartFolder&, EditTable& table) {
    EditTitles(screen, table);
  };
  // Needs no lambda because its parameters already match EditOperation one for one; a parameter
  // added to or dropped from DeleteEntries would need a wrapper here.
  operations.deleteEntries = DeleteEntries;
  operations.mainMenuSettings = [](RunScreen& screen, MenuPositions&, const StartFolder& start, EditTable& table) {
    EditMainMenuSettings(screen, start, table);
  };
  operations.addonSettings = [](RunScreen& screen, MenuPositions&, const StartFolder& start, EditTable& table) {
    EditAddonSettings(screen, start, table);
  };
  operations.patchId = [](RunScreen& screen, MenuPositions&, const StartFolder&, EditTable& table) {
    EditPatchId(screen, table);
  };
  return operations;
}

}  // namespace td
