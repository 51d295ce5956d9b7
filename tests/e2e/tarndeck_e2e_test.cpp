// The real tarndeck in a pseudo-terminal: what a user sees of the main menu
// on an xterm and a monochrome terminal, the keys that leave it, and the
// programs it hands the terminal to (text browser, shell).
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "e2e/pty_terminal.h"
#include "install/hand_off.h"
#include "install/menu_columns.h"
#include "platform/terminal/terminal_display.h"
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
  static ::testing::AssertionResult MenuShown(PtyTerminal& term) {
    return term.waitFor(
        [&term] {
          if (term.rowText(1).find(kTitle) == std::string::npos) return false;
          if (term.rowText(24).find("╝") == std::string::npos) return false;
          for (std::size_t i = 0; i < kItemTitles.size(); ++i)
            if (term.rowText(5 + static_cast<int>(i)).find(kItemTitles[i]) == std::string::npos) return false;
          return true;
        },
        "the main menu");
  }

  static ::testing::AssertionResult HighlightOn(PtyTerminal& term, int row, bool reverseVideo = false) {
    auto lit = [&term, reverseVideo](int r) {
      PtyCell cell = term.cell(r, 4);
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
    EXPECT_EQ(term->text(5 + static_cast<int>(i), 4, 74), kItemTitles[i] + std::string(74 - kItemTitles[i].size(), ' '));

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

  term->sendKeys("\x1b[B");
  EXPECT_TRUE(HighlightOn(*term, 6));
  EXPECT_EQ(term->cell(5, 4).background, kBlue);
}

TEST_F(TarnDeckE2e, UnknownKeyShowsTheInvalidSelectionPrompt) {
  auto term = start();
  ASSERT_TRUE(MenuShown(*term));
  term->sendKeys("x");
  const std::string prompt = std::string(16, ' ') + "Invalid selection.  Hit F1, then F2 for quick help.";
  EXPECT_TRUE(term->waitForRow(1, [&](const std::string& row) { return row.rfind(prompt, 0) == 0; },
                               "holding the invalid-selection prompt at column 17"));
  EXPECT_EQ(term->trimmedRow(1), prompt);
  EXPECT_EQ(term->trimmedRow(2), "");
  EXPECT_TRUE(HighlightOn(*term, 5));
}

TEST_F(TarnDeckE2e, DocumentItemRunsTheBrowserAndComesBackToTheMenu) {
  auto term = start();
  ASSERT_TRUE(MenuShown(*term));
  term->sendKeys("\x1b[B");
  ASSERT_TRUE(HighlightOn(*term, 6));
  term->sendKeys("\r");
  ASSERT_TRUE(term->waitForText("BROWSING[WOLF3D.FAQ /S]"));

  term->sendKeys("\r");
  ASSERT_TRUE(MenuShown(*term));
  EXPECT_TRUE(HighlightOn(*term, 6));
  EXPECT_FALSE(term->screenHolds("BROWSING"));

  term->sendKeys("\x1b");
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
  EXPECT_EQ(term->trimmedRow(1), "Type EXIT to return to TarnDeck.") << term->dump();
  EXPECT_EQ(term->trimmedRow(2), shellLine);

  term->sendKeys("\r");
  ASSERT_TRUE(MenuShown(*term));
  EXPECT_TRUE(HighlightOn(*term, 5));
  term->sendKeys("q");
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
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
    const char* keys;
    const char* shown;
    int foreground, background;
    bool writtenOver;  // rows of blanks sent (the pseudo-terminal fills with the colours either way)
  } cases[] = {
      {"shell", "xterm-256color", "s", "SHELL IN ", kLightGrey, kBlue, false},
      {"shell, no back colour erase", "screen", "s", "SHELL IN ", kLightGrey, kBlue, true},
      {"browser", "xterm-256color", "\x1b[B\r", "BROWSING[", PtyCell::kDefaultColour, PtyCell::kDefaultColour,
       false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    auto term = start({"\xffMAIN"}, {{"TERM", test.term}}, 100, 30);
    ASSERT_TRUE(MenuShown(*term));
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
    term->sendKeys("\r");
    ASSERT_TRUE(MenuShown(*term));
    EXPECT_NE(term->cell(30, 100).background, kBlue);
    EXPECT_EQ(term->cell(7, 4).background, kBlue);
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
    const char* keys;
    const char* shown;
    const char* script;
    int litRow;
  } cases[] = {
      {"shell", "s", "SHELL IN ", "fakeshell", 5},
      {"browser", "\x1b[B\r", "BROWSING[", "showdoc", 6},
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
    term->sendKeys("\x03");
    // The command ends at once and the menu is drawn over its last line.
    ASSERT_TRUE(MenuShown(*term));
    EXPECT_NE(term->rawOutput().find(folder.at("tools/") + test.script + " GOT CTRL-C"), std::string::npos);
    EXPECT_TRUE(HighlightOn(*term, test.litRow));
    term->sendKeys("\x03");
    EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
  }
}

TEST_F(TarnDeckE2e, EveryLeaveKeyEndsWithTheFlagFileRenamedAndWritten) {
  const std::pair<const char*, const char*> keys[] = {
      {"\x1b", "Esc"}, {"q", "q"}, {"Q", "Q"}, {"\x1b[21~", "F10"}, {"\x03", "Ctrl-C"}};
  for (const auto& [bytes, name] : keys) {
    SCOPED_TRACE(name);
    folder.write("TD/MENUFLAG.TRN", "1,1\r\n");
    std::filesystem::remove(folder.at("TD/MENUFLAG.END"));
    auto term = start();
    ASSERT_TRUE(MenuShown(*term));
    // The mark moves, but the flag file keeps the item last chosen.
    term->sendKeys("\x1b[B");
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
  ASSERT_TRUE(term->waitFor([&] { return term->rowText(1).find(message) != std::string::npos; },
                            "the too-small message"));
  EXPECT_FALSE(term->screenHolds(kTitle));

  term->resize(80, 25);
  ASSERT_TRUE(MenuShown(*term));
  EXPECT_TRUE(HighlightOn(*term, 5));
  EXPECT_FALSE(term->screenHolds(message));
  term->sendKeys("\x1b");
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0));
}

TEST_F(TarnDeckE2e, LargerTerminalShowsTheScreenInItsTopLeftCorner) {
  auto term = start({"\xffMAIN"}, {}, 100, 30);
  ASSERT_TRUE(MenuShown(*term));
  EXPECT_EQ(term->text(4, 1, 80), " ╔" + Repeat("═", 76) + "╗ ");
  EXPECT_EQ(term->text(24, 1, 80), " ╚" + Repeat("═", 76) + "╝ ");
  auto outsideBlank = [&term] {
    for (int row = 1; row <= 30; ++row)
      if (term->text(row, 81, 20) != std::string(20, ' ')) return false;
    for (int row = 26; row <= 30; ++row)
      if (term->trimmedRow(row) != "") return false;
    return true;
  };
  EXPECT_TRUE(outsideBlank()) << term->dump();

  // Growing further redraws in place; the menu still answers.
  term->resize(120, 40);
  term->sendKeys("\x1b[B");
  EXPECT_TRUE(HighlightOn(*term, 6));
  EXPECT_TRUE(MenuShown(*term));
  term->sendKeys("\x1b");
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
    term->sendKeys("\x1b[B");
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
    EXPECT_EQ(folder.list("TD"), (std::vector<std::string>{"COLOR.CFG", "MENUFLAG.TRN", "TARNDEC1.TXT",
                                                            "TARNDECK.CFG", "WOLF3D.FAQ"}));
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

class MonochromeTerminal : public TarnDeckE2e,
                           public ::testing::WithParamInterface<std::pair<std::string, std::string>> {};

TEST_P(MonochromeTerminal, HighlightIsReverseVideo) {
  auto term = start({"\xffMAIN"}, {GetParam()});
  ASSERT_TRUE(MenuShown(*term));
  EXPECT_TRUE(HighlightOn(*term, 5, true));
  EXPECT_TRUE(term->cell(5, 77).reverse);
  EXPECT_FALSE(term->cell(5, 78).reverse);
  term->sendKeys("\x1b[B");
  EXPECT_TRUE(HighlightOn(*term, 6, true));
  term->sendKeys("\x1b");
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0));
}

INSTANTIATE_TEST_SUITE_P(E2e, MonochromeTerminal,
                         ::testing::Values(std::make_pair("TERM", "vt100"), std::make_pair("NO_COLOR", "1")),
                         [](const auto& info) { return info.param.first == "TERM" ? "Vt100" : "NoColor"; });

}  // namespace
}  // namespace td::test
