#include "platform/terminal/cell_writer.h"

#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

namespace td {
namespace {

std::string* collecting = nullptr;  // where tputs() puts its bytes, while send() runs

int Collect(int byte) {
  collecting->push_back(static_cast<char>(byte));
  return byte;
}

std::string Capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

bool Flag(const char* name) { return tigetflag(name) > 0; }

// CSI parameters m: a select graphic rendition with nothing else in it.
bool IsPlainSgr(const std::string& bytes) {
  if (bytes.size() < 4 || bytes.compare(0, 2, "\x1b[") != 0 || bytes.back() != 'm') return false;
  return bytes.find_first_not_of("0123456789;", 2) == bytes.size() - 1;
}

std::string WithParameters(const std::string& capability, int first, int second = 0) {
  if (capability.empty()) return {};
  const char* bytes = tiparm(capability.c_str(), first, second);
  return bytes == nullptr ? std::string() : bytes;
}

}  // namespace

void CellWriter::readCapabilities(bool colours) {
  colours_ = colours;
  moveTo_ = Capability("cup");
  setAttributes_ = Capability("sgr");
  resetAttributes_ = Capability("sgr0");
  bold_ = Capability("bold");
  reverse_ = Capability("rev");
  alternateOn_ = Capability("smacs");
  alternateOff_ = Capability("rmacs");
  foreground_ = Capability("setaf");
  background_ = Capability("setab");
  defaultColours_ = Capability("op");
  marginsOff_ = Capability("rmam");
  marginsOn_ = Capability("smam");
  wrapsAtLastColumn_ = Flag("am") && !Flag("xenl");
  pen_ = Pen{};
  colourKnown_ = true;
  forgetCursor();
}

void CellWriter::setSize(int height, int width) {
  rows_ = height;
  columns_ = width;
}

// Padding ($<n>) is what tputs() makes of it; the bytes go to bytes_.
void CellWriter::send(const std::string& capability) {
  if (capability.empty()) return;
  collecting = &bytes_;
  tputs(capability.c_str(), 1, Collect);
  collecting = nullptr;
}

void CellWriter::moveTo(int row, int column) {
  if (row == row_ && column == column_) return;
  send(WithParameters(moveTo_, row, column));
  row_ = row;
  column_ = column;
}

// An attribute turned off, or the line-drawing set where the terminal has no
// switch of its own, takes a full attribute setting (sgr), which may reset
// the colours as well; colours are then sent again.
void CellWriter::changePen(const Pen& pen) {
  const bool attributes = pen.bold != pen_.bold || pen.reverse != pen_.reverse;
  const bool alternateOnly = !attributes && pen.alternate != pen_.alternate;
  if (alternateOnly && !alternateOn_.empty() && !alternateOff_.empty()) {
    send(pen.alternate ? alternateOn_ : alternateOff_);
  } else if (attributes || alternateOnly) {
    const bool turnsOff =
        (pen_.bold && !pen.bold) || (pen_.reverse && !pen.reverse) || (pen_.alternate && !pen.alternate);
    if (!setAttributes_.empty()) {
      send(tiparm(setAttributes_.c_str(), 0, 0, pen.reverse, 0, 0, pen.bold, 0, 0, pen.alternate));
      colourKnown_ = false;
    } else {
      if (turnsOff) {
        send(resetAttributes_);
        colourKnown_ = false;
      }
      if (pen.bold && (turnsOff || !pen_.bold)) send(bold_);
      if (pen.reverse && (turnsOff || !pen_.reverse)) send(reverse_);
      if (pen.alternate && (turnsOff || !pen_.alternate)) send(alternateOn_);
    }
  }
  if (colours_) {
    std::string foreground, background;
    if (!colourKnown_ || pen.foreground != pen_.foreground) foreground = WithParameters(foreground_, pen.foreground);
    if (!colourKnown_ || pen.background != pen_.background) background = WithParameters(background_, pen.background);
    sendJoined(foreground, background);
    colourKnown_ = true;
  }
  pen_ = pen;
}

// Two plain SGR sequences go out as one, their parameters joined by ';' as
// ECMA-48 lets a rendition take several ("\e[30;47m" for "\e[30m\e[47m").
void CellWriter::sendJoined(const std::string& first, const std::string& second) {
  if (IsPlainSgr(first) && IsPlainSgr(second)) {
    bytes_ += first.substr(0, first.size() - 1) + ";" + second.substr(2);
    return;
  }
  send(first);
  send(second);
}

// The last cell of the last row, on a terminal that wraps as soon as it is
// written, goes out with the margins off where it can; elsewhere it is left
// as it stands rather than scroll the screen.
void CellWriter::put(const Pen& pen, std::string_view glyph) {
  const bool lastCell = row_ == rows_ - 1 && column_ == columns_ - 1;
  if (lastCell && wrapsAtLastColumn_ && (marginsOff_.empty() || marginsOn_.empty())) {
    forgetCursor();
    return;
  }
  if (!(pen == pen_)) changePen(pen);
  if (lastCell && wrapsAtLastColumn_) send(marginsOff_);
  bytes_.append(glyph);
  if (lastCell && wrapsAtLastColumn_) send(marginsOn_);
  // At the last column the cursor waits for the next character to wrap:
  // only a move says where it is then.
  if (++column_ >= columns_) forgetCursor();
}

void CellWriter::resetPen() {
  if (penIsDefault() && (colourKnown_ || !colours_)) return;
  if (colours_ && (pen_.foreground != Pen::kDefault || pen_.background != Pen::kDefault || !colourKnown_))
    send(defaultColours_);
  send(resetAttributes_);
  pen_ = Pen{};
  colourKnown_ = true;
}

std::string CellWriter::take() {
  std::string bytes;
  bytes.swap(bytes_);
  return bytes;
}

}  // namespace td
