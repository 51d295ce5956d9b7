#pragma once
// The entries that delete, move and edit titles list. In TARNDECK.CFG only
// the main-menu items are listed and changed: at every redraw the records
// are regrouped into the items in their order, then the text-browser (TXT)
// and title (BAT) records; comments, blank lines and lines of unknown ids
// go. The other files list every record's title.
#include <array>
#include <string>
#include <string_view>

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
// The items one regrouping holds; TARNDECK.CFG has room for 19.
constexpr int kRegroupedItems = 50;

// The TXT and BAT records, as one operation keeps them between its
// regroupings; an empty text is a slot no scan has filled.
using MainMenuSettingSlots = std::array<std::string, 2>;

// Regroups records 1 to `scanned` (at most the record count) of the main
// menu: the items become records 1 to k, the settings records k + 1 and
// k + 2 (a slot never filled gives 256 blanks), and the record count k + 2.
// The first setting record met goes to slot 1, the second to slot 2; a slot
// this scan does not fill keeps what an earlier one put there. A third
// setting record, or an item past the 50th, is reported (error 9, once per
// scan) and dropped. Titles 1 to k get the first `titleWidth` characters of
// each item's title. Answers k, the list count.
int RegroupMainMenuRecords(Toolkit& toolkit, EditTable& table, int scanned, int titleWidth,
                           MainMenuSettingSlots& settings, EntryTitles& titles);

// The list of one run of delete, move or edit titles.
class ListedEntries {
 public:
  // `mainTitleWidth`: how much of a main-menu title is listed.
  ListedEntries(Run& run, EditTable& table, int mainTitleWidth);

  // Before every redraw (EntryListScreen::prepare): the main menu regrouped,
  // the whole file on the first redraw and the listed items after that;
  // the titles filled. Answers the list count.
  int prepare(bool first);
  int count() const { return count_; }
  // What the list shows, as the last prepare() filled it.
  const EntryTitles& titles() const { return titles_; }
  const std::string& title(int entry) const { return titles_.title(entry); }

  // Entry `entry` taken out: the entries below it move up one place, and
  // the list and the record count go down by one. The main menu's setting
  // records come back behind the items at the next regrouping.
  void remove(int entry);
  // Entry `source` taken out and put in again at `place`, in the list.
  void move(int source, int place);

 private:
  Run& run_;
  EditTable& table_;
  int mainTitleWidth_;
  int count_ = 0;
  MainMenuSettingSlots settings_;
  EntryTitles titles_;
};

}  // namespace td
