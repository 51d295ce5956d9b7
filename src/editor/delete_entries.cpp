#include "editor/delete_entries.h"

#include "editor/entry_list_screen.h"
#include "editor/main_menu_regroup.h"
#include "toolkit/dos_services.h"
#include "toolkit/status_refusal.h"

namespace td {
namespace {

// The menu program needs its editor item, so it cannot be deleted.
bool IsEditorItem(const EditTable& table, int slot) {
  return table.kind() == install::MenuFileKind::kMainMenu && slot >= 1 &&
         table.field(slot, install::MenuField::kId) == install::kEditorItemId;
}

const Refusal kEditorItemRefusal = {{CentredRefusalLine("Sorry...TarnDeck Editor can't be deleted!!!")}};

}  // namespace

std::int16_t* RememberedPositionOf(MenuPositions& positions, install::MenuFileKind kind) {
  if (kind == install::MenuFileKind::kAddons) return &positions.addonSelection;
  if (kind == install::MenuFileKind::kMainMenu) return &positions.mainSelection;
  return nullptr;
}

std::int16_t PositionAfterDeletion(std::int16_t position, int deleted) {
  if (deleted == position) return 1;
  if (deleted < position) return static_cast<std::int16_t>(position - 1);
  return position;
}

void DeleteEntries(EditSession& session) {
  RunScreen& screen = session.screen;
  MenuPositions& positions = session.positions;
  const StartFolder& start = session.start;
  EditTable& table = session.table;
  ListedEntries entries(screen, table, kShortMainMenuTitle);
  EntryListScreen list(screen, entries.titles(), "Delete an entry from " + table.menuName() + " menu...");
  list.prepare = [&entries](bool first) { return entries.prepare(first); };
  // Off the list (an empty one, or one past the end after the last entry
  // went) Enter removes nothing: it is an invalid selection.
  list.chooseOnlyEntries = true;
  list.choose = [&](std::int16_t& selection) {
    if (IsEditorItem(table, entries.slotOf(selection))) {
      ShowRefusal(screen.toolkit, screen.colours.backgroundColour, kEditorItemRefusal);
      return ListMenuStep::kRedraw;
    }
    list.returnPosition = selection;
    // The patch lists are edited from the program folder, whatever a shell
    // left current.
    if (table.kind() == install::MenuFileKind::kLevels || table.kind() == install::MenuFileKind::kGraphics)
      MakeCurrent(screen.toolkit, start.startDrive, start.startDirectory);
    std::int16_t* position = RememberedPositionOf(positions, table.kind());
    const std::int16_t after = position ? entries.positionAfterRemove(*position, selection) : 0;
    entries.remove(selection);
    if (position) *position = after;
    // The selection stays, on the entry that followed the deleted one.
    return ListMenuStep::kRedraw;
  };
  list.run();
}

}  // namespace td
