/*
 * Page arithmetic for 1-based lists, with two marks that outlive the key press: mark() only
 * records a paging key, and settle() uses and clears it once the highlight has its new value.
 */
#include "toolkit/list_paging.h"

#include <algorithm>

namespace td {

std::int16_t ListPageTop(int selection) {
  const int zeroBased = selection - 1;
  // Plain division would round -1 / 19 to 0. This branch gives -1, so selection 0 has top -18,
  // while 19 has 1 and 20 has 20.
  const int page = zeroBased >= 0 ? zeroBased / kListPageRows : -((-zeroBased + kListPageRows - 1) / kListPageRows);
  return static_cast<std::int16_t>(page * kListPageRows + 1);
}

std::int16_t PageKeyTarget(KeyCode key, int selection, int count) {
  // The lower bound is applied last, so a count of 0 still gives 1.
  auto clamped = [count](int entry) { return static_cast<std::int16_t>(std::max(std::min(entry, count), 1)); };
  switch (key) {
    case key::kHome: return 1;
    case key::kEnd: return clamped(count);
    case key::kPgUp: return clamped(selection - kListPageRows);
    case key::kPgDn: return clamped(selection + kListPageRows);
    default: return static_cast<std::int16_t>(selection);
  }
}

void ListPaging::mark(KeyCode key) {
  if (key == key::kPgUp) pageUpMark = true;
  if (key == key::kPgDn) pageDownMark = true;
}

void ListPaging::settle(std::int16_t& selection, int count) {
  pageTop = ListPageTop(selection);
  if (pageUpMark) selection = pageTop;
  // With 35 entries, PgDn from 5 reaches 24 and settles on 20; from 30 it stops at 35 and stays
  // there.
  if (pageDownMark && selection < count) selection = pageTop;
  pageUpMark = false;
  pageDownMark = false;
}

}  // namespace td
