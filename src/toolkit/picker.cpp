/*
 * Shows a block of items filled column by column and runs a key loop that moves the mark until a
 * key other than an arrow arrives. Mouse events are first turned into keys, so a click or a turn
 * of the wheel takes the same path as the keyboard. One struct maps between items and screen cells
 * for both drawing and hit testing, while the mark and the first item shown travel in the state
 * that is finally returned. After the first drawing, the block is drawn again only when that state
 * changes.
 */
#include "toolkit/picker.h"

#include <algorithm>
#include <optional>

#include "platform/text/text.h"
#include "toolkit/screen_primitives.h"

namespace td {
namespace {

// Holds references to the caller's item function and layout, so it must not outlive the call that
// builds it.
struct Block {
  const PickerItems& items;
  int width;
  int count;
  int normal;
  int highlight;
  const PickerLayout& layout;

  int visible() const { return layout.rows * layout.columns; }

  // The item shown at a screen cell; 0 for a cell of no item (a gap, a
  // blank slot past the end, outside the block).
  int itemAt(const PickerState& state, int row, int column) const {
    const int slotRow = row - layout.topRow;
    const int offset = column - layout.leftColumn;
    if (slotRow < 0 || slotRow >= layout.rows || offset < 0) return 0;
    const int pitch = width + layout.gap;
    // The pitch test comes first because a width and gap of 0 would make the divisions below it
    // divide by zero. A remainder of at least `width` lies in the gap.
    if (pitch <= 0 || offset % pitch >= width || offset / pitch >= layout.columns) return 0;
    // With 19 rows, width 9, gap 2 and left column 4, screen column 15 has offset 11, which is
    // block column 1. On the top row with `first` 1 that gives item 1 + 19 + 0 = 20.
    const int item = state.first + offset / pitch * layout.rows + slotRow;
    return item >= 1 && item <= count ? item : 0;
  }

  void draw(TextScreen& screen, const PickerState& state) const {
    for (int slot = 0; slot < visible(); ++slot) {
      int row = layout.topRow + slot % layout.rows;
      int column = layout.leftColumn + (slot / layout.rows) * (width + layout.gap);
      int item = state.first + slot;
      if (item >= 1 && item <= count) {
        WriteText(screen, row, column, text::FixedText(items(item), width),
                  item == state.selected ? highlight : normal);
      } else {
        // Slots past the end are blanked so that texts of the block shown before do not stay on
        // screen.
        FillCells(screen, row, column, width, ' ', normal);
      }
    }
  }
};

bool IsArrow(KeyCode key) { return key == key::kUp || key == key::kDown || key == key::kLeft || key == key::kRight; }

// Moves the mark for one arrow key; answers whether anything changed.
bool Move(KeyCode key, PickerState& state, int count, const PickerLayout& layout) {
  const int rows = layout.rows;
  const int visible = rows * layout.columns;
  int selected = state.selected;
  int first = state.first;
  switch (key) {
    case key::kDown:
      if (selected >= count) return false;
      // A mark below 1 counts as 0 here, so Down brings it to item 1.
      selected = std::max(selected, 0) + 1;
      // The block scrolls by a whole column. With 19 rows in one column, going from item 19 to 20
      // makes `first` 20, not 2.
      if (selected - first >= visible) first += rows;
      break;
    case key::kRight:
      if (selected >= count) return false;
      // Stops at the last item: with 19 rows and 30 items, Right from 15 lands on 30 instead of
      // 34.
      selected = std::min(std::max(selected, 0) + rows, count);
      while (selected - first >= visible) first += rows;
      break;
    case key::kUp:
      if (selected <= 1) return false;
      // A mark beyond the end comes back to the last item.
      selected = std::min(selected - 1, count);
      while (selected < first) first -= rows;
      break;
    case key::kLeft:
      // In the first column there is nothing further left, so the mark goes to item 1.
      if (selected > rows) {
        selected = std::min(selected - rows, count);
        while (selected < first) first -= rows;
      } else {
        selected = 1;
        first = 1;
      }
      break;
    default: return false;
  }
  // Never let the block start outside the list.
  first = std::max(first, 1);
  // The block may start no later than the column holding the mark: with 19 rows, item 25 limits
  // `first` to 20.
  if (count > 0 && selected >= 1) first = std::min(first, ((selected - 1) / rows) * rows + 1);
  bool changed = selected != state.selected || first != state.first;
  state.selected = static_cast<std::int16_t>(selected);
  state.first = static_cast<std::int16_t>(first);
  return changed;
}

// The mouse's part of one call: the press that may begin a double click.
// Anything between the two presses but a release (a key, the wheel, a
// press elsewhere) makes the second one a first again.
class MouseReading {
 public:
  MouseReading(Machine& machine, const PickerMouse& mouse) : machine_(machine), mouse_(mouse) {}

  // The key an event stands for (an arrow moves the mark, Enter chooses the
  // item now marked), or 0: a click that only marks an item, or nothing.
  KeyCode answer(const Block& block, PickerState& state) {
    const MouseEvent event = machine_.keyboard.lastMouse();
    // Returning before anything is forgotten keeps the first press alive across its own release.
    if (event.kind == MouseEvent::Kind::kRelease) return 0;
    const int item = IsLeftPress(event) ? block.itemAt(state, event.row, event.column) : 0;
    if (item == 0) forget();
    if (event.kind == MouseEvent::Kind::kWheelUp) return key::kUp;
    if (event.kind == MouseEvent::Kind::kWheelDown) return key::kDown;
    if (item == 0) return 0;
    const Clock::TimePoint now = machine_.clock->now();
    // `item` is at least 1 here, so a forgotten press, stored as 0, cannot match.
    const bool second = pressedItem_ == item && now - pressedAt_ <= kDoubleClick;
    pressedItem_ = item;
    pressedAt_ = now;
    // Set before Enter is answered, so that the pick ends on the item clicked.
    state.selected = static_cast<std::int16_t>(item);
    return mouse_.clickChooses || second ? key::kEnter : 0;
  }
  void forget() { pressedItem_ = 0; }

 private:
  Machine& machine_;
  const PickerMouse& mouse_;
  int pressedItem_ = 0;
  Clock::TimePoint pressedAt_{};
};

}  // namespace

PickResult PickList(Toolkit& toolkit, const PickerList& list, PickerState start, const FieldColours& colours,
                    const PickerLayout& layout, const PickerMouse& mouse) {
  Machine& machine = toolkit.machine;
  const Block block{list.text, list.width, list.count, colours.normal & 0xff, colours.highlight & 0xff, layout};
  PickResult state;
  state.selected = start.selected;
  // Rounds down to the start of a column, so `rows` must not be 0. With 19 rows, 25 becomes 20.
  // The mark is not brought into view here.
  state.first = static_cast<std::int16_t>(((std::max<int>(start.first, 1) - 1) / layout.rows) * layout.rows + 1);
  block.draw(machine.screen, state);
  const KeyBar noBar;
  const KeyBar& bar = mouse.bar != nullptr ? *mouse.bar : noBar;
  if (mouse.bar != nullptr) DrawKeyBar(machine.screen, bar);
  std::optional<MouseEventsWanted> wanted;
  // Lives until the function returns, whichever key ends it.
  if (mouse.wanted) wanted.emplace(machine.keyboard);
  MouseReading reading(machine, mouse);
  for (;;) {
    KeyCode key = ReadKeyOrBarClick(machine, bar);
    if (key != key::kMouse) reading.forget();
    if (key == key::kMouse) {
      const std::int16_t before = state.selected;
      key = reading.answer(block, state);
      if (state.selected != before) block.draw(machine.screen, state);
      // 0 is no arrow and would otherwise end the picker below.
      if (key == 0) continue;
    }
    if (!IsArrow(key)) {
      state.key = key;
      return state;
    }
    if (Move(key, state, list.count, layout)) block.draw(machine.screen, state);
  }
}

PickResult PickList(Toolkit& toolkit, const std::vector<std::string>& items, PickerState start,
                    const FieldColours& colours, const PickerLayout& layout) {
  const int width = items.empty() ? 0 : static_cast<int>(items.front().size());
  // The index is not checked here; the block asks only for items 1 to `count`. An empty list gives
  // width 0 and draws nothing.
  PickerList list{[&items](int item) -> std::string_view { return items[item - 1]; }, width,
                  static_cast<int>(items.size())};
  return PickList(toolkit, list, start, colours, layout);
}

}  // namespace td
