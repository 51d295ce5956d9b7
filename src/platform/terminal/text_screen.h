#pragma once
// The PC text screen: 80 x 25 cells of a code page 437 character and an
// attribute byte (background * 16 + foreground), plus the hardware cursor.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace td {

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 7;
  bool operator==(const Cell&) const = default;
};

class TextScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  // Rows and columns count from 1; a position off the screen is ignored on
  // write and reads as a blank.
  Cell at(int row, int column) const;
  void put(int row, int column, Cell cell);
  void putCharacter(int row, int column, std::uint8_t character);
  void putAttribute(int row, int column, std::uint8_t attribute);
  static bool onScreen(int row, int column) { return row >= 1 && row <= kRows && column >= 1 && column <= kColumns; }

  // Moves rows 2..25 up by one and blanks row 25 with the attribute.
  void scrollUp(std::uint8_t attribute);

  // The attribute of a screen that holds nothing but blanks of one
  // attribute, as clearing it leaves it; empty for any other screen.
  std::optional<std::uint8_t> clearedIn() const;

  // Characters of a row from column `from` to `to` (inclusive), for tests and logs.
  std::string rowText(int row, int from = 1, int to = kColumns) const;

  struct Cursor {
    int row = 1;
    int column = 1;
    bool visible = false;
    bool insertShape = false;  // the taller block shape of insert mode
  };
  Cursor cursor;

 private:
  std::array<Cell, kRows * kColumns> cells_{};
};

}  // namespace td
