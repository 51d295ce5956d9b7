/*
 * Turns paging keys into highlight moves in two steps: a key handler moves the highlight and
 * leaves a mark, and the redraw uses the mark to snap it to a page top.
 */
#include "shell/list_paging.h"

#include <algorithm>

namespace td {

std::int16_t ListPageTop(int selection) {
  const int zeroBased = selection - 1;
  // Selection 20 gives page 1 and top 20; selection 0 gives page -1 and top -18, where plain
  // division would give page 0.
  const int page = zeroBased >= 0 ? zeroBased / kListPageRows : -((-zeroBased + kListPageRows - 1) / kListPageRows);
  return static_cast<std::int16_t>(page * kListPageRows + 1);
}

bool ListPaging::jump(KeyCode key, std::int16_t& selection, int count) {
  auto clamped = [count](int entry) { return static_cast<std::int16_t>(std::max(std::min(entry, count), 1)); };
  switch (key) {
    case key::kHome: selection = 1; return true;
    case key::kEnd: selection = clamped(count); return true;
    case key::kPgUp:
      selection = clamped(selection - kListPageRows);
      pageUpMark = true;
      return true;
    case key::kPgDn:
      selection = clamped(selection + kListPageRows);
      pageDownMark = true;
      return true;
    default: return false;
  }
}

void ListPaging::settle(std::int16_t& selection, int count) {
  pageTop = ListPageTop(selection);
  if (pageUpMark) selection = pageTop;
  // With 25 entries, PgDn from 10 lands on 25; snapping to 20 would move the highlight off the
  // end.
  if (pageDownMark && selection < count) selection = pageTop;
  pageUpMark = false;
  pageDownMark = false;
}

}  // namespace td
