// The console of the menu program's commands: when a command takes the
// terminal, a screen the program has just cleared is carried over as the
// terminal cleared in its colour; any other screen is not.
#include "platform/interpreter/screen_hand_off.h"

#include <gtest/gtest.h>

#include "platform/interpreter/interpreter_fixture.h"
#include "platform/terminal/text_console.h"

namespace td::interpreter_test {
namespace {

struct HandOff {
  HeadlessDisplay display;
  ScriptedConsole terminal;
  ScreenHandOffConsole console{display, terminal};
  TextScreen screen;
  TextConsole cells{screen};
};

TEST(ScreenHandOff, ACommandOnAClearedScreenFindsTheTerminalClearedInItsColour) {
  const struct {
    const char* what;
    std::function<void(HandOff&)> prepare;
    std::vector<int> clearedIn;
  } cases[] = {
      {"cleared in the menu colour",
       [](HandOff& h) {
         h.cells.setColourNumber(0x1f);
         h.cells.clearScreen();
       },
       {0x1f}},
      {"the menu on the screen (the browser)",
       [](HandOff& h) {
         h.cells.clearScreen();
         h.cells.print("Wolfenstein 3-D");
       },
       {}},
      {"no screen to look at",
       [](HandOff& h) {
         h.cells.clearScreen();
         h.console.setScreen(nullptr);
       },
       {}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    HandOff h;
    h.console.setScreen(&h.screen);
    test.prepare(h);
    h.console.write("Type EXIT\r\n");
    h.console.beforeProgram();
    h.console.afterProgram();
    EXPECT_EQ(h.display.suspends, 1);
    EXPECT_EQ(h.display.clearedIn, test.clearedIn);
    // The terminal is handed over once per command line.
    h.console.write("more\r\n");
    EXPECT_EQ(h.display.clearedIn, test.clearedIn);
    h.console.finish();
    EXPECT_EQ(h.display.resumes, 1);
  }
}

// A command line that never uses the terminal (a drive change) leaves it
// with the menus, cleared screen or not.
TEST(ScreenHandOff, ACommandLineThatDoesNotUseTheTerminalKeepsIt) {
  HandOff h;
  h.console.setScreen(&h.screen);
  h.cells.clearScreen();
  h.console.finish();
  EXPECT_EQ(h.display.suspends, 0);
  EXPECT_TRUE(h.display.clearedIn.empty());
  EXPECT_EQ(h.display.resumes, 0);
}

}  // namespace
}  // namespace td::interpreter_test
