/*
 * Turns rectangles, frames and runs of text into single cells of the text screen. The public
 * functions choose the cells and one helper writes each of them, so the rule for keeping
 * attributes lives in one place. Bounds are inclusive, and columns run up to the screen's last
 * one.
 */
#include "toolkit/screen_primitives.h"

namespace td {
namespace {

struct BoxCharacters {
  std::uint8_t horizontal, vertical, topLeft, topRight, bottomLeft, bottomRight;
};

BoxCharacters BoxFor(int borderType) {
  switch (borderType) {
    case 1: return {196, 179, 218, 191, 192, 217};
    case 2: return {205, 186, 201, 187, 200, 188};
    case 3: return {205, 179, 213, 184, 212, 190};
    case 4: return {196, 186, 214, 183, 211, 189};
    default: {
      auto c = static_cast<std::uint8_t>(borderType & 0xff);
      return {c, c, c, c, c, c};
    }
  }
}

void PutCell(TextScreen& screen, int row, int column, std::uint8_t character, int attribute) {
  // Masking before the comparison makes -1 count as 255 too, which keeps the attribute.
  attribute &= 0xff;
  screen.putCharacter(row, column, character);
  if (attribute != kKeepAttribute) screen.putAttribute(row, column, static_cast<std::uint8_t>(attribute));
}

}  // namespace

void FillArea(TextScreen& screen, int top, int left, int bottom, int right, int attribute) {
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column) PutCell(screen, row, column, ' ', attribute);
}

void DrawBox(TextScreen& screen, int top, int left, int bottom, int right, int borderType, int attribute) {
  // Cut to a byte before the type is chosen, so 258 draws as type 2.
  const BoxCharacters box = BoxFor(borderType & 0xff);
  PutCell(screen, top, left, box.topLeft, attribute);
  // The edges leave out the corners. In a box one column wide the right corners overwrite the left
  // ones.
  for (int column = left + 1; column < right; ++column) PutCell(screen, top, column, box.horizontal, attribute);
  PutCell(screen, top, right, box.topRight, attribute);
  for (int row = top + 1; row < bottom; ++row) {
    PutCell(screen, row, left, box.vertical, attribute);
    PutCell(screen, row, right, box.vertical, attribute);
  }
  PutCell(screen, bottom, left, box.bottomLeft, attribute);
  for (int column = left + 1; column < right; ++column) PutCell(screen, bottom, column, box.horizontal, attribute);
  PutCell(screen, bottom, right, box.bottomRight, attribute);
}

void WriteText(TextScreen& screen, int row, int column, std::string_view text, int attribute) {
  for (char ch : text) {
    // Tested before each write, so the last column is still filled and the rest of the text is
    // dropped.
    if (column > TextScreen::kColumns) break;
    PutCell(screen, row, column++, static_cast<std::uint8_t>(ch), attribute);
  }
}

void FillCells(TextScreen& screen, int row, int column, int count, std::uint8_t character, int attribute) {
  // A count of 0 or less writes nothing.
  for (int i = 0; i < count && column <= TextScreen::kColumns; ++i)
    PutCell(screen, row, column++, character, attribute);
}

}  // namespace td
