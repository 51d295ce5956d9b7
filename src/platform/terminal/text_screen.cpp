/*
 * Keeps the screen as one row-major array, so 1-based row and column become (row - 1) * 80 +
 * (column - 1). Access by position is checked against the screen's bounds first, while scrolling
 * and the blank test run over the array directly.
 */
#include "platform/terminal/text_screen.h"

#include <algorithm>

namespace td {

Cell TextScreen::at(int row, int column) const {
  if (!onScreen(row, column)) return Cell{};
  return cells_[(row - 1) * kColumns + (column - 1)];
}

void TextScreen::put(int row, int column, Cell cell) {
  if (onScreen(row, column)) cells_[(row - 1) * kColumns + (column - 1)] = cell;
}

void TextScreen::putCharacter(int row, int column, std::uint8_t character) {
  if (onScreen(row, column)) cells_[(row - 1) * kColumns + (column - 1)].character = character;
}

void TextScreen::putAttribute(int row, int column, std::uint8_t attribute) {
  if (onScreen(row, column)) cells_[(row - 1) * kColumns + (column - 1)].attribute = attribute;
}

void TextScreen::scrollUp(std::uint8_t attribute) {
  // The ranges overlap, which a forward copy allows because the destination starts before the
  // source.
  std::copy(cells_.begin() + kColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kColumns, cells_.end(), Cell{' ', attribute});
}

std::optional<std::uint8_t> TextScreen::clearedIn() const {
  const Cell first = cells_.front();
  if (first.character != ' ') return std::nullopt;
  // Comparing whole cells with the first checks character and attribute together, so one differing
  // colour is enough to answer empty.
  const bool uniform = std::all_of(cells_.begin(), cells_.end(), [first](const Cell& cell) { return cell == first; });
  return uniform ? std::optional<std::uint8_t>(first.attribute) : std::nullopt;
}

std::string TextScreen::rowText(int row, int from, int to) const {
  std::string text;
  for (int column = from; column <= to; ++column) text.push_back(static_cast<char>(at(row, column).character));
  return text;
}

}  // namespace td
