#include "platform/terminal/terminal_display.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/terminal/cp437.h"
#include "platform/terminal/terminal_signals.h"

// The function forms only: the curses macros (move, erase, ...) would clash
// with ordinary names.
#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace td {
namespace {

constexpr int kRows = TextScreen::kRows;
constexpr int kColumns = TextScreen::kColumns;

TerminalDisplay* activeDisplay = nullptr;

void RestoreAtExit() {
  if (activeDisplay != nullptr) activeDisplay->restore();
}

// Glyphs go out as wide characters, which curses encodes by LC_CTYPE; only
// that category is set, so number formats elsewhere stay those of "C".
void UseUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

std::string Capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

// The DECSCUSR sequence of a style through the terminal's Ss; empty without one.
std::string CursorStyle(const std::string& setStyle, int style) {
  if (setStyle.empty()) return {};
  const char* bytes = tiparm(setStyle.c_str(), style);
  return bytes == nullptr ? std::string() : bytes;
}

// What the signal handler writes when the program dies holding the screen:
// the cursor style goes back too once the program has changed it.
std::string ResetBytes(const std::string& cursorStyleReset) {
  std::string bytes = Capability("sgr0") + Capability("cnorm") + cursorStyleReset;
  std::string normalScreen = Capability("rmcup");
  if (normalScreen.empty()) {
    std::string cup = Capability("cup");
    if (!cup.empty()) bytes += tiparm(cup.c_str(), LINES - 1, 0);
    bytes += "\r\n";
  }
  return bytes + normalScreen;
}

}  // namespace

TerminalDisplay::TerminalDisplay(int inputFd, int outputFd) : inputFd_(inputFd), outputFd_(outputFd) {
  UseUtf8Characters();
  termios shellModes{};
  if (tcgetattr(outputFd, &shellModes) == 0) terminal_signals::ArmRestore(outputFd, shellModes);
  // Own copies of the descriptors, so closing curses' files leaves them open.
  in_ = fdopen(dup(inputFd), "r");
  out_ = fdopen(dup(outputFd), "w");
  if (in_ != nullptr && out_ != nullptr) {
    screen_ = newterm(nullptr, out_, in_);
    // An unset or unknown TERM: every terminal emulator understands vt100.
    if (screen_ == nullptr) screen_ = newterm("vt100", out_, in_);
  }
  if (screen_ == nullptr) {
    restore();
    return;
  }
  set_term(screen_);
  setUp();
  terminal_signals::SetResetBytes(ResetBytes(""));
  terminal_signals::SetTerminalTaken(true);
  activeDisplay = this;
  static const bool registered = (std::atexit(RestoreAtExit), true);
  (void)registered;
}

TerminalDisplay::~TerminalDisplay() { restore(); }

// DECSCUSR through the extended capabilities Ss (set a style) and Se (back to
// the terminal's own); a terminal with Ss but no Se takes style 0, its default.
void TerminalDisplay::readCursorStyles() {
  setCursorStyle_ = Capability("Ss");
  resetCursorStyle_ = Capability("Se");
  if (resetCursorStyle_.empty()) resetCursorStyle_ = CursorStyle(setCursorStyle_, 0);
}

void TerminalDisplay::setUp() {
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);  // keys are decoded by TerminalKeyboard, not curses
  intrflush(stdscr, FALSE);
  set_escdelay(25);
  scrollok(stdscr, FALSE);
  const char* noColour = std::getenv("NO_COLOR");
  if (has_colors() && ChooseColourDepth(true, 8, noColour) != ColourDepth::kNone) start_color();
  depth_ = ChooseColourDepth(has_colors(), COLORS, noColour);
  readCursorStyles();
}

void TerminalDisplay::restore() {
  if (activeDisplay == this) activeDisplay = nullptr;
  if (screen_ != nullptr) {
    terminal_signals::SetTerminalTaken(false);
    if (!suspended_) {
      endwin();
      resetCursorStyle();
    }
    delscreen(screen_);
    screen_ = nullptr;
  }
  terminal_signals::DisarmRestore();
  if (in_ != nullptr) std::fclose(in_);
  if (out_ != nullptr) std::fclose(out_);
  in_ = out_ = nullptr;
}

// One line however narrow the terminal is: the long form where it fits, a
// short one where not, and cut at the edge as a last resort.
std::string TerminalDisplay::tooSmallMessage(int columns, int rows) {
  const std::string size = std::to_string(columns) + " x " + std::to_string(rows);
  std::string message = "TarnDeck needs a terminal of at least 80 x 25; this one is " + size + ".";
  if (static_cast<int>(message.size()) > columns) message = "TarnDeck needs 80 x 25, not " + size;
  if (static_cast<int>(message.size()) > columns) message = "Need 80x25";
  if (columns > 0 && static_cast<int>(message.size()) > columns) message.resize(columns);
  return message;
}

void TerminalDisplay::present(const TextScreen& screen) {
  if (!active() || suspended_) return;
  last_ = screen;
  haveScreen_ = true;
  if (clearNext_) {
    clearok(curscr, TRUE);
    clearNext_ = false;
  }
  if (fits()) {
    paint(screen);
    placeCursor(screen.cursor);
  } else {
    showTooSmall();
  }
  wrefresh(stdscr);
  sendAfterCurses(pendingCursorStyle_);
  pendingCursorStyle_.clear();
}

bool TerminalDisplay::fits() const { return LINES >= kRows && COLS >= kColumns; }

// Wraps over as many lines as it needs on a very narrow terminal.
void TerminalDisplay::showTooSmall() {
  werase(stdscr);
  std::string message = tooSmallMessage(COLS, LINES);
  mvwaddnstr(stdscr, 0, 0, message.c_str(), COLS * LINES - 1);
  placeCursor(TextScreen::Cursor{});
  frontValid_ = false;
}

// After a clear, resume or resize everything is sent; otherwise only the span
// of each row between its first and last changed cell.
void TerminalDisplay::paint(const TextScreen& screen) {
  if (!frontValid_) {
    werase(stdscr);  // also blanks what lies right of and below the 80 x 25
    for (int row = 0; row < kRows; ++row) paintRow(screen, row, 0, kColumns - 1);
    frontValid_ = true;
    return;
  }
  for (int row = 0; row < kRows; ++row) {
    int first = kColumns;
    int last = -1;
    for (int column = 0; column < kColumns; ++column) {
      if (screen.at(row + 1, column + 1) == front_[row * kColumns + column]) continue;
      first = std::min(first, column);
      last = column;
    }
    if (last >= 0) paintRow(screen, row, first, last);
  }
}

void TerminalDisplay::paintRow(const TextScreen& screen, int row, int first, int last) {
  cchar_t cells[kColumns];
  for (int column = first; column <= last; ++column) {
    Cell cell = screen.at(row + 1, column + 1);
    front_[row * kColumns + column] = cell;
    CellLook look = LookOfCell(cell.attribute, depth_);
    attr_t attributes = (look.bold ? A_BOLD : A_NORMAL) | (look.reverse ? A_REVERSE : A_NORMAL);
    wchar_t glyph[2] = {static_cast<wchar_t>(cp437::ToUnicode(cell.character)), L'\0'};
    setcchar(&cells[column - first], glyph, attributes, static_cast<short>(pairFor(look)), nullptr);
  }
  mvwadd_wchnstr(stdscr, row, first, cells, last - first + 1);
}

void TerminalDisplay::placeCursor(const TextScreen::Cursor& cursor) {
  bool visible = cursor.visible && TextScreen::onScreen(cursor.row, cursor.column);
  int shape = visible ? (cursor.insertShape ? 2 : 1) : 0;
  if (shape != cursorShape_) {
    showCursorShape(shape);
    cursorShape_ = shape;
  }
  leaveok(stdscr, visible ? FALSE : TRUE);
  if (visible) wmove(stdscr, cursor.row - 1, cursor.column - 1);
}

// Overwrite is an underline and insert a block, as on the PC, where the
// terminal can set its cursor style (DECSCUSR 4 steady underline, 2 steady
// block); elsewhere insert is curses' "very visible" cursor where there is
// one. The style is sent once present() has refreshed: curses writes its own
// output buffer, so bytes are only in order beside it once it is flushed.
void TerminalDisplay::showCursorShape(int shape) {
  if (shape == 0 || setCursorStyle_.empty()) {
    if (curs_set(shape) == ERR && shape == 2) curs_set(1);
    return;
  }
  curs_set(1);
  if (!styleChanged_) {
    styleChanged_ = true;
    terminal_signals::SetResetBytes(ResetBytes(resetCursorStyle_));
  }
  pendingCursorStyle_ = CursorStyle(setCursorStyle_, shape == 2 ? 2 : 4);
}

void TerminalDisplay::sendAfterCurses(const std::string& bytes) {
  if (out_ == nullptr || bytes.empty()) return;
  std::fputs(bytes.c_str(), out_);
  std::fflush(out_);
}

// After curses has let the terminal go, and only when a style was set: a
// terminal whose cursor the program never shaped keeps the style its user
// gave it.
void TerminalDisplay::resetCursorStyle() {
  if (!styleChanged_) return;
  sendAfterCurses(resetCursorStyle_);
  pendingCursorStyle_.clear();
  styleChanged_ = false;
}

// Pairs are made as attributes first appear. Pair 0 is curses' fixed white
// on black, the ordinary DOS colour; 8 colours need at most 63 more, 16 at
// most 127.
int TerminalDisplay::pairFor(const CellLook& look) {
  if (depth_ == ColourDepth::kNone) return 0;
  if (look.foreground == COLOR_WHITE && look.background == COLOR_BLACK) return 0;
  short& pair = pairs_[look.foreground * 8 + look.background];
  if (pair == 0 && nextPair_ < COLOR_PAIRS &&
      init_pair(nextPair_, static_cast<short>(look.foreground), static_cast<short>(look.background)) == OK)
    pair = nextPair_++;
  return pair;
}

void TerminalDisplay::suspend() {
  if (!active() || suspended_) return;
  endwin();
  // The program ran on a screen it had just cleared; the terminal now shows
  // whatever stood there before the menus, so clear it for the command.
  if (out_ != nullptr) {
    std::fputs("\x1b[H\x1b[2J", out_);
    std::fflush(out_);
  }
  resetCursorStyle();
  suspended_ = true;
  terminal_signals::SetTerminalTaken(false);
}

// The modes are taken at once, so keys typed before the next present() are
// read raw; the screen itself is repainted in full by that present().
void TerminalDisplay::resume() {
  if (!active() || !suspended_) return;
  reset_prog_mode();
  suspended_ = false;
  terminal_signals::SetTerminalTaken(true);
  adoptTerminalSize();
  frontValid_ = false;
  clearNext_ = true;
  cursorShape_ = -1;
}

// The colours as the menus draw them (plain, bold or reverse without
// colours), then the terminal's clear, which fills with them where it has
// back colour erase; elsewhere every row is written over with blanks, the
// last cell too where writing it does not scroll.
void TerminalDisplay::clearSuspendedIn(std::uint8_t attribute) {
  if (!active() || !suspended_) return;
  const CellLook look = LookOfCell(attribute, depth_);
  std::string bytes = Capability("sgr0");
  if (look.bold) bytes += Capability("bold");
  if (look.reverse) bytes += Capability("rev");
  const std::string foreground = Capability("setaf");
  const std::string background = Capability("setab");
  if (depth_ != ColourDepth::kNone && !foreground.empty() && !background.empty()) {
    bytes += tiparm(foreground.c_str(), look.foreground);  // one at a time: tiparm answers in one buffer
    bytes += tiparm(background.c_str(), look.background);
  }
  bytes += Capability("clear");
  const std::string moveTo = Capability("cup");
  if (tigetflag("bce") <= 0 && !moveTo.empty()) {
    for (int row = 0; row < LINES; ++row) {
      const bool lastCellScrolls = row == LINES - 1 && tigetflag("xenl") <= 0;
      bytes += tiparm(moveTo.c_str(), row, 0) + std::string(COLS - (lastCellScrolls ? 1 : 0), ' ');
    }
    bytes += tiparm(moveTo.c_str(), 0, 0);
  }
  sendAfterCurses(bytes);
}

void TerminalDisplay::handleResize() {
  if (!active() || suspended_) return;  // resume() looks at the size itself
  adoptTerminalSize();
  frontValid_ = false;
  clearNext_ = true;
  if (haveScreen_) present(last_);
}

void TerminalDisplay::adoptTerminalSize() {
  winsize size{};
  if (ioctl(outputFd_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (size.ws_row != LINES || size.ws_col != COLS) resizeterm(size.ws_row, size.ws_col);
}

void TerminalDisplay::beep() {
  if (active() && !suspended_) {
    ::beep();
    return;
  }
  [[maybe_unused]] ssize_t n = write(outputFd_, "\a", 1);
}

}  // namespace td
