// The colour editor with the real binaries: from the demo's main menu to
// the menu colour's choice screen, a new colour seen at once, saved, and
// the main menu drawn in it, now and after a new start of tarn.
#include <memory>

#include "e2e/pty_keys.h"
#include "e2e/pty_terminal.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

// The demo's menu colour 31 is white on blue; 50 is green on cyan. The
// terminal shows BIOS blue (1) and cyan (3) as ANSI blue (4) and cyan (6).
constexpr int kAnsiBlue = 4;
constexpr int kAnsiCyan = 6;

class ColourEditorE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto maker = start({BuiltProgram("tarn"), "--make-demo", folder.at("demo")});
    ASSERT_EQ(maker->waitForExit(), std::optional<int>(0)) << maker->dump();
  }
  std::unique_ptr<PtyTerminal> start(const std::vector<std::string>& argv,
                                     std::vector<std::pair<std::string, std::string>> environment = {}) const {
    PtyOptions options;
    options.argv = argv;
    options.environment = std::move(environment);
    options.workingDirectory = folder.path();
    options.unset = {"NO_COLOR", "TARNDECK_DRIVES", "TARNDECK_HOME", "TARNDECK_PROGRAM", "TARNDECK_SHELL"};
    return std::make_unique<PtyTerminal>(options);
  }
  std::unique_ptr<PtyTerminal> startTarn(std::vector<std::pair<std::string, std::string>> environment = {}) const {
    return start({BuiltProgram("tarn"), folder.at("demo/TARNDECK")}, std::move(environment));
  }

  // The main menu is up, its entries (row 6 unlit) in `background`.
  static ::testing::AssertionResult MainMenuIn(PtyTerminal& term, int background) {
    return term.waitFor(
        [&] {
          return term.rowText(1).find("TarnDeck demo shelf") != std::string::npos &&
                 term.rowText(24).find("╝") != std::string::npos && term.cell(6, 4).background == background;
        },
        "the main menu with its entries in colour " + std::to_string(background));
  }
  void press(PtyTerminal& term, const std::string& keys, const std::string& text) {
    term.sendKeys(keys);
    ASSERT_TRUE(term.waitForText(text)) << term.dump();
  }

  TempFolder folder;
};

TEST_F(ColourEditorE2e, ANewMenuColourIsSeenAtOnceSavedAndKept) {
  auto term = startTarn();
  ASSERT_TRUE(MainMenuIn(*term, kAnsiBlue)) << term->dump();
  ASSERT_TRUE(MoveToEntry(*term, "Edit menus and colours"));
  press(*term, pty_key::kEnter, "TarnDeck Editor");
  press(*term, pty_key::kEnter, "Color Editor");
  press(*term, pty_key::kEnter, "Menu color 31");

  // One column right is Color 50: the list is drawn in it at once.
  term->sendKeys(pty_key::kRight);
  press(*term, pty_key::kEnter, "Menu color 50");
  ASSERT_TRUE(term->waitFor([&] { return term->cell(5, 4).background == kAnsiCyan; }, "the list in colour 50"))
      << term->dump();

  press(*term, pty_key::kEsc, "Save current settings");
  ASSERT_TRUE(term->waitFor([&] { return term->cell(6, 4).background == kAnsiCyan; }, "the editor in colour 50"));
  ASSERT_TRUE(MoveToEntry(*term, "Save current settings"));
  press(*term, pty_key::kEnter, "Settings saved in COLOR.CFG");
  EXPECT_EQ(folder.read("demo/TARNDECK/COLOR.CFG"), "50,27,112,2,23\r\n");

  press(*term, pty_key::kEsc, "TarnDeck Editor");
  term->sendKeys(pty_key::kEsc);
  ASSERT_TRUE(MainMenuIn(*term, kAnsiCyan)) << term->dump();
  term->sendKeys(pty_key::kEsc);
  ASSERT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();

  auto again = startTarn();
  ASSERT_TRUE(MainMenuIn(*again, kAnsiCyan)) << again->dump();
  again->sendKeys(pty_key::kEsc);
  EXPECT_EQ(again->waitForExit(), std::optional<int>(0));
}

// Without colours (NO_COLOR, or a terminal such as vt100) a colour shows only
// as plain or reverse video: the choice screen still works, its highlight
// in reverse video over a plain body, and the chosen value reads on row 3.
// On 8 colours bright foregrounds become bold.
TEST_F(ColourEditorE2e, WithoutColoursTheChoiceIsReadOnRowThree) {
  for (const auto& environment : std::vector<std::vector<std::pair<std::string, std::string>>>{
           {{"NO_COLOR", "1"}}, {{"TERM", "vt100"}}, {{"TERM", "xterm"}}}) {
    SCOPED_TRACE(environment[0].first + "=" + environment[0].second);
    auto term = startTarn(environment);
    ASSERT_TRUE(term->waitForText("TarnDeck demo shelf")) << term->dump();
    ASSERT_TRUE(MoveToEntry(*term, "Edit menus and colours"));
    press(*term, pty_key::kEnter, "TarnDeck Editor");
    press(*term, pty_key::kEnter, "Color Editor");
    press(*term, pty_key::kEnter, "Menu color 31");
    // One column left is Color 12, bright red on black: a plain body, and
    // the highlight shows on it in reverse video.
    term->sendKeys(pty_key::kLeft);
    press(*term, pty_key::kEnter, "Menu color 12");
    if (environment[0].second != "xterm") {
      ASSERT_TRUE(term->waitFor([&] { return term->cell(16, 4).reverse && !term->cell(16, 15).reverse; },
                                "the highlight on Color 12 in reverse video"))
          << term->dump();
    }
    term->sendKeys(PressedTimes(pty_key::kEsc, 3));
    ASSERT_TRUE(term->waitForText("TarnDeck demo shelf")) << term->dump();
    term->sendKeys(pty_key::kEsc);
    EXPECT_EQ(term->waitForExit(), std::optional<int>(0));
    EXPECT_EQ(folder.read("demo/TARNDECK/COLOR.CFG"), "31,27,112,2,23\r\n");
  }
}

}  // namespace
}  // namespace td::test
