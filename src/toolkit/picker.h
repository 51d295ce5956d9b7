#pragma once
// The scrolling menu picker: shows a block of items (optionally in several
// columns side by side), marks the selected one in the highlight colour,
// moves the mark with the four arrow keys and returns on any other key.
// Where the caller asks for it, it answers the mouse too.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/key_codes.h"
#include "toolkit/field_place.h"
#include "toolkit/key_bar.h"
#include "toolkit/toolkit.h"

namespace td {

struct PickerLayout {
  int rows = 19;    // rows per column of the block
  int columns = 1;  // columns of the block
  int gap = 0;      // screen cells between two columns, never written
  int topRow = 5;
  int leftColumn = 4;
};

// The mark and the block's first item: where a pick starts, and where it
// left them.
struct PickerState {
  std::int16_t selected = 1;  // marked item, from 1; outside 1..count marks none
  std::int16_t first = 1;     // first item shown
};

// How a pick ended: the mark and the first item as the picker left them,
// and the key that ended it.
struct PickResult : PickerState {
  KeyCode key = 0;
};

// How the picker answers the mouse, whose events reach it only while it
// reads keys and only when `wanted`. A left click on an item marks it; a
// second one on the same item within kDoubleClick (by the machine's clock)
// chooses it, or already the first with `clickChooses`. Choosing ends the
// picker as Enter does. The wheel moves the mark one item, as Up and Down
// do. A click on a label of the bar, which the picker draws on row 25,
// reads as the label's key. Clicks elsewhere change nothing.
struct PickerMouse {
  bool wanted = false;
  bool clickChooses = false;
  const KeyBar* bar = nullptr;
};

constexpr std::chrono::milliseconds kDoubleClick{400};

// Item text by number (1-based); the picker shows exactly `width` characters.
using PickerItems = std::function<std::string_view(int item)>;

// What the picker shows: `count` items of `width` characters each.
struct PickerList {
  PickerItems text;
  int width = 0;
  int count = 0;
};

// Picks from `list` in the block `layout` places, starting on `start`, the
// items in the normal colour and the marked one in the highlight.
PickResult PickList(Toolkit& toolkit, const PickerList& list, PickerState start, const FieldColours& colours,
                    const PickerLayout& layout, const PickerMouse& mouse = {});

// The string-list variant: the width is the length of the first item.
PickResult PickList(Toolkit& toolkit, const std::vector<std::string>& items, PickerState start,
                    const FieldColours& colours, const PickerLayout& layout);

}  // namespace td
