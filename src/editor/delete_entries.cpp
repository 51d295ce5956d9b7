#include "editor/delete_entries.h"

#include "editor/entry_list_screen.h"
#include "editor/main_menu_regroup.h"
#include "program/layout.h"
#include "toolkit/dos_services.h"

namespace td {
namespace {

// The menu program needs its editor item, so it cannot be deleted.
bool IsEditorItem(const EditTable& table, int entry) {
  return table.kind() == EditFileKind::kMainMenu &&
         table.field(entry, install::MenuField::kId) == install::kEditorItemId;
}

void RefuseEditorItem(Run& run) {
  run.machine.speaker.beep();
  ShowTitle(run, "Sorry...TarnDeck Editor can't be deleted!!!");
  WaitForKey(run.toolkit);
}

}  // namespace

std::int16_t* RememberedPositionOf(Run& run, EditFileKind kind) {
  if (kind == EditFileKind::kAddonMenu) return &run.addonSelection;
  if (kind == EditFileKind::kMainMenu) return &run.mainSelection;
  return nullptr;
}

std::int16_t PositionAfterDeletion(std::int16_t position, int deleted) {
  if (deleted == position) return 1;
  if (deleted < position) return static_cast<std::int16_t>(position - 1);
  return position;
}

void DeleteEntries(Run& run, EditTable& table) {
  ListedEntries entries(run, table, kShortMainMenuTitle);
  EntryListScreen screen(run, table, "Delete an entry from " + table.menuName() + " menu...");
  screen.prepare = [&entries](bool first) { return entries.prepare(first); };
  // Off the list (an empty one, or one past the end after the last entry
  // went) Enter removes nothing: it is an invalid selection.
  screen.chooseOnlyEntries = true;
  screen.choose = [&](std::int16_t& selection) {
    if (IsEditorItem(table, selection)) {
      RefuseEditorItem(run);
      return ListMenuStep::kRedraw;
    }
    screen.returnPosition = selection;
    // The patch lists are edited from the program folder, whatever a shell
    // left current.
    if (table.kind() == EditFileKind::kLevelsList || table.kind() == EditFileKind::kGraphicsList)
      MakeCurrent(run.toolkit, run.startDrive, run.startDirectory);
    entries.remove(selection);
    if (std::int16_t* position = RememberedPositionOf(run, table.kind()))
      *position = PositionAfterDeletion(*position, selection);
    // The selection stays, on the entry that followed the deleted one.
    return ListMenuStep::kRedraw;
  };
  screen.run();
}

}  // namespace td
