#pragma once
// The bytes that draw cells on the terminal, written by the display itself
// rather than by curses' update: curses ends every update by setting the
// terminal's attributes back to its defaults, which the next update then
// has to undo. The writer knows the attributes the terminal draws with (its
// pen) and where its cursor stands, sends only what changes them, and sets
// the defaults back only when asked: before curses writes again and before
// the terminal is handed to anyone else. Capabilities come from the terminal
// description curses has set up (cup, sgr or sgr0/bold/rev, smacs/rmacs,
// setaf/setab, op, am/xenl, smam/rmam).
#include <string>
#include <string_view>

namespace td {

struct Pen {
  static constexpr int kDefault = -1;  // the terminal's own colour
  int foreground = kDefault;
  int background = kDefault;
  bool bold = false;
  bool reverse = false;
  bool alternate = false;  // the line-drawing set
  bool operator==(const Pen&) const = default;
};

class CellWriter {
 public:
  // Reads the capabilities of the description curses has set up; `colours`
  // says whether cells carry colours at all.
  void readCapabilities(bool colours);
  void setSize(int height, int width);  // the terminal's rows and columns

  // Cursor placement, from 0: nothing when the cursor is there already.
  void moveTo(int row, int column);
  // One cell at the cursor in `pen`; the cursor moves on by one.
  void put(const Pen& pen, std::string_view glyph);
  // The terminal's default attributes, where the pen has others.
  void resetPen();
  // Someone else (curses) has written: where the cursor stands is unknown.
  void forgetCursor() { row_ = column_ = -1; }

  bool penIsDefault() const { return pen_ == Pen{}; }
  // The bytes written since the last take().
  std::string take();

 private:
  void send(const std::string& capability);
  void changePen(const Pen& pen);
  void sendJoined(const std::string& first, const std::string& second);

  std::string bytes_;
  Pen pen_;                  // as the terminal has it
  bool colourKnown_ = true;  // false after an attribute reset that may have reset colours too
  int row_ = -1;
  int column_ = -1;
  int rows_ = 0;
  int columns_ = 0;
  bool colours_ = false;
  std::string moveTo_, setAttributes_, resetAttributes_, bold_, reverse_, alternateOn_, alternateOff_;
  std::string foreground_, background_, defaultColours_, marginsOff_, marginsOn_;
  bool wrapsAtLastColumn_ = false;  // am without xenl: the last cell of the last row scrolls
};

}  // namespace td
