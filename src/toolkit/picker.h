#pragma once
// The scrolling menu picker: shows a block of items (optionally in several
// columns side by side), marks the selected one in the highlight colour,
// moves the mark with the four arrow keys and returns on any other key.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/key_codes.h"
#include "toolkit/toolkit.h"

namespace td {

struct PickerLayout {
  int rows = 19;        // rows per column of the block
  int columns = 1;      // columns of the block
  int gap = 0;          // screen cells between two columns, never written
  int topRow = 5;
  int leftColumn = 4;
};

struct PickerState {
  std::int16_t selected = 1;  // marked item, from 1; outside 1..count marks none
  std::int16_t first = 1;     // first item shown
  KeyCode key = 0;            // the key that ended the picker
};

// Item text by number (1-based); the picker shows exactly `width` characters.
using PickerItems = std::function<std::string_view(int item)>;

// The fixed-width variant: items of `width` characters each.
void PickList(Toolkit& toolkit, const PickerItems& items, int width, int count, PickerState& state,
              int normalColour, int highlightColour, const PickerLayout& layout);

// The string-list variant: the width is the length of the first item.
void PickList(Toolkit& toolkit, const std::vector<std::string>& items, PickerState& state, int normalColour,
              int highlightColour, const PickerLayout& layout);

}  // namespace td
