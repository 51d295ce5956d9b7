#include "editor/edit_titles.h"

#include "editor/entry_list_screen.h"
#include "editor/main_menu_regroup.h"
#include "toolkit/layout.h"
#include "toolkit/line_editor.h"
#include "toolkit/list_paging.h"

namespace td {
namespace {

constexpr int kListColumn = 4;

// The 74 characters of the title and one column more: typing into the last
// cell ends the field, so the title keeps its width. The field stands on
// the entry's row of the list; the title goes into the entry's record.
void EditTitle(RunScreen& screen, EditTable& table, const std::string& title, int entry, int slot) {
  const FieldPlace place{TitleFieldRow(entry), kListColumn, static_cast<int>(title.size()) + 1};
  const FieldEdit edit = LineEditor(screen.toolkit, place, title);
  table.setField(slot, install::MenuField::kTitle, edit.text.substr(0, kEditTitleWidth));
}

}  // namespace

int TitleFieldRow(int entry) {
  const int onPage = entry % kListPageRows;
  return onPage == 0 ? 4 + kListPageRows : onPage + 4;
}

void EditTitles(EditSession& session) {
  RunScreen& screen = session.screen;
  EditTable& table = session.table;
  ListedEntries entries(screen, table, kWholeMainMenuTitle);
  EntryListScreen list(screen, entries.titles(), "Select an entry to edit...");
  list.prepare = [&entries](bool first) { return entries.prepare(first); };
  // Off the list there is no title to edit.
  list.chooseOnlyEntries = true;
  list.choose = [&](std::int16_t& selection) {
    // The prompt stands on row 1 as soon as the picker hands back a key. The
    // other keys that keep the list on the screen write over row 1 with
    // their own answer (help, memory, invalid selection, find), and the rest
    // draw the list again; so only the edit shows it.
    ShowTitle(screen, "Ready to edit... when done hit enter key   ");
    list.returnPosition = selection;
    EditTitle(screen, table, entries.title(selection), selection, entries.slotOf(selection));
    return ListMenuStep::kRedraw;
  };
  list.run();
}

}  // namespace td
