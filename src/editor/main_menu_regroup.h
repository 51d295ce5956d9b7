#pragma once
// The entries that delete, move and edit titles list. In TARNDECK.CFG only
// the main-menu items are listed and changed: the text-browser (TXT) and
// title (BAT) records go behind all the others, and every other line (a
// comment, a blank line, an id the editor does not know) keeps its place
// among the items, so a save writes it back where it was. The other files
// list every record's title.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/edit_table.h"
#include "editor/entry_titles.h"

namespace td {

// Whether an id (upper-cased) names a main-menu item the launcher knows:
// the games, ADD, MEN, END, the documents FAQ, TIP, CHT and TD1 to TD9.
bool IsKnownMainMenuId(std::string_view id);

// How much of a main-menu item's title the lists show: delete and move the
// first 34 characters, edit titles the whole 74.
constexpr int kShortMainMenuTitle = 34;
constexpr int kWholeMainMenuTitle = kEditTitleWidth;

// Whether a record of the main menu is an item the main menu shows: a line
// that is not blank and is no TXT, BAT or REM line (an unknown id is one).
bool IsShownMainMenuItem(const std::string& record);

// Regroups the main menu's records: the TXT and BAT records, in their
// order, go behind all the others, which keep theirs. A third setting
// record is reported (error 9, once) and dropped. `itemSlots` gets the
// slot of each known item, in order, and titles 1 to k the first
// `titleWidth` characters of their titles. Answers k, the list count.
int RegroupMainMenuRecords(Toolkit& toolkit, EditTable& table, int titleWidth, std::vector<int>& itemSlots,
                           EntryTitles& titles);

// The list of one run of delete, move or edit titles.
class ListedEntries {
 public:
  // `mainTitleWidth`: how much of a main-menu title is listed.
  ListedEntries(RunScreen& screen, EditTable& table, int mainTitleWidth);

  // Before every redraw (EntryListScreen::prepare): the main menu regrouped
  // and the titles filled. Answers the list count.
  int prepare(bool first);
  int count() const { return count_; }
  // What the list shows, as the last prepare() filled it.
  const EntryTitles& titles() const { return titles_; }
  const std::string& title(int entry) const { return titles_.title(entry); }

  // The record of a listed entry.
  int slotOf(int entry) const;

  // Entry `entry` taken out: the records below it move up one place, and
  // the list and the record count go down by one.
  void remove(int entry);
  // Entry `source` taken out and put in again at `place`, in the list; the
  // records the list does not show stay where they are.
  void move(int source, int place);

  // A remembered position of the file's menu after remove(entry) or
  // move(source, place): the main menu counts its items as the main menu
  // shows them, unknown ids included. Asked before the change.
  std::int16_t positionAfterRemove(std::int16_t position, int entry) const;
  std::int16_t positionAfterMove(std::int16_t position, int source, int place) const;

 private:
  bool isMainMenu() const { return table_.kind() == install::MenuFileKind::kMainMenu; }
  // The main menu's number of the item in `slot`, 0 for none; the slot of
  // its item `number`, 0 for none.
  int shownNumberOf(int slot) const;
  int slotOfShown(int number) const;

  RunScreen& screen_;
  EditTable& table_;
  int mainTitleWidth_;
  int count_ = 0;
  std::vector<int> slots_;  // of the listed entries
  EntryTitles titles_;
};

}  // namespace td
