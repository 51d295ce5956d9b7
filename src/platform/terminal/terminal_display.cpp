#include "platform/terminal/terminal_display.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string_view>
#include <utility>

#include "platform/terminal/cp437.h"
#include "platform/terminal/display_modes.h"
#include "platform/terminal/terminal_check.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/text/text.h"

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

// The locale the user asked for: the first of the variables that is set.
std::string RequestedLocale() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* value = std::getenv(name); value != nullptr && value[0] != '\0') return value;
  return "";
}

bool NamesUtf8(std::string_view locale) {
  const std::string name = text::LowerCased(locale);
  return name.find("utf-8") != std::string::npos || name.find("utf8") != std::string::npos;
}

// Glyphs go out as wide characters, which curses encodes by LC_CTYPE; only
// that category is set, so number formats elsewhere stay those of "C". A
// UTF-8 locale that is asked for but not installed (a common sight over
// ssh) still means a UTF-8 terminal. Answers whether the terminal takes
// UTF-8.
bool UseTerminalCharacters() {
  if (std::setlocale(LC_CTYPE, "") == nullptr && NamesUtf8(RequestedLocale())) std::setlocale(LC_CTYPE, "C.UTF-8");
  return std::string_view(nl_langinfo(CODESET)) == "UTF-8";
}

// Whether the locale's character set can encode a glyph (never a control).
bool LocaleHolds(char32_t codePoint) {
  if (codePoint < 0x20 || codePoint == 0x7F) return false;
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, static_cast<wchar_t>(codePoint), &state) != static_cast<std::size_t>(-1);
}

// The display sends what it reads as it stands (a signal's restore, a
// clear while suspended, the cursor's style).
std::string Capability(const char* name) { return display_modes::PlainCapability(name); }

// The DECSCUSR sequence of a style through the terminal's Ss; empty without one.
std::string CursorStyle(const std::string& setStyle, int style) {
  if (setStyle.empty()) return {};
  const char* bytes = tiparm(setStyle.c_str(), style);
  return bytes == nullptr ? std::string() : bytes;
}

// What the signal handler writes when the program dies holding the screen:
// the held modes off, and the cursor style back once the program has
// changed it.
std::string ResetBytes(const std::string& heldOff, const std::string& cursorStyleReset) {
  std::string bytes = heldOff + Capability("sgr0") + Capability("cnorm") + cursorStyleReset;
  std::string normalScreen = Capability("rmcup");
  if (normalScreen.empty()) {
    std::string cup = Capability("cup");
    if (!cup.empty()) bytes += tiparm(cup.c_str(), LINES - 1, 0);
    bytes += "\r\n";
  }
  return bytes + normalScreen;
}

// The bytes of a cell's glyph: its UTF-8 form on a UTF-8 terminal, else as
// the narrow table says, in the locale's encoding. A line-drawing glyph is
// the terminal's own character for its ACS key, drawn in the alternate set
// where the terminal has the set (curses falls back to '+', '-', '|' and the
// like where it has not).
std::string GlyphBytes(std::uint8_t character, const TerminalGlyph* narrow, bool& alternate) {
  alternate = false;
  if (narrow == nullptr) return std::string(cp437::ToUtf8(character));
  if (narrow->kind == TerminalGlyph::Kind::kLineDrawing) {
    const chtype drawn = NCURSES_ACS(narrow->lineDrawing);
    alternate = (drawn & A_ALTCHARSET) != 0;
    return std::string(1, static_cast<char>(drawn & A_CHARTEXT));
  }
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const std::size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(narrow->character), &state);
  return length == static_cast<std::size_t>(-1) ? std::string("?") : std::string(bytes, length);
}

}  // namespace

TerminalDisplay::TerminalDisplay(int inputFd, int outputFd) : inputFd_(inputFd), outputFd_(outputFd) {
  // Not even curses' start-up bytes go into a file, a pipe or a dumb terminal.
  if ((problem_ = DescriptorProblem(inputFd, outputFd))) return;
  utf8_ = UseTerminalCharacters();
  termios shellModes{};
  const bool haveShellModes = tcgetattr(outputFd, &shellModes) == 0;
  if (haveShellModes) terminal_signals::ArmRestore(outputFd, shellModes);
  // Own copies of the descriptors, so closing curses' files leaves them open;
  // closed on exec, so a game, the shell or the browser gets only 0, 1, 2.
  in_ = fdopen(fcntl(inputFd, F_DUPFD_CLOEXEC, 0), "r");
  out_ = fdopen(fcntl(outputFd, F_DUPFD_CLOEXEC, 0), "w");
  if (in_ != nullptr && out_ != nullptr) {
    screen_ = newterm(nullptr, out_, in_);
    // An unset or unknown TERM: every terminal emulator understands vt100.
    describedByTerm_ = screen_ != nullptr;
    if (screen_ == nullptr) screen_ = newterm("vt100", out_, in_);
  }
  if (screen_ == nullptr) {
    restore();
    return;
  }
  set_term(screen_);
  // The description curses has just read is the only one read: whether the
  // terminal can place its cursor is asked of it, before a byte is sent.
  if (Capability("cup").empty()) {
    problem_ = CursorPlacementProblem();
    abandon(haveShellModes ? &shellModes : nullptr);
    return;
  }
  setUp();
  terminal_signals::SetResetBytes(ResetBytes("", ""));
  terminal_signals::SetTerminalTaken(true);
  activeDisplay = this;
  static const bool registered = (std::atexit(RestoreAtExit), true);
  (void)registered;
}

TerminalDisplay::~TerminalDisplay() { restore(); }

// curses has taken a terminal it cannot draw on: it has changed the
// terminal's modes and holds its start-up bytes, which letting it go would
// send. The modes go back as the shell had them, and the bytes go to
// /dev/null through the display's own copy of the descriptor.
void TerminalDisplay::abandon(const termios* shellModes) {
  if (shellModes != nullptr) tcsetattr(outputFd_, TCSANOW, shellModes);
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere >= 0) {
    dup3(nowhere, fileno(out_), O_CLOEXEC);
    close(nowhere);
  }
  delscreen(screen_);
  screen_ = nullptr;
  restore();
}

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
  // Pair 0 becomes the terminal's own colours, for the margin around the
  // screen; without this curses would take it for white on black.
  if (has_colors() && ChooseColourDepth(true, 8, noColour) != ColourDepth::kNone) {
    start_color();
    use_default_colors();
  }
  depth_ = ChooseColourDepth(has_colors(), COLORS, noColour);
  writer_.readCapabilities(depth_ != ColourDepth::kNone);
  readCursorStyles();
  if (!utf8_)
    for (int byte = 0; byte < 256; ++byte)
      narrowGlyphs_[byte] = NarrowGlyph(static_cast<std::uint8_t>(byte), LocaleHolds);
}

void TerminalDisplay::restore() {
  if (activeDisplay == this) activeDisplay = nullptr;
  if (screen_ != nullptr) {
    terminal_signals::SetTerminalTaken(false);
    if (!suspended_) letGo();
    delscreen(screen_);
    screen_ = nullptr;
  }
  terminal_signals::DisarmRestore();
  if (in_ != nullptr) std::fclose(in_);
  if (out_ != nullptr) std::fclose(out_);
  in_ = out_ = nullptr;
}

// One line however narrow the terminal is: the long form where it fits, a
// short one where not, and cut at the edge as a last resort. The keys still
// reach the menus, so q leaves the one shown (the main menu: TarnDeck).
std::string TerminalDisplay::tooSmallMessage(int columns, int rows) {
  const std::string size = std::to_string(columns) + " x " + std::to_string(rows);
  const std::string least = std::to_string(kColumns) + " x " + std::to_string(kLeastRows);
  const std::string forms[] = {
      "TarnDeck needs at least " + least + "; this terminal is " + size + ". Press q to leave.",
      "TarnDeck needs " + least + ", not " + size + "; q leaves",
      "Need " + std::to_string(kColumns) + "x" + std::to_string(kLeastRows) + "; q leaves",
  };
  for (const std::string& form : forms)
    if (static_cast<int>(form.size()) <= columns) return form;
  return forms[std::size(forms) - 1].substr(0, std::max(columns, 0));
}

// Centred, the odd row or column going below or right; a terminal of 24
// rows shows rows 1 to 24 from its top.
TerminalDisplay::Placement TerminalDisplay::placementFor(int columns, int rows) {
  Placement placement;
  placement.fits = columns >= kColumns && rows >= kLeastRows;
  if (!placement.fits) return placement;
  placement.rows = std::min(rows, kRows);
  placement.top = (rows - placement.rows) / 2;
  placement.left = (columns - kColumns) / 2;
  return placement;
}

void TerminalDisplay::present(const TextScreen& screen) {
  if (!active() || suspended_) return;
  last_ = screen;
  haveScreen_ = true;
  if (clearNext_) {
    frontValid_ = false;
    clearNext_ = false;
  }
  placement_ = placementFor(COLS, LINES);
  writer_.setSize(LINES, COLS);
  if (placement_.fits) {
    paint(screen);
    placeCursor(screen.cursor);
    sendAfterCurses(writer_.take());
  } else {
    showTooSmall();
  }
  sendAfterCurses(pendingCursorStyle_);
  pendingCursorStyle_.clear();
  finishStart();
  if (!heldModesOn_) {
    sendAfterCurses(heldOn_);
    heldModesOn_ = true;
  }
}

void TerminalDisplay::finishStart() {
  if (startFinisher_) std::exchange(startFinisher_, nullptr)();
}

// curses writes again: the terminal's default attributes first, as curses
// takes them to be, and the cursor's place is unknown afterwards.
void TerminalDisplay::handToCurses() {
  writer_.resetPen();
  sendAfterCurses(writer_.take());
  clearok(curscr, TRUE);
  werase(stdscr);
  leaveok(stdscr, TRUE);
}

// Wraps over as many lines as it needs on a very narrow terminal.
void TerminalDisplay::showTooSmall() {
  handToCurses();
  std::string message = tooSmallMessage(COLS, LINES);
  mvwaddnstr(stdscr, 0, 0, message.c_str(), COLS * LINES - 1);
  placeCursor(TextScreen::Cursor{});
  wrefresh(stdscr);
  writer_.forgetCursor();
  frontValid_ = false;
}

// After a clear, resume or resize everything is sent; otherwise only the span
// of each row between its first and last changed cell. A row out of sight
// is not looked at: it is sent in full once the terminal has room for it.
// The terminal is cleared by curses, which also brings the terminal's screen
// and modes back after a suspend, and blanks the margin in the terminal's
// own colours; the cells are the writer's.
void TerminalDisplay::paint(const TextScreen& screen) {
  if (!frontValid_) {
    handToCurses();
    wrefresh(stdscr);
    writer_.forgetCursor();
    for (int row = 0; row < placement_.rows; ++row) paintRow(screen, row, 0, kColumns - 1);
    frontValid_ = true;
    return;
  }
  for (int row = 0; row < placement_.rows; ++row) {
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
  writer_.moveTo(placement_.top + row, placement_.left + first);
  const bool colours = depth_ != ColourDepth::kNone;
  for (int column = first; column <= last; ++column) {
    Cell cell = screen.at(row + 1, column + 1);
    front_[row * kColumns + column] = cell;
    const CellLook look = LookOfCell(cell.attribute, depth_);
    Pen pen;
    if (colours) {
      pen.foreground = look.foreground;
      pen.background = look.background;
    }
    pen.bold = look.bold;
    pen.reverse = look.reverse;
    const std::string glyph =
        GlyphBytes(cell.character, utf8_ ? nullptr : &narrowGlyphs_[cell.character], pen.alternate);
    writer_.put(pen, glyph);
  }
}

void TerminalDisplay::placeCursor(const TextScreen::Cursor& cursor) {
  bool visible = cursor.visible && TextScreen::onScreen(cursor.row, cursor.column) && cursor.row <= placement_.rows;
  int shape = visible ? (cursor.insertShape ? 2 : 1) : 0;
  if (shape != cursorShape_) {
    showCursorShape(shape);
    cursorShape_ = shape;
  }
  if (visible) writer_.moveTo(placement_.top + cursor.row - 1, placement_.left + cursor.column - 1);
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
    terminal_signals::SetResetBytes(ResetBytes(heldOff_, resetCursorStyle_));
  }
  pendingCursorStyle_ = CursorStyle(setCursorStyle_, shape == 2 ? 2 : 4);
}

void TerminalDisplay::sendAfterCurses(const std::string& bytes) {
  if (out_ == nullptr || bytes.empty()) return;
  std::fwrite(bytes.data(), 1, bytes.size(), out_);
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

// The terminal's default attributes and the held modes go off first, while
// the program's screen still shows; then curses puts back the modes, the
// cursor (by an absolute move: it does not know where the writer left it)
// and the normal screen.
void TerminalDisplay::letGo() {
  finishStart();
  writer_.resetPen();
  sendAfterCurses(writer_.take());
  if (heldModesOn_) sendAfterCurses(heldOff_);
  heldModesOn_ = false;
  endwin();
  writer_.forgetCursor();
  resetCursorStyle();
}

void TerminalDisplay::setHeldModes(std::string on, std::string off) {
  heldOn_ = std::move(on);
  heldOff_ = std::move(off);
  heldModesOn_ = false;
  terminal_signals::SetResetBytes(ResetBytes(heldOff_, styleChanged_ ? resetCursorStyle_ : ""));
}

void TerminalDisplay::stopJob() {
  const bool held = active() && !suspended_;
  if (held) {
    letGo();
    suspended_ = true;
    terminal_signals::SetTerminalTaken(false);
  }
  terminal_signals::StopProcessGroup();
  if (!held) return;
  resume();
  if (haveScreen_) present(last_);
}

void TerminalDisplay::suspend() {
  if (!active() || suspended_) return;
  letGo();
  // The program ran on a screen it had just cleared; the terminal now shows
  // whatever stood there before the menus, so clear it for the command.
  if (out_ != nullptr) {
    std::fputs("\x1b[H\x1b[2J", out_);
    std::fflush(out_);
  }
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

// While a command holds the terminal the bell goes out as a plain byte; a
// display that never took its terminal sends nothing at all.
void TerminalDisplay::beep() {
  if (!active()) return;
  if (!suspended_) {
    ::beep();
    return;
  }
  [[maybe_unused]] ssize_t n = write(outputFd_, "\a", 1);
}

}  // namespace td
