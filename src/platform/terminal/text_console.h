#pragma once
// Positioned text output over the text screen, as a BASIC program sees it:
// a cursor, a current colour, printing that wraps to the next row, 14-column
// print zones and integer items written with a sign position and a trailing
// blank.
#include <cstdint>
#include <string_view>

#include "platform/terminal/text_screen.h"

namespace td {

class TextConsole {
 public:
  explicit TextConsole(TextScreen& screen) : screen_(screen) {}

  // Colour number as the program stores it: foreground = value mod 16,
  // background = value div 16 (the background taken mod 8, as on the PC).
  void setColourNumber(int value);
  void setColours(int foreground, int background);
  std::uint8_t attribute() const { return attribute_; }

  void locate(int row, int column);
  int row() const { return row_; }
  int column() const { return column_; }

  // Fills the whole screen with blanks in the current colour; cursor to 1,1.
  void clearScreen();

  // Writes the bytes from the cursor on; past column 80 the text goes on at
  // column 1 of the next row (the screen scrolls below row 25).
  void print(std::string_view text);
  // Ends the output line: the cursor goes to column 1 of the next row.
  void newLine();
  // Moves the cursor to the start of the next 14-column print zone.
  void nextZone();
  // An integer item: a blank or minus sign, the digits, one blank.
  void printInteger(long value);

  // print() followed by newLine().
  void printLine(std::string_view text) {
    print(text);
    newLine();
  }

 private:
  void advanceRow();

  TextScreen& screen_;
  std::uint8_t attribute_ = 7;
  int row_ = 1;
  int column_ = 1;
};

}  // namespace td
