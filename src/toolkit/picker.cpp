#include "toolkit/picker.h"

#include <algorithm>

#include "toolkit/screen_primitives.h"

namespace td {
namespace {

struct Block {
  const PickerItems& items;
  int width;
  int count;
  int normal;
  int highlight;
  const PickerLayout& layout;

  int visible() const { return layout.rows * layout.columns; }

  void draw(TextScreen& screen, const PickerState& state) const {
    for (int slot = 0; slot < visible(); ++slot) {
      int row = layout.topRow + slot % layout.rows;
      int column = layout.leftColumn + (slot / layout.rows) * (width + layout.gap);
      int item = state.first + slot;
      if (item >= 1 && item <= count) {
        std::string text(items(item).substr(0, width));
        text.resize(width, ' ');
        WriteText(screen, row, column, text, item == state.selected ? highlight : normal);
      } else {
        FillCells(screen, row, column, width, ' ', normal);
      }
    }
  }
};

bool IsArrow(KeyCode key) {
  return key == key::kUp || key == key::kDown || key == key::kLeft || key == key::kRight;
}

// Moves the mark for one arrow key; answers whether anything changed.
bool Move(KeyCode key, PickerState& state, int count, const PickerLayout& layout) {
  const int rows = layout.rows;
  const int visible = rows * layout.columns;
  int selected = state.selected;
  int first = state.first;
  switch (key) {
    case key::kDown:
      if (selected >= count) return false;
      selected = std::max(selected, 0) + 1;
      if (selected - first >= visible) first += rows;
      break;
    case key::kRight:
      if (selected >= count) return false;
      selected = std::min(std::max(selected, 0) + rows, count);
      while (selected - first >= visible) first += rows;
      break;
    case key::kUp:
      if (selected <= 1) return false;
      selected = std::min(selected - 1, count);
      while (selected < first) first -= rows;
      break;
    case key::kLeft:
      if (selected > rows) {
        selected = std::min(selected - rows, count);
        while (selected < first) first -= rows;
      } else {
        selected = 1;
        first = 1;
      }
      break;
    default:
      return false;
  }
  // Never let the block start outside the list.
  first = std::max(first, 1);
  if (count > 0 && selected >= 1) first = std::min(first, ((selected - 1) / rows) * rows + 1);
  bool changed = selected != state.selected || first != state.first;
  state.selected = static_cast<std::int16_t>(selected);
  state.first = static_cast<std::int16_t>(first);
  return changed;
}

}  // namespace

void PickList(Toolkit& toolkit, const PickerItems& items, int width, int count, PickerState& state,
              int normalColour, int highlightColour, const PickerLayout& layout) {
  Machine& machine = toolkit.machine;
  const Block block{items, width, count, normalColour & 0xff, highlightColour & 0xff, layout};
  if (state.first < 1) state.first = 1;
  state.first = static_cast<std::int16_t>(((state.first - 1) / layout.rows) * layout.rows + 1);
  block.draw(machine.screen, state);
  for (;;) {
    KeyCode key = machine.readKey();
    if (!IsArrow(key)) {
      state.key = key;
      return;
    }
    if (Move(key, state, count, layout)) block.draw(machine.screen, state);
  }
}

void PickList(Toolkit& toolkit, const std::vector<std::string>& items, PickerState& state, int normalColour,
              int highlightColour, const PickerLayout& layout) {
  const int width = items.empty() ? 0 : static_cast<int>(items.front().size());
  PickerItems lookup = [&items](int item) -> std::string_view { return items[item - 1]; };
  PickList(toolkit, lookup, width, static_cast<int>(items.size()), state, normalColour, highlightColour, layout);
}

}  // namespace td
