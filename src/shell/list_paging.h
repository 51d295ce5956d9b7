#pragma once
// Paging in the long list menus (add-ons, graphics and levels patches):
// pages of 19 entries; PgUp and PgDn move the highlight by a page and set a
// mark, and the next redraw puts the highlight on the first entry of its
// page (after PgDn only when it is not on the last entry).
#include <cstdint>

#include "platform/terminal/key_codes.h"

namespace td {

constexpr int kListPageRows = 19;

// The first entry of the page holding `selection`, dividing downwards, so a
// selection of 0 (an empty list) stays above entry 1.
std::int16_t ListPageTop(int selection);

struct ListPaging {
  std::int16_t pageTop = 1;
  bool pageUpMark = false;
  bool pageDownMark = false;

  // Home, End, PgUp and PgDn: moves the highlight (never below entry 1, also
  // in an empty list) and sets the page marks; false for any other key.
  bool jump(KeyCode key, std::int16_t& selection, int count);

  // At a redraw: the page of the highlighted entry, with the marks applied
  // and cleared.
  void settle(std::int16_t& selection, int count);
};

}  // namespace td
