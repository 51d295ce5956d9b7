#pragma once
// Fast primitives straight into the text screen: a rectangle fill, a box of
// line-drawing characters and the cell transfers of the picker. None of them
// moves the cursor or scrolls. Attribute 255 keeps the attributes on screen.
#include <cstdint>
#include <string_view>

#include "platform/terminal/text_screen.h"

namespace td {

constexpr int kKeepAttribute = 255;

// Every cell of the rectangle becomes a blank with the attribute.
void FillArea(TextScreen& screen, int top, int left, int bottom, int right, int attribute);

// The frame of the rectangle in the characters of the border type: 1 single,
// 2 double, 3 double horizontal and single vertical, 4 single horizontal and
// double vertical; any other value is drawn as that character all round.
void DrawBox(TextScreen& screen, int top, int left, int bottom, int right, int borderType, int attribute);

// Writes the characters from (row, column) on, all with one attribute
// (255 keeps each cell's attribute); stops at the end of the row.
void WriteText(TextScreen& screen, int row, int column, std::string_view text, int attribute);
// Writes `count` copies of one character and attribute.
void FillCells(TextScreen& screen, int row, int column, int count, std::uint8_t character, int attribute);

}  // namespace td
