/*
 * Turns cursor-relative output into cell writes on the screen, each with the current attribute.
 * Text, zones and integers share one cursor and go through advanceRow() to change rows, which
 * scrolls on the last one.
 */
#include "platform/terminal/text_console.h"

#include <string>

namespace td {

void TextConsole::setColourNumber(int value) { setColours(value & 15, (value >> 4) & 15); }

void TextConsole::setColours(int foreground, int background) {
  attribute_ = static_cast<std::uint8_t>(((background & 7) << 4) | (foreground & 15));
}

void TextConsole::locate(int row, int column) {
  if (row >= 1 && row <= TextScreen::kRows) row_ = row;
  if (column >= 1 && column <= TextScreen::kColumns) column_ = column;
}

void TextConsole::clearScreen() {
  for (int r = 1; r <= TextScreen::kRows; ++r)
    for (int c = 1; c <= TextScreen::kColumns; ++c) screen_.put(r, c, Cell{' ', attribute_});
  row_ = 1;
  column_ = 1;
}

void TextConsole::advanceRow() {
  if (row_ < TextScreen::kRows) {
    ++row_;
  } else {
    screen_.scrollUp(attribute_);
  }
  column_ = 1;
}

void TextConsole::print(std::string_view text) {
  for (char ch : text) {
    // The wrap waits for the next character: after column 80 the cursor rests at 81, so filling
    // row 25 does not scroll by itself.
    if (column_ > TextScreen::kColumns) advanceRow();
    screen_.put(row_, column_, Cell{static_cast<std::uint8_t>(ch), attribute_});
    ++column_;
  }
}

void TextConsole::newLine() { advanceRow(); }

void TextConsole::nextZone() {
  // Zones start at 1, 15, 29, 43, 57 and 71: column 14 moves to 15, column 15 to 29, and from 71
  // on the result is 85, so the next row is taken.
  int next = ((column_ - 1) / 14 + 1) * 14 + 1;
  if (next > TextScreen::kColumns) {
    advanceRow();
  } else {
    column_ = next;
  }
}

void TextConsole::printInteger(long value) {
  std::string item = value < 0 ? "-" : " ";
  item += std::to_string(value < 0 ? -value : value);
  item += ' ';
  // An item that does not fit on the rest of the row starts on the next one.
  if (column_ + static_cast<int>(item.size()) - 1 > TextScreen::kColumns && column_ > 1) advanceRow();
  print(item);
}

}  // namespace td
