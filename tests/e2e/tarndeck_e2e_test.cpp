// The real tarndeck in a pseudo-terminal: what a user sees of the main menu
// on an xterm and a monochrome terminal, the keys that leave it, and the
// programs it hands the terminal to (text browser, shell).
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>

#include "e2e/pty_keys.h"
#include "e2e/pty_terminal.h"
#include "install/hand_off.h"
#include "install/menu_columns.h"
#include "platform/terminal/terminal_display.h"
#include "support/syscall_faults.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

// ANSI palette numbers of the colours the installation below uses.
constexpr int kBlack = 0;
constexpr int kBlue = 4;
constexpr int kLightGrey = 7;
constexpr int kBrightWhite = 15;

const std::string kTitle = "TarnDeck Test Menu";
const std::vector<std::string> kItemTitles = {"The TarnDeck notes", "Questions about the games", "Tips for the games",
                                              "Leave TarnDeck"};

// A menu file line as a user types it: fields at their columns, nothing
// after the last one.
std::string UserLine(const std::string& id, const std::string& title, const std::string& command = "",
                     const std::string& path = "") {
  using install::MenuField;
  std::string line;
  auto place = [&line](MenuField field, const std::string& text) {
    if (!text.empty()) install::WriteField(line, install::MenuFileKind::kMainMenu, field, text);
  };
  place(MenuField::kId, id);
  place(MenuField::kTitle, title);
  place(MenuField::kCommand, command);
  place(MenuField::kPath, path);
  return line + "\r\n";
}

std::string DosSpelling(const std::string& hostPath) {
  std::string dos = "C:" + hostPath;
  for (char& c : dos)
    if (c == '/') c = '\\';
  return dos;
}

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Where the program's screen sits on a larger terminal: the terminal row
// and column of its row 1, column 1, less one.
struct Offset {
  int top = 0;
  int left = 0;
};

class TarnDeckE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both say when Ctrl-C reached them, and end.
    const std::string interrupt = "trap 'echo \"$0 GOT CTRL-C\"; exit 0' INT\n";
    writeScript("tools/showdoc", interrupt + "echo \"BROWSING[$*]\"\nread answer\n");
    writeScript("tools/fakeshell", interrupt + "echo \"SHELL IN $(pwd -P) TARNDECK=$TARNDECK\"\nread answer\n");
    folder.write("TD/TARNDECK.CFG", UserLine("BAT", kTitle) +
                                        UserLine("TXT", "/S", "showdoc", DosSpelling(folder.at("tools"))) +
                                        UserLine("TD1", kItemTitles[0]) + UserLine("FAQ", kItemTitles[1]) +
                                        UserLine("TIP", kItemTitles[2]) + UserLine("END", kItemTitles[3]));
    folder.write("TD/TARNDEC1.TXT", "notes\r\n");
    folder.write("TD/WOLF3D.FAQ", "questions\r\n");
    folder.write("TD/COLOR.CFG", "23,31,112,2,113\r\n");
    folder.write("TD/MENUFLAG.TRN", "1,1\r\n");
  }

  void writeScript(const std::string& relative, const std::string& body) const {
    folder.write(relative, "#!/bin/sh\n" + body);
    chmod(folder.at(relative).c_str(), 0755);
  }

  std::unique_ptr<PtyTerminal> start(std::vector<std::string> arguments = {"\xffMAIN"},
                                     std::vector<std::pair<std::string, std::string>> environment = {},
                                     int columns = 80, int rows = 25) const {
    PtyOptions options = optionsFor(arguments, environment);
    options.columns = columns;
    options.rows = rows;
    return std::make_unique<PtyTerminal>(options);
  }

  // The program started as nohup would start it: SIGHUP ignored.
  std::unique_ptr<PtyTerminal> startIgnoringHangUp() const {
    PtyOptions options = optionsFor({"\xffMAIN"}, {});
    options.argv.insert(options.argv.begin(), {"/bin/sh", "-c", "trap '' HUP; exec \"$0\" \"$1\""});
    return std::make_unique<PtyTerminal>(options);
  }

  PtyOptions optionsFor(const std::vector<std::string>& arguments,
                        const std::vector<std::pair<std::string, std::string>>& environment) const {
    PtyOptions options;
    options.argv = {BuiltProgram("tarndeck")};
    options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
    options.workingDirectory = folder.at("TD");
    options.unset = {"NO_COLOR", "TARNDECK_DRIVES", "TARNDECK_HOME", "TARNDECK_PARENT_PID"};
    options.environment = {{"TARNDECK_SHELL", folder.at("tools/fakeshell")}};
    options.environment.insert(options.environment.end(), environment.begin(), environment.end());
    return options;
  }

  // The whole menu is drawn: title, both frame edges and every item.
  static ::testing::AssertionResult MenuShown(PtyTerminal& term, Offset at = {}) {
    return term.waitFor(
        [&term, at] {
          if (term.text(at.top + 1, at.left + 1, 80).find(kTitle) == std::string::npos) return false;
          if (term.text(at.top + 24, at.left + 1, 80).find("╝") == std::string::npos) return false;
          for (std::size_t i = 0; i < kItemTitles.size(); ++i)
            if (term.text(at.top + 5 + static_cast<int>(i), at.left + 1, 80).find(kItemTitles[i]) == std::string::npos)
              return false;
          return true;
        },
        "the main menu");
  }

  static ::testing::AssertionResult HighlightOn(PtyTerminal& term, int row, bool reverseVideo = false, Offset at = {}) {
    auto lit = [&term, reverseVideo, at](int r) {
      PtyCell cell = term.cell(at.top + r, at.left + 4);
      return reverseVideo ? cell.reverse : cell.background == kLightGrey;
    };
    return term.waitFor(
        [&] {
          for (int r = 5; r <= 23; ++r)
            if (lit(r) != (r == row)) return false;
          return true;
        },
        "the highlight on row " + std::to_string(row) + " alone");
  }

  TempFolder folder;
};

TEST_F(TarnDeckE2e, MainMenuShowsTitleFrameAndItemsInTheirColours) {
  auto term = start();
  ASSERT_TRUE(MenuShown(*term));

  // An 18-character title is centred with 31 blanks before it.
  EXPECT_EQ(term->trimmedRow(1), std::string(31, ' ') + kTitle);
  EXPECT_EQ(term->rowText(4), " ╔" + Repeat("═", 76) + "╗ ");
  EXPECT_EQ(term->rowText(24), " ╚" + Repeat("═", 76) + "╝ ");
  for (int row = 5; row <= 23; ++row) {
    EXPECT_EQ(term->cell(row, 2).text, "║") << row;
    EXPECT_EQ(term->cell(row, 79).text, "║") << row;
  }
  for (std::size_t i = 0; i < kItemTitles.size(); ++i)
    EXPECT_EQ(term->text(5 + static_cast<int>(i), 4, 74),
              kItemTitles[i] + std::string(74 - kItemTitles[i].size(), ' '));

  struct Expected {
    int row, column, foreground, background;
    const char* what;
  };
  const Expected cells[] = {
      {5, 4, kBlack, kLightGrey, "highlight (112), first cell"},
      {5, 77, kBlack, kLightGrey, "highlight (112), 74th cell"},
      {5, 78, kLightGrey, kBlue, "menu area right of the highlight (23)"},
      {6, 4, kLightGrey, kBlue, "second item (23)"},
      {4, 2, kBrightWhite, kBlue, "frame corner (31)"},
      {12, 79, kBrightWhite, kBlue, "frame edge (31)"},
      {1, 32, kBlue, kLightGrey, "title (113)"},
      {25, 1, kBlue, kLightGrey, "bottom row (113)"},
  };
  for (const auto& c : cells) {
    PtyCell cell = term->cell(c.row, c.column);
    EXPECT_EQ(cell.foreground, c.foreground) << c.what << "\n" << term->dump();
    EXPECT_EQ(cell.background, c.background) << c.what;
    EXPECT_FALSE(cell.reverse) << c.what;
  }
  EXPECT_TRUE(HighlightOn(*term, 5));

  term->sendKeys(pty_key::kDown);
  EXPECT_TRUE(HighlightOn(*term, 6));
  EXPECT_EQ(term->cell(5, 4).background, kBlue);
}

// The pseudo-terminal tests' way to an entry by its text: Down and Up until
// the named entry is lit, in colour and in reverse video alike, and a
// failure, not a walk for ever, for a title no row shows.
TEST_F(TarnDeckE2e, MoveToEntryLightsTheNamedEntryAndRefusesOneNotShown) {
  for (const bool monochrome : {false, true}) {
    SCOPED_TRACE(monochrome ? "reverse video" : "colours");
    folder.write("TD/MENUFLAG.TRN", "1,1\r\n");
    std::filesystem::remove(folder.at("TD/MENUFLAG.END"));
    auto term = monochrome ? start({"\xffMAIN"}, {{"NO_COLOR", "1"}}) : start();
    ASSERT_TRUE(MenuShown(*term));
    ASSERT_TRUE(MoveToEntry(*term, kItemTitles[2]));
    EXPECT_TRUE(HighlightOn(*term, 7, monochrome));
    EXPECT_TRUE(EntryLit(*term, kItemTitles[2]));
    EXPECT_FALSE(EntryLit(*term, kItemTitles[0]));
    ASSERT_TRUE(MoveToEntry(*term, kItemTitles[0]));
    EXPECT_TRUE(HighlightOn(*term, 5, monochrome));
    EXPECT_EQ(EntryRow(*term, kItemTitles[3]), 8);
    if (!monochrome) {
      EXPECT_FALSE(MoveToEntry(*term, "No such entry"));
      EXPECT_TRUE(HighlightOn(*term, 5));
    }
    term->sendKeys("q");
    EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
  }
}

TEST_F(TarnDeckE2e, UnknownKeyShowsTheInvalidSelectionPrompt) {
  auto term = start();
  ASSERT_TRUE(MenuShown(*term));
  term->sendKeys("x");
  const std::string prompt = std::string(16, ' ') + "Invalid selection.  Hit F1, then F2 for quick help.";
  EXPECT_TRUE(term->waitForRow(
      1, [&](const std::string& row) { return row.rfind(prompt, 0) == 0; },
      "holding the invalid-selection prompt at column 17"));
  EXPECT_EQ(term->trimmedRow(1), prompt);
  EXPECT_EQ(term->trimmedRow(2), "");
  EXPECT_TRUE(HighlightOn(*term, 5));
}

TEST_F(TarnDeckE2e, DocumentItemRunsTheBrowserAndComesBackToTheMenu) {
  auto term = start();
  ASSERT_TRUE(MenuShown(*term));
  term->sendKeys(pty_key::kDown);
  ASSERT_TRUE(HighlightOn(*term, 6));
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term->waitForText("BROWSING[WOLF3D.FAQ /S]"));

  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(MenuShown(*term));
  EXPECT_TRUE(HighlightOn(*term, 6));
  EXPECT_FALSE(term->screenHolds("BROWSING"));

  term->sendKeys(pty_key::kEsc);
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
  EXPECT_EQ(folder.read("TD/MENUFLAG.END"), "1,2\r\n");
  EXPECT_FALSE(folder.exists("TD/MENUFLAG.TRN"));
}

// The shell starts below a line saying how to get back, with TARNDECK=1 in
// its environment.
TEST_F(TarnDeckE2e, ShellKeyOpensTheShellInTheProgramFolder) {
  auto term = start();
  ASSERT_TRUE(MenuShown(*term));
  term->sendKeys("s");
  const std::string shellLine = "SHELL IN " + std::filesystem::canonical(folder.at("TD")).string() + " TARNDECK=1";
  ASSERT_TRUE(term->waitForText(shellLine));
  EXPECT_EQ(term->trimmedRow(1), "Type exit to return to TarnDeck.") << term->dump();
  EXPECT_EQ(term->trimmedRow(2), shellLine);

  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(MenuShown(*term));
  EXPECT_TRUE(HighlightOn(*term, 5));
  term->sendKeys("q");
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
}

// The descriptors a command started by the menus holds, as `ls -l
// /proc/self/fd` shows them on the screen: number -> target.
std::map<int, std::string> DescriptorsListed(const PtyTerminal& term) {
  std::map<int, std::string> descriptors;
  for (int row = 1; row <= 25; ++row) {
    const std::string text = term.trimmedRow(row);
    const std::size_t arrow = text.find(" -> ");
    if (arrow == std::string::npos) continue;
    const std::size_t number = text.rfind(' ', arrow - 1) + 1;
    descriptors[std::stoi(text.substr(number, arrow - number))] = text.substr(arrow + 4);
  }
  return descriptors;
}

// The shell and the browser start with the terminal on 0, 1 and 2 and
// nothing else of the menu program's: beyond those, ls sees only the folder
// it is reading.
TEST_F(TarnDeckE2e, CommandsStartWithOnlyTheStandardDescriptors) {
  const std::string listing = "ls -l /proc/self/fd\necho LISTED\nread answer\n";
  writeScript("tools/fakeshell", listing);
  writeScript("tools/showdoc", listing);
  const std::pair<const char*, std::string> starts[] = {{"the shell", "s"},
                                                        {"the browser", Pressed(pty_key::kDown, pty_key::kEnter)}};
  for (const auto& [what, keys] : starts) {
    SCOPED_TRACE(what);
    folder.write("TD/MENUFLAG.TRN", "1,1\r\n");
    std::filesystem::remove(folder.at("TD/MENUFLAG.END"));
    auto term = start();
    ASSERT_TRUE(MenuShown(*term));
    term->sendKeys(keys);
    ASSERT_TRUE(term->waitForText("LISTED"));
    const std::map<int, std::string> descriptors = DescriptorsListed(*term);
    for (int standard : {0, 1, 2}) {
      ASSERT_TRUE(descriptors.count(standard)) << standard << "\n" << term->dump();
      EXPECT_EQ(descriptors.at(standard).rfind("/dev/pts/", 0), 0u) << standard;
    }
    for (const auto& [fd, target] : descriptors) {
      if (fd <= 2) continue;
      const bool lsOwnFolder =
          target.rfind("/proc/", 0) == 0 && target.size() > 3 && target.compare(target.size() - 3, 3, "/fd") == 0;
      EXPECT_TRUE(lsOwnFolder) << "descriptor " << fd << " -> " << target << " was inherited\n" << term->dump();
    }
    term->sendKeys(pty_key::kEnter);
    ASSERT_TRUE(MenuShown(*term));
    term->sendKeys("q");
    EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
  }
}

// The shell starts on the whole terminal cleared in the menu colour (23,
// light grey on blue) and writes in it; the browser, started on the menu
// as it stands, gets the terminal cleared in its own colours. A terminal
// whose clear does not fill with the colours set (screen's) is written over
// with blanks. Back in the menu, what lies outside the 80 x 25 screen keeps
// none of the shell's colours.
TEST_F(TarnDeckE2e, TheShellStartsOnAScreenClearedInTheMenuColour) {
  const struct {
    const char* what;
    const char* term;
    std::string keys;
    const char* shown;
    int foreground, background;
    bool writtenOver;  // rows of blanks sent (the pseudo-terminal fills with the colours either way)
  } cases[] = {
      {"shell", "xterm-256color", "s", "SHELL IN ", kLightGrey, kBlue, false},
      {"shell, no back colour erase", "screen", "s", "SHELL IN ", kLightGrey, kBlue, true},
      {"browser", "xterm-256color", Pressed(pty_key::kDown, pty_key::kEnter), "BROWSING[", PtyCell::kDefaultColour,
       PtyCell::kDefaultColour, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    auto term = start({"\xffMAIN"}, {{"TERM", test.term}}, 100, 30);
    // The 80 x 25 screen stands centred in the 100 x 30 terminal.
    const Offset at{2, 10};
    ASSERT_TRUE(MenuShown(*term, at));
    term->clearRawOutput();
    term->sendKeys(test.keys);
    ASSERT_TRUE(term->waitForText(test.shown));
    EXPECT_EQ(term->rawOutput().find(std::string(100, ' ')) != std::string::npos, test.writtenOver);
    const int textRow = term->findRow(test.shown);
    for (auto [row, column] : {std::pair{textRow, 1}, {20, 50}, {30, 100}, {1, 100}}) {
      SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
      EXPECT_EQ(term->cell(row, column).foreground, test.foreground) << term->dump();
      EXPECT_EQ(term->cell(row, column).background, test.background);
    }
    term->sendKeys(pty_key::kEnter);
    ASSERT_TRUE(MenuShown(*term, at));
    EXPECT_NE(term->cell(30, 100).background, kBlue);
    EXPECT_EQ(term->cell(at.top + 7, at.left + 4).background, kBlue);
    term->sendKeys("q");
    EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
    folder.write("TD/MENUFLAG.TRN", "1,1\r\n");
    std::filesystem::remove(folder.at("TD/MENUFLAG.END"));
  }
}

// Ctrl-C leaves a menu, but while a command has the terminal it is the
// command's: it reaches the shell and the browser, and the menu program
// lives on to show the menu again.
TEST_F(TarnDeckE2e, ControlCDuringACommandReachesTheCommand) {
  const struct {
    const char* what;
    std::string keys;
    const char* shown;
    const char* script;
    int litRow;
  } cases[] = {
      {"shell", "s", "SHELL IN ", "fakeshell", 5},
      {"browser", Pressed(pty_key::kDown, pty_key::kEnter), "BROWSING[", "showdoc", 6},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    folder.write("TD/MENUFLAG.TRN", "1,1\r\n");
    std::filesystem::remove(folder.at("TD/MENUFLAG.END"));
    auto term = start();
    ASSERT_TRUE(MenuShown(*term));
    term->sendKeys(test.keys);
    ASSERT_TRUE(term->waitForText(test.shown));
    term->clearRawOutput();
    term->sendKeys(pty_key::kCtrlC);
    // The command ends at once and the menu is drawn over its last line.
    ASSERT_TRUE(MenuShown(*term));
    EXPECT_NE(term->rawOutput().find(folder.at("tools/") + test.script + " GOT CTRL-C"), std::string::npos);
    EXPECT_TRUE(HighlightOn(*term, test.litRow));
    term->sendKeys(pty_key::kCtrlC);
    EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
  }
}

TEST_F(TarnDeckE2e, EveryLeaveKeyEndsWithTheFlagFileRenamedAndWritten) {
  const std::pair<std::string, const char*> keys[] = {
      {pty_key::kEsc, "Esc"}, {"q", "q"}, {"Q", "Q"}, {pty_key::kF10, "F10"}, {pty_key::kCtrlC, "Ctrl-C"}};
  for (const auto& [bytes, name] : keys) {
    SCOPED_TRACE(name);
    folder.write("TD/MENUFLAG.TRN", "1,1\r\n");
    std::filesystem::remove(folder.at("TD/MENUFLAG.END"));
    auto term = start();
    ASSERT_TRUE(MenuShown(*term));
    // The mark moves, but the flag file keeps the item last chosen.
    term->sendKeys(pty_key::kDown);
    ASSERT_TRUE(HighlightOn(*term, 6));
    term->sendKeys(bytes);
    EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
    EXPECT_EQ(folder.read("TD/MENUFLAG.END"), "1,1\r\n");
    EXPECT_FALSE(folder.exists("TD/MENUFLAG.TRN"));
  }
}

TEST_F(TarnDeckE2e, StartWithoutTheHandOffIsRefusedAndTouchesNothing) {
  const std::vector<std::vector<std::string>> argumentSets = {{}, {"MAIN"}, {"TARN"}};
  const auto before = folder.list("TD");
  for (const auto& arguments : argumentSets) {
    SCOPED_TRACE(arguments.empty() ? "no argument" : arguments[0]);
    auto term = start(arguments);
    EXPECT_EQ(term->waitForExit(), std::optional<int>(0));
    EXPECT_EQ(term->trimmedRow(1), "") << term->dump();
    EXPECT_EQ(term->trimmedRow(2), " Please enter TARN to start TarnDeck");
    EXPECT_EQ(folder.list("TD"), before);
    EXPECT_EQ(folder.read("TD/MENUFLAG.TRN"), "1,1\r\n");
  }
}

TEST_F(TarnDeckE2e, SmallTerminalShowsAMessageUntilItIsResized) {
  auto term = start({"\xffMAIN"}, {}, 60, 20);
  // One line, however narrow the terminal.
  const std::string message = TerminalDisplay::tooSmallMessage(60, 20);
  ASSERT_LE(message.size(), 60u);
  ASSERT_TRUE(
      term->waitFor([&] { return term->rowText(1).find(message) != std::string::npos; }, "the too-small message"));
  EXPECT_FALSE(term->screenHolds(kTitle));

  term->resize(80, 25);
  ASSERT_TRUE(MenuShown(*term));
  EXPECT_TRUE(HighlightOn(*term, 5));
  EXPECT_FALSE(term->screenHolds(message));
  term->sendKeys(pty_key::kEsc);
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0));
}

// The keys still reach the menu behind the message: q leaves TarnDeck.
TEST_F(TarnDeckE2e, InASmallTerminalQLeaves) {
  auto term = start({"\xffMAIN"}, {}, 79, 24);
  ASSERT_TRUE(term->waitForText(TerminalDisplay::tooSmallMessage(79, 24)));
  EXPECT_NE(term->trimmedRow(1).find("Press q to leave."), std::string::npos);
  term->sendKeys("q");
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
  EXPECT_EQ(folder.read("TD/MENUFLAG.END"), "1,1\r\n");
}

// The usual size of a terminal window: rows 1 to 24 in place, the frame's
// bottom edge on the last row, and nothing scrolled as the menu is used.
TEST_F(TarnDeckE2e, ATerminalOf24RowsShowsRows1To24) {
  auto term = start({"\xffMAIN"}, {}, 80, 24);
  ASSERT_TRUE(MenuShown(*term));
  EXPECT_EQ(term->trimmedRow(1), std::string(31, ' ') + kTitle);
  EXPECT_EQ(term->rowText(4), " ╔" + Repeat("═", 76) + "╗ ");
  EXPECT_EQ(term->rowText(24), " ╚" + Repeat("═", 76) + "╝ ");
  EXPECT_EQ(term->cell(1, 1).background, kLightGrey) << "the status rows in the background colour (113)";
  EXPECT_TRUE(HighlightOn(*term, 5));
  term->sendKeys(pty_key::kDown);
  EXPECT_TRUE(HighlightOn(*term, 6));
  term->sendKeys("x");  // the invalid-selection prompt on row 1
  EXPECT_TRUE(term->waitForText("Invalid selection."));
  EXPECT_EQ(term->findRow("Invalid selection."), 1);
  EXPECT_EQ(term->rowText(24), " ╚" + Repeat("═", 76) + "╝ ");
  term->sendKeys(pty_key::kEsc);
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
}

// Centred on a larger terminal; the margin blank in the terminal's own
// colours, while the status rows in light grey on black (background colour
// 7) are sent as those colours, so a light-themed terminal shows them dark.
TEST_F(TarnDeckE2e, ALargerTerminalShowsTheScreenCentred) {
  folder.write("TD/COLOR.CFG", "23,31,112,2,7\r\n");
  auto term = start({"\xffMAIN"}, {}, 100, 30);
  const Offset at{2, 10};
  ASSERT_TRUE(MenuShown(*term, at));
  EXPECT_EQ(term->text(at.top + 4, at.left + 1, 80), " ╔" + Repeat("═", 76) + "╗ ");
  EXPECT_EQ(term->text(at.top + 24, at.left + 1, 80), " ╚" + Repeat("═", 76) + "╝ ");
  EXPECT_TRUE(HighlightOn(*term, 5, false, at));
  const std::pair<int, int> greyCells[] = {{1, 1}, {1, 80}, {3, 40}, {25, 1}, {25, 80}};
  for (auto [row, column] : greyCells) {
    PtyCell cell = term->cell(at.top + row, at.left + column);
    EXPECT_EQ(cell.foreground, kLightGrey) << "screen " << row << "," << column;
    EXPECT_EQ(cell.background, kBlack) << "screen " << row << "," << column;
  }
  auto marginUntouched = [&term](Offset screen) {
    for (int row = 1; row <= 30; ++row)
      for (int column = 1; column <= 100; ++column) {
        bool inside = row > screen.top && row <= screen.top + 25 && column > screen.left && column <= screen.left + 80;
        PtyCell cell = term->cell(row, column);
        if (!inside && (cell.text != " " || cell.background != PtyCell::kDefaultColour ||
                        cell.foreground != PtyCell::kDefaultColour))
          return ::testing::AssertionFailure() << "terminal cell " << row << "," << column << "\n" << term->dump();
      }
    return ::testing::AssertionSuccess();
  };
  EXPECT_TRUE(marginUntouched(at));

  // Growing further moves the screen to the new middle; the menu still answers.
  term->resize(120, 40);
  const Offset moved{7, 20};
  ASSERT_TRUE(MenuShown(*term, moved));
  term->sendKeys(pty_key::kDown);
  EXPECT_TRUE(HighlightOn(*term, 6, false, moved));
  EXPECT_EQ(term->text(moved.top + 24, moved.left + 1, 80), " ╚" + Repeat("═", 76) + "╝ ");
  term->sendKeys(pty_key::kEsc);
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0));
}

// A hang-up is no choice: the run ends with the terminal-gone status, the
// terminal back in the modes it had, and the flag file as it was; also
// when the program was started with SIGHUP ignored.
TEST_F(TarnDeckE2e, AHangUpEndsTheRunWithoutAChoice) {
  enum class Start { kPlain, kIgnoringHangUp };
  enum class Cut { kTerminalClosed, kHangUpSignal };
  const struct {
    const char* what;
    Start start;
    Cut cut;
  } cases[] = {
      {"terminal closed", Start::kPlain, Cut::kTerminalClosed},
      {"terminal closed under nohup", Start::kIgnoringHangUp, Cut::kTerminalClosed},
      {"SIGHUP", Start::kPlain, Cut::kHangUpSignal},
      {"SIGHUP under nohup", Start::kIgnoringHangUp, Cut::kHangUpSignal},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    folder.write("TD/MENUFLAG.TRN", "1,1\r\n");
    auto term = test.start == Start::kPlain ? start() : startIgnoringHangUp();
    ASSERT_TRUE(MenuShown(*term));
    term->sendKeys(pty_key::kDown);
    ASSERT_TRUE(HighlightOn(*term, 6));
    EXPECT_FALSE(term->inLineMode());
    if (test.cut == Cut::kTerminalClosed) {
      term->hangUp();
    } else {
      term->signal(SIGHUP);
    }
    EXPECT_EQ(term->waitForExit(), std::optional<int>(install::kTerminalGoneStatus)) << term->dump();
    if (test.cut == Cut::kHangUpSignal) {
      EXPECT_TRUE(term->inLineMode());
    }
    EXPECT_EQ(folder.list("TD"),
              (std::vector<std::string>{"COLOR.CFG", "MENUFLAG.TRN", "TARNDEC1.TXT", "TARNDECK.CFG", "WOLF3D.FAQ"}));
    EXPECT_EQ(folder.read("TD/MENUFLAG.TRN"), "1,1\r\n");
  }
}

// Started by a parent that died before the program could ask to end with
// it (it has another parent by then): the run ends at once, before any
// menu. Named correctly, the parent lets it run.
TEST_F(TarnDeckE2e, AParentAlreadyGoneEndsTheRunBeforeTheMenu) {
  auto term = start({"\xffMAIN"}, {{"TARNDECK_PARENT_PID", "1"}});
  EXPECT_EQ(term->waitForExit(), std::optional<int>(install::kTerminalGoneStatus)) << term->dump();
  EXPECT_FALSE(term->screenHolds(kTitle)) << term->dump();
  EXPECT_TRUE(term->inLineMode());
  EXPECT_EQ(folder.read("TD/MENUFLAG.TRN"), "1,1\r\n");

  auto named = start({"\xffMAIN"}, {{"TARNDECK_PARENT_PID", std::to_string(getpid())}});
  ASSERT_TRUE(MenuShown(*named));
  named->sendKeys("q");
  EXPECT_EQ(named->waitForExit(), std::optional<int>(0)) << named->dump();
}

// A locale that is not UTF-8 gets the frame in the terminal's alternate
// character set (single lines: it has no double ones) and '?' for a glyph
// it cannot show; not one byte of UTF-8 reaches the terminal.
TEST_F(TarnDeckE2e, ANonUtf8LocaleDrawsTheFrameInTheAlternateSet) {
  folder.write("TD/TARNDECK.CFG",
               UserLine("BAT", kTitle) + UserLine("TD1", "Caf\x82 notes") + UserLine("END", kItemTitles[3]));
  for (const char* locale : {"LANG", "LC_ALL"}) {
    SCOPED_TRACE(locale);
    folder.write("TD/MENUFLAG.TRN", "1,1\r\n");
    std::filesystem::remove(folder.at("TD/MENUFLAG.END"));
    auto term = start({"\xffMAIN"}, {{locale, "C"}});
    ASSERT_TRUE(term->waitFor([&] { return term->rowText(24).find("┘") != std::string::npos; }, "the frame"));
    EXPECT_EQ(term->rowText(4), " ┌" + Repeat("─", 76) + "┐ ");
    EXPECT_EQ(term->rowText(24), " └" + Repeat("─", 76) + "┘ ");
    EXPECT_EQ(term->cell(12, 2).text, "│");
    EXPECT_EQ(term->text(5, 4, 10), "Caf? notes");
    EXPECT_EQ(term->trimmedRow(1), std::string(31, ' ') + kTitle);
    EXPECT_NE(term->rawOutput().find("\x1b(0"), std::string::npos) << "the alternate set is chosen";
    for (unsigned char byte : term->rawOutput()) ASSERT_LT(byte, 0x80) << "a byte of UTF-8 on the terminal";
    term->sendKeys("q");
    EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
  }
}

// Without a terminal to draw on, both programs say so in one line on
// standard error and end with 1 before touching the program folder; not
// one escape code goes to the terminal, nor into the file standing in for
// it.
TEST_F(TarnDeckE2e, NoTerminalOrADumbOneIsRefusedInOneLine) {
  const std::string output = folder.at("output.txt");
  const struct {
    const char* what;
    const char* redirection;  // of the program's standard input or output
    const char* term;
    const char* complaint;
  } cases[] = {
      {"input from /dev/null", "</dev/null", "xterm-256color", "needs a terminal, and standard input is not one"},
      {"output into a file", ">\"$OUT\"", "xterm-256color", "needs a terminal, and standard output is not one"},
      {"TERM=dumb", "", "dumb", "needs a terminal that can place its cursor, and TERM=dumb cannot"},
  };
  const auto before = folder.list("TD");
  for (const std::string program : {"tarndeck", "tarn"}) {
    for (const auto& test : cases) {
      SCOPED_TRACE(program + ", " + test.what);
      folder.write("output.txt", "");
      PtyOptions options = optionsFor({}, {{"TERM", test.term}, {"OUT", output}});
      options.argv = {"/bin/sh", "-c", std::string("exec \"$0\" \"$@\" ") + test.redirection, BuiltProgram(program)};
      if (program == "tarndeck") options.argv.push_back("\xffMAIN");
      PtyTerminal term(options);
      EXPECT_EQ(term.waitForExit(), std::optional<int>(1)) << term.dump();
      term.settle();
      EXPECT_EQ(term.trimmedRow(1), program + ": " + test.complaint) << term.dump();
      EXPECT_EQ(term.trimmedRow(2), "") << term.dump();
      EXPECT_EQ(term.rawOutput().find('\x1b'), std::string::npos) << "escape codes on the terminal";
      EXPECT_EQ(folder.read("output.txt"), "");
      EXPECT_EQ(folder.list("TD"), before);
      EXPECT_EQ(folder.read("TD/MENUFLAG.TRN"), "1,1\r\n");
    }
  }
}

// The modes the program holds on the terminal, as the terminal keeps them:
// the keyboard protocol's stack for each screen, and the mouse reports.
struct HeldModes {
  std::vector<int> alternateStack;
  std::vector<int> normalStack;
  bool mouse = false;
  bool operator==(const HeldModes&) const = default;
};

HeldModes HeldBy(const PtyTerminal& term) {
  return {term.keyboardModes(true), term.keyboardModes(false), term.mouseReports() != 0};
}

std::ostream& operator<<(std::ostream& out, const HeldModes& modes) {
  auto list = [&out](const std::vector<int>& stack) {
    out << "[";
    for (int flags : stack) out << " " << flags;
    out << " ]";
  };
  out << "alternate ";
  list(modes.alternateStack);
  out << " normal ";
  list(modes.normalStack);
  return out << (modes.mouse ? " mouse on" : " mouse off");
}

const HeldModes kNothingHeld{};
const HeldModes kProtocolAndMouse{{1}, {}, true};

// A terminal that speaks the keyboard protocol: the disambiguate mode is
// pushed while the menus show and popped for every command and at the end;
// Esc reported as a key acts at once.
TEST_F(TarnDeckE2e, AKeyboardProtocolTerminalIsSwitchedForTheMenusAndBackAroundCommands) {
  PtyOptions options = optionsFor({"\xffMAIN"}, {});
  options.keyboardProtocol = true;
  PtyTerminal term(options);
  ASSERT_TRUE(MenuShown(term));
  // The modes are switched once the first screen is out, the answer read.
  EXPECT_TRUE(term.waitFor([&] { return HeldBy(term) == kProtocolAndMouse; }, "the protocol pushed"));
  EXPECT_EQ(term.findRow("[?"), 0) << "an answer reached the screen\n" << term.dump();
  EXPECT_TRUE(HighlightOn(term, 5));

  term.sendKeys("s");
  ASSERT_TRUE(term.waitForText("SHELL IN "));
  EXPECT_EQ(HeldBy(term), kNothingHeld);
  EXPECT_TRUE(term.inLineMode());
  term.sendKeys(pty_key::kEnter);
  ASSERT_TRUE(MenuShown(term));
  EXPECT_TRUE(term.waitFor([&] { return HeldBy(term) == kProtocolAndMouse; }, "the protocol pushed again"));

  // Reported keys: Down moves the mark, and Esc (which as a lone ESC would
  // wait for silence, and in the legacy decoding is no key at all) leaves.
  term.sendKeys(pty_key::kReportedCtrlDown);
  EXPECT_TRUE(HighlightOn(term, 6));
  term.sendKeys(pty_key::kReportedEsc);
  EXPECT_EQ(term.waitForExit(), std::optional<int>(0)) << term.dump();
  EXPECT_EQ(HeldBy(term), kNothingHeld);
  EXPECT_FALSE(term.alternateScreen());
  EXPECT_TRUE(term.cursorVisible());
}

// A program slow to reach its first screen (every file it opens at start
// taking 60 ms, as on a loaded machine; only those calls stop under the
// tracer, so the rest runs at full speed) still hears a terminal that
// answers only once the menu shows: the wait for the answer counts from the
// first screen, not from the question, which went out long before.
TEST_F(TarnDeckE2e, AProgramSlowToItsFirstScreenStillHearsTheAnswer) {
  if (!CanInjectFaults()) GTEST_SKIP() << "strace cannot trace here";
  PtyOptions options = optionsFor({"\xffMAIN"}, {});
  options.argv = UnderStrace(
      {"-f", "--seccomp-bpf", "-qq", "-o", "/dev/null", "-e", "trace=openat", "-e", "inject=openat:delay_exit=60000"},
      options.argv);
  options.keyboardProtocol = true;
  options.answersOnceShown = kItemTitles.back();
  PtyTerminal term(options);
  ASSERT_TRUE(MenuShown(term));
  ASSERT_TRUE(term.waitFor([&] { return HeldBy(term) == kProtocolAndMouse; }, "the protocol pushed"));
  term.sendKeys("\x1b[27u");
  EXPECT_EQ(term.waitForExit(), std::optional<int>(0)) << term.dump();
}

// The first screen does not wait for the terminal's answer: a terminal that
// answers only once it shows the menu (as one far away answers late) still
// has its answer heard and the protocol switched on. A program that waited
// for the answer before drawing would give up on it at the limit.
TEST_F(TarnDeckE2e, TheFirstScreenIsDrawnBeforeTheTerminalAnswers) {
  PtyOptions options = optionsFor({"\xffMAIN"}, {});
  options.keyboardProtocol = true;
  options.answersOnceShown = kItemTitles.back();
  PtyTerminal term(options);
  ASSERT_TRUE(MenuShown(term));
  ASSERT_TRUE(term.waitFor([&] { return HeldBy(term) == kProtocolAndMouse; }, "the protocol pushed"));
  term.sendKeys(pty_key::kReportedEsc);
  EXPECT_EQ(term.waitForExit(), std::optional<int>(0)) << term.dump();
}

// A terminal that does not know the protocol is asked once and left as it
// was: its keys read as ever.
TEST_F(TarnDeckE2e, ATerminalWithoutTheKeyboardProtocolIsLeftAsItWas) {
  auto term = start();
  ASSERT_TRUE(MenuShown(*term));
  term->sendKeys(pty_key::kDown);
  EXPECT_TRUE(HighlightOn(*term, 6));
  EXPECT_NE(term->rawOutput().find("\x1b[?u\x1b[c"), std::string::npos);
  EXPECT_EQ(term->rawOutput().find("\x1b[>1u"), std::string::npos);
  EXPECT_EQ(term->rawOutput().find("\x1b[<u"), std::string::npos);
  EXPECT_NE(term->mouseReports(), 0);
  term->sendKeys(pty_key::kEsc);
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
  EXPECT_EQ(term->mouseReports(), 0);
}

TEST_F(TarnDeckE2e, TarndeckMouseZeroLeavesMouseReportsOff) {
  PtyOptions options = optionsFor({"\xffMAIN"}, {{"TARNDECK_MOUSE", "0"}});
  options.keyboardProtocol = true;
  PtyTerminal term(options);
  ASSERT_TRUE(MenuShown(term));
  EXPECT_EQ(HeldBy(term), (HeldModes{{1}, {}, false}));
  EXPECT_EQ(term.rawOutput().find("\x1b[?1000h"), std::string::npos);
  term.sendKeys("q");
  EXPECT_EQ(term.waitForExit(), std::optional<int>(0)) << term.dump();
}

// A signal that ends the program gives the held modes back too.
TEST_F(TarnDeckE2e, ASignalThatEndsTheProgramPopsTheModes) {
  PtyOptions options = optionsFor({"\xffMAIN"}, {});
  options.keyboardProtocol = true;
  PtyTerminal term(options);
  ASSERT_TRUE(MenuShown(term));
  ASSERT_EQ(HeldBy(term), kProtocolAndMouse);
  term.signal(SIGTERM);
  EXPECT_EQ(term.waitForExit(), std::optional<int>(128 + SIGTERM));
  EXPECT_EQ(HeldBy(term), kNothingHeld);
  EXPECT_TRUE(term.inLineMode());
}

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

// Ctrl-Z stops the program as a shell job, with the terminal as it was
// before the program; continued, it draws its screen again and goes on.
TEST_F(TarnDeckE2e, ControlZStopsTheJobWithTheTerminalGivenBack) {
  for (const bool protocol : {false, true}) {
    SCOPED_TRACE(protocol ? "keyboard protocol" : "legacy keys");
    folder.write("TD/MENUFLAG.TRN", "1,1\r\n");
    std::filesystem::remove(folder.at("TD/MENUFLAG.END"));
    PtyOptions options = optionsFor({"\xffMAIN"}, {});
    options.keyboardProtocol = protocol;
    options.asJob = true;
    PtyTerminal term(options);
    ASSERT_TRUE(MenuShown(term));
    term.sendKeys(pty_key::kDown);
    ASSERT_TRUE(HighlightOn(term, 6));
    const pid_t job = term.jobPid();
    ASSERT_GT(job, 0);

    term.sendKeys(protocol ? pty_key::kReportedCtrlZ : pty_key::kCtrlZ);
    ASSERT_TRUE(term.waitFor([job] { return PtyTerminal::processState(job) == 'T'; }, "the job stopped"));
    EXPECT_TRUE(SameModes(term.modes().value_or(termios{}), term.initialModes()));
    EXPECT_EQ(HeldBy(term), kNothingHeld);
    EXPECT_FALSE(term.alternateScreen());
    EXPECT_TRUE(term.cursorVisible());
    EXPECT_FALSE(term.screenHolds(kTitle)) << term.dump();

    kill(-job, SIGCONT);
    ASSERT_TRUE(MenuShown(term));
    EXPECT_TRUE(HighlightOn(term, 6));  // the screen as it was, nothing of the 26 read as a key
    EXPECT_EQ(HeldBy(term), protocol ? kProtocolAndMouse : (HeldModes{{}, {}, true}));
    EXPECT_FALSE(term.inLineMode());
    term.sendKeys(pty_key::kDown);
    EXPECT_TRUE(HighlightOn(term, 7));
    term.sendKeys("q");
    EXPECT_EQ(term.waitForExit(), std::optional<int>(0)) << term.dump();
  }
}

// A vt100's F10 is ESC O x, as its terminal description says: it leaves
// the main menu as F10 does.
TEST_F(TarnDeckE2e, OnAVt100ItsOwnFunctionKeysAreRead) {
  auto term = start({"\xffMAIN"}, {{"TERM", "vt100"}});
  ASSERT_TRUE(MenuShown(*term));
  term->sendKeys(pty_key::kVt100F10);
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
  EXPECT_EQ(folder.read("TD/MENUFLAG.END"), "1,1\r\n");
}

class MonochromeTerminal : public TarnDeckE2e,
                           public ::testing::WithParamInterface<std::pair<std::string, std::string>> {};

TEST_P(MonochromeTerminal, HighlightIsReverseVideo) {
  auto term = start({"\xffMAIN"}, {GetParam()});
  ASSERT_TRUE(MenuShown(*term));
  EXPECT_TRUE(HighlightOn(*term, 5, true));
  EXPECT_TRUE(term->cell(5, 77).reverse);
  EXPECT_FALSE(term->cell(5, 78).reverse);
  term->sendKeys(pty_key::kDown);
  EXPECT_TRUE(HighlightOn(*term, 6, true));
  term->sendKeys(pty_key::kEsc);
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0));
}

INSTANTIATE_TEST_SUITE_P(E2e, MonochromeTerminal,
                         ::testing::Values(std::make_pair("TERM", "vt100"), std::make_pair("NO_COLOR", "1")),
                         [](const auto& info) { return info.param.first == "TERM" ? "Vt100" : "NoColor"; });

}  // namespace
}  // namespace td::test
