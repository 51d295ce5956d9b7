#pragma once
// The list every entry operation of the editor chooses from: the entries'
// titles (the operation's title list) under a heading, paged by 19, with
// Home, End, PgUp, PgDn, R, find and find again, the shell and the help
// keys; ? and / only redraw. The operation supplies the heading, how the
// titles are filled before each redraw, and what Enter and Space do.
#include <cstdint>
#include <functional>
#include <string>

#include "editor/edit_table.h"
#include "editor/entry_titles.h"
#include "toolkit/list_menu.h"

namespace td {

class EntryListScreen {
 public:
  EntryListScreen(RunScreen& screen, const EntryTitles& titles, std::string heading);

  // Before every redraw: fills the title list and answers the list count.
  // `first` is true for the operation's first redraw only.
  std::function<int(bool first)> prepare;
  // Enter or Space on the highlighted entry: 1 to the list count, or, unless
  // chooseOnlyEntries, off the list (one past it after the last entry was
  // deleted, 1 in an empty list).
  std::function<ListMenuStep(std::int16_t& selection)> choose;
  // Enter and Space only on a listed entry: off the list (an empty list, or
  // one past its end) they are refused as an invalid selection and `choose`
  // is not called.
  bool chooseOnlyEntries = false;
  // The entry R brings back; the operation sets it when it says so.
  std::int16_t returnPosition = 1;
  // Find and find again (f, F, Alt-S; a, A, F3); off where a list has none.
  bool find = true;
  // The first list row shows entry 1 at every redraw.
  bool firstPageAlways = false;

  // Runs the list until Esc, q, Q or F10.
  void run();

  int count() const { return count_; }
  void setHeading(std::string heading) { heading_ = std::move(heading); }

 private:
  void redraw();

  RunScreen& screen_;
  const EntryTitles& titles_;
  std::string heading_;
  int count_ = 0;
  bool first_ = true;
};

}  // namespace td
