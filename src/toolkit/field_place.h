#pragma once
// Where an input field stands on the screen and the attributes it is drawn
// in: what the line editor and the picker are handed instead of a row of
// loose numbers.

namespace td {

// A field of `width` cells from `row`, `column` (1-based). The cursor
// starts on cell `cursor` of the field (from 0, kept inside it).
struct FieldPlace {
  int row = 1;
  int column = 1;
  int width = 0;
  int cursor = 0;
};

// `normal` for the cells at rest, `highlight` for the cells in use: the
// picker's marked item, the line editor's field while it is edited (at the
// end the field is left in `normal`). Only the low byte of each counts; 255
// keeps the attributes on screen, as everywhere in the toolkit.
struct FieldColours {
  int normal = 0;
  int highlight = 0;
};

}  // namespace td
