// The display run in a pseudo-terminal: a child process draws, the test reads
// every byte the terminal would receive. Markers written between the steps
// split the output so each step's bytes can be looked at alone.
#include "platform/terminal/terminal_display.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/terminal/terminal_session.h"

namespace td {
namespace {

constexpr const char* kMarker = "<<step>>";

void mark() { [[maybe_unused]] ssize_t n = write(1, kMarker, std::string(kMarker).size()); }

struct PtyRun {
  std::vector<std::string> steps;  // output between markers
  int status = 0;
  termios modesAfter{};  // the terminal's modes once the child is gone
};

// Runs `child` in a new pseudo-terminal of the given size and collects its
// output until it exits. Bounded: a child that stops writing for 10 s is
// killed and the run fails. The locale is a UTF-8 one unless named.
PtyRun runInPty(int rows, int columns, const char* term, const std::function<void()>& child,
                const char* locale = "C.UTF-8") {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    setenv("TERM", term, 1);
    unsetenv("NO_COLOR");
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) unsetenv(name);
    setenv("LANG", locale, 1);
    // As a program started from a shell finds them, whatever the test runner set.
    for (int signo : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH}) signal(signo, SIG_DFL);
    try {
      child();
    } catch (...) {
      _exit(3);
    }
    _exit(0);
  }
  PtyRun run;
  EXPECT_GT(pid, 0);
  if (pid <= 0) return run;
  std::string output;
  for (;;) {
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 10000) <= 0) {
      ADD_FAILURE() << "the child stopped writing";
      kill(pid, SIGKILL);
      break;
    }
    char buffer[4096];
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // EIO once the child has gone
    output.append(buffer, static_cast<std::size_t>(n));
  }
  waitpid(pid, &run.status, 0);
  tcgetattr(master, &run.modesAfter);
  close(master);
  std::size_t start = 0;
  for (std::size_t at; (at = output.find(kMarker, start)) != std::string::npos;
       start = at + std::string(kMarker).size())
    run.steps.push_back(output.substr(start, at - start));
  run.steps.push_back(output.substr(start));
  return run;
}

TextScreen numberedRows() {
  TextScreen screen;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    std::string text = "row " + std::to_string(100 + row).substr(1);
    for (std::size_t i = 0; i < text.size(); ++i)
      screen.put(row, static_cast<int>(i) + 1, Cell{static_cast<std::uint8_t>(text[i]), 0x07});
  }
  return screen;
}

void putText(TextScreen& screen, int row, int column, const std::string& text, std::uint8_t attribute) {
  for (std::size_t i = 0; i < text.size(); ++i)
    screen.put(row, column + static_cast<int>(i), Cell{static_cast<std::uint8_t>(text[i]), attribute});
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Whether a select graphic rendition (ESC [ parameters m) in the text sets
// `parameter`, alone or among others ("\x1b[44m", "\x1b[91;44m").
bool hasSgr(const std::string& text, int parameter) {
  const std::string wanted = std::to_string(parameter);
  for (std::size_t at = text.find("\x1b["); at != std::string::npos; at = text.find("\x1b[", at + 1)) {
    const std::size_t end = text.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || text[end] != 'm') continue;
    const std::string parameters = ";" + text.substr(at + 2, end - at - 2) + ";";
    if (has(parameters, ";" + wanted + ";")) return true;
  }
  return false;
}

TEST(TerminalDisplay, SendsOnlyTheRowsThatChanged) {
  PtyRun run = runInPty(25, 80, "xterm-256color", [] {
    TerminalDisplay display;
    TextScreen screen = numberedRows();
    display.present(screen);
    mark();
    putText(screen, 10, 1, "CHANGED", 0x07);
    display.present(screen);
    mark();
    display.present(screen);
    mark();
  });
  ASSERT_EQ(run.steps.size(), 4u);
  EXPECT_TRUE(has(run.steps[0], "row 01"));
  EXPECT_TRUE(has(run.steps[0], "row 25"));
  EXPECT_TRUE(has(run.steps[1], "CHANGED"));
  for (const char* unchanged : {"row 01", "row 09", "row 11", "row 25"})
    EXPECT_FALSE(has(run.steps[1], unchanged)) << unchanged;
  EXPECT_FALSE(has(run.steps[1], "\x1b[2J"));  // no clear to redraw
  EXPECT_FALSE(has(run.steps[2], "row"));
  EXPECT_FALSE(has(run.steps[2], "CHANGED"));
}

TEST(TerminalDisplay, BiosColoursAndGlyphsReachTheTerminal) {
  PtyRun run = runInPty(25, 80, "xterm-256color", [] {
    TerminalDisplay display;
    TextScreen screen;
    display.present(screen);
    mark();
    putText(screen, 3, 5, "\xC9\xCD\x01", 0x1C);  // light red on blue
    display.present(screen);
  });
  ASSERT_EQ(run.steps.size(), 2u);
  EXPECT_TRUE(has(run.steps[1], "╔═☺"));
  EXPECT_TRUE(hasSgr(run.steps[1], 44)) << "BIOS blue is ANSI 4";
  EXPECT_TRUE(hasSgr(run.steps[1], 91)) << "BIOS light red is ANSI bright 1";
}

TEST(TerminalDisplay, ScreenPlacement) {
  using Placement = TerminalDisplay::Placement;
  const struct {
    int columns, rows;
    Placement placement;  // fits, rows shown, top, left
  } cases[] = {
      {80, 25, {true, 25, 0, 0}},  {80, 24, {true, 24, 0, 0}}, {100, 30, {true, 25, 2, 10}},
      {81, 26, {true, 25, 0, 0}},  {82, 27, {true, 25, 1, 1}}, {120, 24, {true, 24, 0, 20}},
      {80, 60, {true, 25, 17, 0}}, {79, 25, {false, 0, 0, 0}}, {80, 23, {false, 0, 0, 0}},
      {200, 23, {false, 0, 0, 0}}, {0, 0, {false, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    Placement got = TerminalDisplay::placementFor(c.columns, c.rows);
    EXPECT_EQ(got, c.placement) << c.columns << " x " << c.rows << ": got " << got.fits << " " << got.rows << " "
                                << got.top << " " << got.left;
  }
}

// One line that says how large the terminal must be and that q leaves, in
// the longest form that fits.
TEST(TerminalDisplay, TooSmallMessageFitsOnOneLine) {
  const struct {
    int columns, rows;
    const char* message;
  } cases[] = {
      {79, 25, "TarnDeck needs at least 80 x 24; this terminal is 79 x 25. Press q to leave."},
      {76, 3, "TarnDeck needs at least 80 x 24; this terminal is 76 x 3. Press q to leave."},
      {75, 23, "TarnDeck needs 80 x 24, not 75 x 23; q leaves"},
      {45, 10, "TarnDeck needs 80 x 24, not 45 x 10; q leaves"},
      {44, 10, "Need 80x24; q leaves"},
      {20, 5, "Need 80x24; q leaves"},
      {12, 5, "Need 80x24; "},
      {0, 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TerminalDisplay::tooSmallMessage(c.columns, c.rows), c.message) << c.columns;
}

// Outside a UTF-8 locale not one UTF-8 byte is sent: the frame is drawn in
// the terminal's alternate character set, a glyph the locale cannot show
// is '?'. A UTF-8 locale named but not installed still gets UTF-8.
TEST(TerminalDisplay, OutsideUtf8LinesComeFromTheAlternateSet) {
  const struct {
    const char* locale;
    bool utf8;
  } locales[] = {{"C", false}, {"POSIX", false}, {"C.UTF-8", true}, {"xx_YY.UTF-8", true}};
  for (const auto& locale : locales) {
    PtyRun run = runInPty(
        25, 80, "xterm-256color",
        [] {
          TerminalDisplay display;
          TextScreen screen;
          putText(screen, 3, 5, "\xC9\xCD\xBB", 0x1F);
          putText(screen, 4, 5, "Caf\x82 \x01", 0x1F);
          display.present(screen);
        },
        locale.locale);
    ASSERT_EQ(run.steps.size(), 1u) << locale.locale;
    const std::string& out = run.steps[0];
    if (locale.utf8) {
      EXPECT_TRUE(has(out, "╔═╗")) << locale.locale;
      EXPECT_TRUE(has(out, "Café ☺")) << locale.locale;
      continue;
    }
    // smacs, the ACS corners and line (after the colours), rmacs
    ASSERT_TRUE(has(out, "lqk\x1b(B")) << locale.locale;
    EXPECT_LT(out.find("\x1b(0"), out.find("lqk\x1b(B")) << locale.locale;
    EXPECT_TRUE(has(out, "Caf? ?")) << locale.locale;
    for (unsigned char byte : out) ASSERT_LT(byte, 0x80) << locale.locale << ": a byte of UTF-8 or Latin-1";
  }
}

TEST(TerminalDisplay, ASmallTerminalShowsWhyUntilItIsResized) {
  PtyRun run = runInPty(24, 79, "xterm-256color", [] {
    TerminalSession session;
    session.display.present(numberedRows());
    mark();
    winsize size{};
    size.ws_row = 30;
    size.ws_col = 100;
    ioctl(1, TIOCSWINSZ, &size);       // the kernel sends this process SIGWINCH
    session.keyboard.waitForKey(200);  // the redraw happens inside the wait
    mark();
  });
  ASSERT_EQ(run.steps.size(), 3u);
  EXPECT_TRUE(has(run.steps[0], TerminalDisplay::tooSmallMessage(79, 24)));
  EXPECT_FALSE(has(run.steps[0], "row 01"));
  EXPECT_TRUE(has(run.steps[1], "row 01"));
  EXPECT_TRUE(has(run.steps[1], "row 25"));
}

TEST(TerminalDisplay, ResumeRepaintsEverything) {
  PtyRun run = runInPty(25, 80, "xterm-256color", [] {
    TerminalDisplay display;
    TextScreen screen = numberedRows();
    display.present(screen);
    display.suspend();
    mark();
    display.resume();
    display.present(screen);
    mark();
  });
  ASSERT_EQ(run.steps.size(), 3u);
  EXPECT_TRUE(has(run.steps[0], "\x1b[?1049l"));  // back to the normal screen
  EXPECT_TRUE(has(run.steps[1], "\x1b[?1049h"));
  EXPECT_TRUE(has(run.steps[1], "row 01"));
  EXPECT_TRUE(has(run.steps[1], "row 25"));
}

// DOS light grey on black is sent as those two colours, not left to the
// terminal's own (dark on white on a light theme); a terminal without
// colours gets none at all. The first screen ends on a white-on-blue cell,
// so that the terminal draws in other colours when "grey" is written.
TEST(TerminalDisplay, LightGreyOnBlackIsSentAsColours) {
  const struct {
    const char* term;
    bool colours;
  } terminals[] = {{"xterm-256color", true}, {"xterm", true}, {"linux", true}, {"vt100", false}};
  for (const auto& terminal : terminals) {
    PtyRun run = runInPty(25, 80, terminal.term, [] {
      TerminalDisplay display;
      TextScreen screen;
      putText(screen, 2, 1, "blue", 0x17);
      putText(screen, TextScreen::kRows, TextScreen::kColumns, "W", 0x1F);
      display.present(screen);
      mark();
      putText(screen, 2, 1, "grey", 0x07);
      display.present(screen);
    });
    ASSERT_EQ(run.steps.size(), 2u) << terminal.term;
    const std::string& grey = run.steps[1];
    ASSERT_TRUE(has(grey, "grey")) << terminal.term;
    const std::string before = grey.substr(0, grey.find("grey"));
    EXPECT_EQ(hasSgr(before, 37), terminal.colours) << terminal.term << ": light grey foreground";
    EXPECT_EQ(hasSgr(before, 40), terminal.colours) << terminal.term << ": black background";
    if (terminal.colours) {
      EXPECT_TRUE(has(run.steps[0], "\x1b[37;40m")) << terminal.term << ": the blank rows";
    }
  }
}

// An update ends on its last cell: the terminal keeps drawing in that
// cell's attributes, and the next update sets only what differs from them
// (the first screen ends on a light grey on black blank). The terminal's
// default attributes come back before anyone else writes: on suspend,
// before curses clears, and on the way out.
TEST(TerminalDisplay, AnUpdateEndsOnItsLastCellAndTheDefaultsComeBackOnLettingGo) {
  const std::string defaults = "\x1b[39;49m\x1b(B\x1b[m";  // xterm's op and sgr0
  PtyRun run = runInPty(25, 80, "xterm-256color", [] {
    TerminalDisplay display;
    TextScreen screen;
    putText(screen, 5, 4, "first", 0x1F);
    display.present(screen);
    mark();
    for (const auto& [row, text, attribute] :
         {std::tuple{5, "F", 0x2F}, std::tuple{6, "S", 0x2F}, std::tuple{7, "T", 0x2E}}) {
      putText(screen, row, 4, text, static_cast<std::uint8_t>(attribute));
      display.present(screen);
      mark();
    }
    display.suspend();
    mark();
    display.resume();
    display.present(screen);
    mark();
    display.restore();
  });
  ASSERT_EQ(run.steps.size(), 7u);
  EXPECT_EQ(run.steps[1], "\x1b[5;4H\x1b[97;42mF") << "white on green after light grey on black, in one rendition";
  EXPECT_EQ(run.steps[2], "\x1b[6;4HS") << "the same attributes again: none at all";
  EXPECT_EQ(run.steps[3], "\x1b[7;4H\x1b[93mT") << "yellow on green: the foreground alone";
  const std::string& suspend = run.steps[4];
  ASSERT_TRUE(has(suspend, "\x1b[?1049l"));
  EXPECT_EQ(suspend.find(defaults), 0u) << "the defaults first, while the program's screen shows";
  const std::string& resumed = run.steps[5];
  ASSERT_TRUE(has(resumed, "\x1b[2J"));
  EXPECT_LT(resumed.find("\x1b[2J"), resumed.find("first")) << "cleared before it is drawn again";
  const std::string& end = run.steps[6];
  ASSERT_TRUE(has(end, "\x1b[?1049l"));
  EXPECT_LT(end.find(defaults), end.find("\x1b[?1049l"));
}

TEST(TerminalDisplay, MonochromeTerminalGetsReverseVideoForLightBars) {
  PtyRun run = runInPty(25, 80, "vt100", [] {
    TerminalDisplay display;
    TextScreen screen;
    display.present(screen);
    mark();
    putText(screen, 5, 1, "bar", 0x70);
    display.present(screen);
  });
  ASSERT_EQ(run.steps.size(), 2u);
  EXPECT_TRUE(has(run.steps[1], "\x1b[0;7m")) << "vt100 reverse video";
  EXPECT_TRUE(has(run.steps[1], "bar"));
}

// xterm's cursor styles (DECSCUSR) as its terminal description gives them.
constexpr const char* kUnderline = "\x1b[4 q";
constexpr const char* kBlock = "\x1b[2 q";
constexpr const char* kTerminalsOwnStyle = "\x1b[2 q";  // its Se, also a steady block
constexpr const char* kShowCursor = "\x1b[?25h";
constexpr const char* kHideCursor = "\x1b[?25l";

TextScreen withCursor(bool visible, bool insertShape) {
  TextScreen screen = numberedRows();
  screen.cursor = TextScreen::Cursor{5, 9, visible, insertShape};
  return screen;
}

// The cursor is an underline when overwriting and a block when inserting, as
// on the PC, set only when the shape changes; the style is sent after the
// cursor is shown, whose own bytes may reset its blinking.
TEST(TerminalDisplay, CursorShapesAreTheTerminalsCursorStyles) {
  PtyRun run = runInPty(25, 80, "xterm-256color", [] {
    TerminalDisplay display;
    display.present(withCursor(false, false));
    for (auto [visible, insert] : {std::pair{true, false}, {true, true}, {true, true}, {false, true}, {true, false}}) {
      mark();
      display.present(withCursor(visible, insert));
    }
    mark();
  });
  ASSERT_EQ(run.steps.size(), 7u);
  EXPECT_FALSE(has(run.steps[0], " q")) << "no style for a hidden cursor";
  const std::string& overwrite = run.steps[1];
  ASSERT_TRUE(has(overwrite, kUnderline));
  EXPECT_LT(overwrite.find(kShowCursor), overwrite.find(kUnderline));
  EXPECT_FALSE(has(overwrite, kBlock));
  EXPECT_TRUE(has(run.steps[2], kBlock));
  EXPECT_FALSE(has(run.steps[2], kUnderline));
  EXPECT_FALSE(has(run.steps[3], " q")) << "an unchanged shape sends nothing";
  EXPECT_TRUE(has(run.steps[4], kHideCursor));
  EXPECT_FALSE(has(run.steps[4], " q"));
  EXPECT_TRUE(has(run.steps[5], kShowCursor));
  EXPECT_TRUE(has(run.steps[5], kUnderline));
  // Given back on the way out (the display's destructor), after the last underline.
  EXPECT_TRUE(has(run.steps[6], kTerminalsOwnStyle));
}

// The Linux console has no cursor style capability: its normal cursor is the
// underline and its very visible one the block.
TEST(TerminalDisplay, WithoutCursorStylesInsertIsTheVeryVisibleCursor) {
  PtyRun run = runInPty(25, 80, "linux", [] {
    TerminalDisplay display;
    display.present(withCursor(true, false));
    mark();
    display.present(withCursor(true, true));
    mark();
    display.present(withCursor(true, false));
  });
  ASSERT_EQ(run.steps.size(), 3u);
  EXPECT_TRUE(has(run.steps[0], "\x1b[?25h\x1b[?0c"));  // cnorm
  EXPECT_TRUE(has(run.steps[1], "\x1b[?25h\x1b[?8c"));  // cvvis
  EXPECT_TRUE(has(run.steps[2], "\x1b[?25h\x1b[?0c"));
  for (const std::string& step : run.steps) EXPECT_FALSE(has(step, " q"));
}

// An external command gets the terminal's own cursor; the menus take theirs
// back on the first present after it.
TEST(TerminalDisplay, SuspendGivesTheCursorStyleBack) {
  PtyRun run = runInPty(25, 80, "xterm-256color", [] {
    TerminalDisplay display;
    display.present(withCursor(true, false));
    mark();
    display.suspend();
    mark();
    display.resume();
    display.present(withCursor(true, false));
    mark();
  });
  ASSERT_EQ(run.steps.size(), 4u);
  EXPECT_TRUE(has(run.steps[0], kUnderline));
  EXPECT_TRUE(has(run.steps[1], kTerminalsOwnStyle));
  EXPECT_LT(run.steps[1].find("\x1b[?1049l"), run.steps[1].find(kTerminalsOwnStyle));
  EXPECT_TRUE(has(run.steps[2], kUnderline));
}

// A program that never shapes the cursor leaves the user's style alone, on
// every way out.
TEST(TerminalDisplay, AnUnshapedCursorKeepsTheUsersStyle) {
  for (bool bySignal : {false, true}) {
    PtyRun run = runInPty(25, 80, "xterm-256color", [bySignal] {
      static TerminalDisplay* display = new TerminalDisplay;  // never destroyed
      display->present(withCursor(false, true));
      display->suspend();
      display->resume();
      display->present(withCursor(false, false));
      mark();
      if (bySignal) raise(SIGTERM);
      std::exit(0);
    });
    ASSERT_EQ(run.steps.size(), 2u) << bySignal;
    EXPECT_TRUE(has(run.steps[1], "\x1b[?1049l")) << bySignal;
    for (const std::string& step : run.steps) EXPECT_FALSE(has(step, " q")) << bySignal;
  }
}

// Every way out gives the terminal back: its modes (echo, line input) and
// its normal screen.
TEST(TerminalDisplay, TerminalIsRestoredOnExitAndOnSignals) {
  struct Way {
    const char* name;
    std::function<void()> leave;
    int signal;  // 0: a normal exit
  };
  const Way ways[] = {
      {"exit", [] { std::exit(0); }, 0},         {"SIGTERM", [] { raise(SIGTERM); }, SIGTERM},
      {"SIGHUP", [] { raise(SIGHUP); }, SIGHUP}, {"SIGINT", [] { raise(SIGINT); }, SIGINT},
      {"abort", [] { std::abort(); }, SIGABRT},  {"crash", [] { raise(SIGSEGV); }, SIGSEGV},
  };
  for (const Way& way : ways) {
    PtyRun run = runInPty(25, 80, "xterm-256color", [&way] {
      static TerminalDisplay* display = new TerminalDisplay;  // never destroyed
      TextScreen screen = numberedRows();
      screen.cursor = TextScreen::Cursor{3, 3, true, false};
      display->present(screen);
      mark();
      way.leave();
    });
    ASSERT_EQ(run.steps.size(), 2u) << way.name;
    EXPECT_TRUE(has(run.steps[1], "\x1b[?1049l")) << way.name;
    EXPECT_TRUE(has(run.steps[1], kTerminalsOwnStyle)) << way.name << ": the cursor style set back";
    if (way.signal == 0) {
      EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << way.name;
    } else {
      EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == way.signal) << way.name;
    }
    EXPECT_TRUE(run.modesAfter.c_lflag & ICANON) << way.name;
    EXPECT_TRUE(run.modesAfter.c_lflag & ECHO) << way.name;
  }
}

}  // namespace
}  // namespace td
