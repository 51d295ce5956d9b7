/*
 * Checks how console calls land in the cells of a screen. Each test builds a TextScreen and a
 * TextConsole on top of it, moves and prints through the console, then reads the result back from
 * the screen or from the console's cursor. Rows and columns count from 1, up to row 25 and column
 * 80. Colour and cursor position stay set in the console between calls, so the order of calls
 * within a test matters.
 */
#include "platform/terminal/text_console.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace td {
namespace {

TEST(TextConsole, PrintWrapsToTheNextRowAndNewLineFollows) {
  TextScreen screen;
  TextConsole console(screen);
  console.setColourNumber(0x1e);
  console.locate(1, 1);
  console.printLine(std::string(80, 'a'));  // exactly one row: the cursor goes to row 2
  EXPECT_EQ(console.row(), 2);
  // Starting on row 2, 80 characters fill that row and one goes to row 3; the line end then moves
  // the cursor to row 4.
  console.printLine(std::string(81, 'b'));  // the 81st character lands on row 3, column 1
  EXPECT_EQ(screen.at(3, 1).character, 'b');
  EXPECT_EQ(screen.at(3, 2).character, ' ');
  EXPECT_EQ(screen.at(3, 1).attribute, 0x1e);
  EXPECT_EQ(console.row(), 4);
}

// A screen counts as cleared while every cell is a blank of one attribute:
// what the hand-over to a command and the end of a run go by.
TEST(TextConsole, AScreenIsClearedInOneColourUntilAnythingElseIsOnIt) {
  const struct {
    const char* what;
    std::function<void(TextConsole&, TextScreen&)> draw;
    std::optional<std::uint8_t> clearedIn;
  } cases[] = {
      {"a new screen", [](TextConsole&, TextScreen&) {}, 0x07},
      {"cleared in the menu colour",
       [](TextConsole& console, TextScreen&) {
         console.setColourNumber(0x1f);
         console.clearScreen();
       },
       0x1f},
      {"cleared, then a word printed",
       [](TextConsole& console, TextScreen&) {
         console.setColourNumber(0x1f);
         console.clearScreen();
         console.print("x");
       },
       std::nullopt},
      {"blanks of two colours",
       [](TextConsole& console, TextScreen& screen) {
         console.setColourNumber(0x17);
         console.clearScreen();
         // Only the last cell differs, so a check that stops short of the bottom right corner
         // would fail here.
         screen.putAttribute(25, 80, 0x70);
       },
       std::nullopt},
      {"cleared, then blanks printed in the same colour",
       [](TextConsole& console, TextScreen&) {
         console.setColourNumber(0x17);
         console.clearScreen();
         console.locate(12, 1);
         console.print("   ");
       },
       0x17},
      {"the same character everywhere, not a blank",
       [](TextConsole&, TextScreen& screen) {
         for (int row = 1; row <= TextScreen::kRows; ++row)
           for (int column = 1; column <= TextScreen::kColumns; ++column) screen.putCharacter(row, column, 0xB0);
       },
       std::nullopt},
  };
  // A fresh screen for each case keeps one drawing from colouring the next.
  for (const auto& test : cases) {
    TextScreen screen;
    TextConsole console(screen);
    test.draw(console, screen);
    EXPECT_EQ(screen.clearedIn(), test.clearedIn) << test.what;
  }
}

TEST(TextConsole, ZonesAndIntegerItems) {
  TextScreen screen;
  TextConsole console(screen);
  const struct {
    int column;
    // Zones are 14 columns wide and start at 1, 15, 29, 43, 57 and 71; from 34, inside the zone 29
    // to 42, the next start is 43.
    int nextZone;
  } zones[] = {{1, 15}, {14, 15}, {15, 29}, {34, 43}, {70, 71}};
  for (const auto& z : zones) {
    console.locate(1, z.column);
    console.nextZone();
    EXPECT_EQ(console.column(), z.nextZone) << z.column;
  }
  console.locate(2, 1);
  console.printInteger(5);
  console.printInteger(-12);
  console.printInteger(0);
  // A number takes a sign place (blank unless negative), its digits and a trailing blank: 3 + 4 +
  // 3 = 10 columns.
  EXPECT_EQ(screen.rowText(2, 1, 10), " 5 -12  0 ");
  // An item that does not fit on the rest of the row starts on the next one.
  console.locate(3, 77);
  // The item needs 7 columns, but 77 to 80 leave 4, so it moves whole instead of being split.
  console.printInteger(12345);
  EXPECT_EQ(screen.rowText(4, 1, 7), " 12345 ");
  EXPECT_EQ(screen.rowText(3, 77, 80), "    ");
}

TEST(TextConsole, ScrollsAtTheBottomAndClearsInTheCurrentColour) {
  TextScreen screen;
  TextConsole console(screen);
  console.setColours(7, 1);
  console.clearScreen();
  // Background 1 is the high nibble and foreground 7 the low one, giving 0x17.
  EXPECT_EQ(screen.at(25, 80), (Cell{' ', 0x17}));
  console.locate(1, 1);
  console.print("top");
  console.locate(25, 1);
  // The line end on row 25 scrolls everything up one row, which pushes "top" off the screen.
  console.printLine("bottom");
  EXPECT_EQ(screen.rowText(24, 1, 6), "bottom");
  EXPECT_EQ(screen.rowText(1, 1, 3), "   ");
}

}  // namespace
}  // namespace td
