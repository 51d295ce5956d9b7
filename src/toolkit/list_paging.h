#pragma once
// Paging in the list menus: pages of 19 entries. Home, End, PgUp and PgDn
// move the highlight; in the long lists PgUp and PgDn also set a mark, and
// the next redraw puts the highlight on the first entry of its page (after
// PgDn only when it is not on the last entry).
#include <cstdint>

#include "platform/terminal/key_codes.h"

namespace td {

constexpr int kListPageRows = 19;

// The first entry of the page holding `selection`, dividing downwards, so a
// selection of 0 (an empty list) stays above entry 1.
std::int16_t ListPageTop(int selection);

// Where Home, End, PgUp or PgDn moves the highlight: Home to entry 1, End to the
// last, PgUp and PgDn a page up or down; never past the last entry, nor
// below entry 1 (also in an empty list).
std::int16_t PageKeyTarget(KeyCode key, int selection, int count);

struct ListPaging {
  std::int16_t pageTop = 1;
  bool pageUpMark = false;
  bool pageDownMark = false;

  // PgUp and PgDn set their mark; other keys set none.
  void mark(KeyCode key);

  // At a redraw: the page of the highlighted entry, with the marks applied
  // and cleared.
  void settle(std::int16_t& selection, int count);
};

}  // namespace td
