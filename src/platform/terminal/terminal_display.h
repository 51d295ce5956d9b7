#pragma once
// The text screen shown on a real terminal through curses. The 80 x 25 cells
// sit in the middle of a larger terminal, the margin in the terminal's own
// colours; on one of 24 rows the last row, which the menus only ever fill
// with the background colour, is out of sight; a smaller terminal gets a
// one-line message until it is made large enough. Outside a UTF-8 locale
// the glyphs go out as terminal_glyphs.h says. Only cells that differ from
// what the terminal already shows are sent, by the display's own cell writer
// (cell_writer.h), with no attribute reset after them; curses clears the
// screen and keeps the modes. The terminal is given back on every way
// out: destructor, exit, and the signals that end the program. The cursor is
// an underline or, for insert, a block where the terminal can set its style;
// the terminal's own style comes back whenever the program lets it go.
// Modes the program holds besides curses' own (mouse reports, the keyboard
// protocol) go on once the screen is drawn and off before every hand-back,
// the signals' restore included.
#include <array>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "platform/machine_services.h"
#include "platform/terminal/cell_writer.h"
#include "platform/terminal/display.h"
#include "platform/terminal/terminal_colours.h"
#include "platform/terminal/terminal_glyphs.h"
#include "platform/terminal/text_screen.h"

struct screen;   // the curses SCREEN, kept out of this header
struct termios;  // the terminal's modes, likewise

namespace td {

class TerminalDisplay : public Display {
 public:
  // Takes the terminal on the given descriptors (they must be a terminal).
  // Input is left to TerminalKeyboard; the display only sets the modes.
  TerminalDisplay(int inputFd = 0, int outputFd = 1);
  ~TerminalDisplay() override;
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  // False when the terminal could not be taken (no terminal, one that cannot
  // place its cursor: see TerminalProblem); the display then does nothing
  // and has written nothing, and the terminal's modes are as it found them.
  bool active() const { return screen_ != nullptr; }
  // Why not, in TerminalProblem's words; nothing when the terminal was taken
  // or curses itself refused it.
  const std::optional<std::string>& problem() const { return problem_; }

  void present(const TextScreen& screen) override;
  void suspend() override;
  void resume() override;
  void clearSuspendedIn(std::uint8_t attribute) override;

  // The terminal changed its size: adopt the new one and redraw the last
  // screen shown. Meant for TerminalKeyboard's resize handler.
  void handleResize();

  void beep();

  // Gives the terminal back for good; safe to call more than once.
  void restore();

  // What switches the held modes on (sent after the screen is next drawn,
  // again after every resume) and off (sent while the program's screen still
  // shows: the keyboard protocol keeps a stack for each screen).
  void setHeldModes(std::string on, std::string off);
  // What has to be done before the held modes go on or the terminal is let
  // go (the wait for the terminal's answer to a question asked at start):
  // run once, by finishStart(), at the first of those or when called.
  void setStartFinisher(std::function<void()> finish) { startFinisher_ = std::move(finish); }
  void finishStart();
  // Ctrl-Z: gives the terminal back as on exit, stops the process group as a
  // shell's job is stopped, and once continued takes the terminal again and
  // draws the last screen in full. While a command holds the terminal it
  // only stops.
  void stopJob();

  // False when TERM named no terminal description and curses fell back to
  // vt100's.
  bool describedByTerm() const { return describedByTerm_; }

  ColourDepth colourDepth() const { return depth_; }
  static std::string tooSmallMessage(int columns, int rows);

  static constexpr int kLeastRows = TextScreen::kRows - 1;
  // Where the screen goes on a terminal of the given size.
  struct Placement {
    bool fits = false;
    int rows = 0;  // screen rows shown, from row 1
    int top = 0;   // terminal row of screen row 1, from 0
    int left = 0;  // terminal column of screen column 1, from 0
    bool operator==(const Placement&) const = default;
  };
  static Placement placementFor(int columns, int rows);
  // Where the screen stood at the last present().
  const Placement& placement() const { return placement_; }

 private:
  void setUp();
  void abandon(const termios* shellModes);
  void letGo();
  void adoptTerminalSize();
  void showTooSmall();
  void handToCurses();
  void paint(const TextScreen& screen);
  void paintRow(const TextScreen& screen, int row, int first, int last);
  void readCursorStyles();
  void placeCursor(const TextScreen::Cursor& cursor);
  void showCursorShape(int shape);
  void resetCursorStyle();
  void sendAfterCurses(const std::string& bytes);

  int inputFd_;
  int outputFd_;
  std::optional<std::string> problem_;
  ::screen* screen_ = nullptr;
  std::FILE* in_ = nullptr;
  std::FILE* out_ = nullptr;
  ColourDepth depth_ = ColourDepth::kNone;
  bool suspended_ = false;
  bool frontValid_ = false;  // front_ matches the terminal
  bool haveScreen_ = false;  // last_ holds a screen to redraw
  bool clearNext_ = false;   // the terminal's contents are unknown: clear it once
  bool utf8_ = true;         // the locale's characters are UTF-8; else narrowGlyphs_
  std::array<TerminalGlyph, 256> narrowGlyphs_{};
  Placement placement_;             // as of the last present()
  int cursorShape_ = -1;            // 0 hidden, 1 overwrite, 2 insert as last shown, -1 unknown
  std::string setCursorStyle_;      // the terminal's Ss capability, empty without one
  std::string resetCursorStyle_;    // what puts the terminal's own cursor style back
  std::string pendingCursorStyle_;  // to be sent after the next refresh
  bool styleChanged_ = false;       // a style was set since the terminal was taken
  std::function<void()> startFinisher_;
  std::string heldOn_;
  std::string heldOff_;
  bool heldModesOn_ = false;  // heldOn_ was sent since the terminal was taken
  bool describedByTerm_ = true;
  std::array<Cell, TextScreen::kRows * TextScreen::kColumns> front_{};
  TextScreen last_;
  CellWriter writer_;
};

class TerminalSpeaker : public Speaker {
 public:
  explicit TerminalSpeaker(TerminalDisplay& display) : display_(display) {}
  void beep() override { display_.beep(); }

 private:
  TerminalDisplay& display_;
};

}  // namespace td
