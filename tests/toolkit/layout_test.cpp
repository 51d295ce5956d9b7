/*
 * Draws titles, centred text, the menu frame and the status prompts on a headless screen and
 * compares single cells, both characters and colours. The fixture starts each test with a blank
 * screen in attribute 7 and a fixed colour set, so a cell that was drawn on can be told from one
 * left alone. Many checks are about the edges of what is drawn, since neighbouring cells have to
 * keep their content.
 */
#include "toolkit/layout.h"

#include <gtest/gtest.h>

#include "support/headless_program.h"

namespace td::test {
namespace {

struct LayoutTest : ::testing::Test {
  HeadlessProgram program;
  // The screen part of a run, which is all the layout draws with.
  td::RunScreen layout{program.machine};
  LayoutTest() {
    // The tests expect these numbers again as attributes: 23 inside the frame, 31 on its border
    // and 0x1e on titles and prompts.
    layout.colours = ColourSet{23, 31, 112, 1, 0x1e};
    layout.console().setColours(7, 0);
    layout.console().clearScreen();
  }
  TextScreen& screen() { return program.machine.screen; }
};

// The pad is half of the free columns, and a half goes to the even neighbour: 23 characters leave
// 57, and 28.5 becomes 28, while 13 leave 67, and 33.5 becomes 34. Blanks at the end are cut
// before counting but those in front count, so "  lead   " is 6 long and gets 37.
TEST_F(LayoutTest, TitleIsCentredWithHalvesRoundedToEven) {
  struct Case {
    std::string text;
    int pad;
  } cases[] = {{std::string(74, 'T'), 3},
               {"Subscript out of range.", 28},
               {"File not found", 33},
               {"Thirteen char", 34},
               {"  lead   ", 37}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    layout.console().setColours(7, 0);
    layout.console().clearScreen();
    ShowTitle(layout, c.text);
    std::string trimmed = RightTrimmed(c.text);
    EXPECT_EQ(program.row(1).substr(0, c.pad + trimmed.size()), std::string(c.pad, ' ') + trimmed);
    // The pad is written on both sides of the text. For 13 characters that makes 34 + 13 + 34 =
    // 81, one more than the row holds; for 23 it makes 79, and column 80 stays as it was.
    int length = c.pad * 2 + static_cast<int>(trimmed.size());
    for (int col = 1; col <= std::min(length, 80); ++col) EXPECT_EQ(program.attributeAt(1, col), 0x1e);
    // 81 characters: the last blank lands on row 2, column 1.
    EXPECT_EQ(program.attributeAt(2, 1), length == 81 ? 0x1e : 7);
  }
}

TEST_F(LayoutTest, CentredRowTextSitsWhereATitleWouldAndLeavesTheRestOfTheRow) {
  struct Case {
    std::string text;
    int column;  // first column of the text
  } cases[] = {{"Subscript out of range.", 29},
               {"5000 lines past the end of the table in TARNDECK.CFG were ignored.", 8},
               {"x  ", 41},
               {std::string(80, 'w'), 1},
               {std::string(90, 'v'), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    layout.console().setColours(7, 0);
    layout.console().clearScreen();
    // Fills the row with a mark in another colour, so that any cell touched outside the text shows
    // up.
    for (int col = 1; col <= 80; ++col) screen().put(2, col, Cell{'#', 0x42});
    ShowCentred(layout, 2, c.text);
    // Text wider than the screen is cut at 80 columns; the 90 character case must not run on into
    // row 3.
    const std::string shown = RightTrimmed(c.text).substr(0, 80);
    // For the 23 characters starting in column 29 the last column is 51.
    const int last = c.column + static_cast<int>(shown.size()) - 1;
    EXPECT_EQ(program.row(2).substr(c.column - 1, shown.size()), shown);
    for (int col = 1; col <= 80; ++col) {
      const bool inText = col >= c.column && col <= last;
      EXPECT_EQ(program.attributeAt(2, col), inText ? 0x1e : 0x42) << col;
    }
    EXPECT_EQ(program.trimmedRow(3), "");
  }
}

TEST_F(LayoutTest, FrameAndMenuArea) {
  // Set here because the character codes below belong to this border type: 201, 187, 200 and 188
  // in the corners, 205 along the top and 186 down the sides.
  layout.colours.borderType = 2;
  DrawMenuFrame(layout);
  EXPECT_EQ(screen().at(4, 2).character, 201);
  EXPECT_EQ(screen().at(4, 79).character, 187);
  EXPECT_EQ(screen().at(24, 2).character, 200);
  EXPECT_EQ(screen().at(24, 79).character, 188);
  for (int c = 3; c <= 78; ++c) EXPECT_EQ(screen().at(4, c).character, 205);
  for (int r = 5; r <= 23; ++r) {
    EXPECT_EQ(screen().at(r, 2).character, 186);
    EXPECT_EQ(screen().at(r, 79).attribute, 31);
    // Columns 3 and 78 are the outermost cells inside the frame, so these two checks show that the
    // fill reaches both borders.
    EXPECT_EQ(screen().at(r, 3), (Cell{' ', 23}));
    EXPECT_EQ(screen().at(r, 78), (Cell{' ', 23}));
  }
  EXPECT_EQ(screen().at(5, 1).attribute, 7);  // outside the frame stays
  EXPECT_EQ(screen().at(25, 40).attribute, 7);
}

TEST_F(LayoutTest, StatusPrompts) {
  ShowInvalidSelection(layout);
  EXPECT_EQ(program.speaker.beeps, 1);
  EXPECT_EQ(program.row(1),
            std::string(16, ' ') + "Invalid selection.  Hit F1, then F2 for quick help." + std::string(13, ' '));
  EXPECT_EQ(program.trimmedRow(2), "");
  // The last cell of the third row: the prompt colours all three status rows to their end, even
  // where it has no text.
  EXPECT_EQ(program.attributeAt(3, 80), 0x1e);

  ShowKeysHelp(layout);
  // Only 79 columns are compared, as the help text does not reach column 80.
  EXPECT_EQ(program.row(1).substr(0, 79),
            "   To move the highlighted window to the desired item, use arrows, home, end,  ");
  EXPECT_EQ(program.row(3).substr(0, 79),
            "   F10 exits the current menu. ? displays game documents, s shells to DOS      ");

  // Puts a mark in the last column before the call, to see whether the help writes there.
  program.machine.screen.put(2, 80, Cell{'#', 0x42});
  ShowMoreKeysHelp(layout);
  EXPECT_EQ(program.row(2).substr(0, 79),
            "   r refreshes/returns to current selection, m displays memory usage           ");
  EXPECT_EQ(program.row(3).substr(0, 79),
            "   f or Alt-S to find/search for an item; a or F3 to repeat the search         ");
  EXPECT_EQ(program.machine.screen.at(2, 80), (Cell{'#', 0x42}));  // column 80 keeps its content

  // The three sizes show how numbers are set: the cell before the digits is for the sign, blank
  // for 61234 and 400000 and a minus for -5, and it is column 43 on each row.
  program.memory.value = MemoryFigures{61234, 400000, -5};
  ShowMemory(layout);
  EXPECT_EQ(program.trimmedRow(1), std::string(20, ' ') + "Near memory :" + std::string(9, ' ') + " 61234");
  EXPECT_EQ(program.row(2).substr(42, 8), " 400000 ");
  EXPECT_EQ(program.row(3).substr(20, 13), "Stack space :");
  EXPECT_EQ(program.row(3).substr(42, 3), "-5 ");

  ShowNoDocumentation(layout);
  EXPECT_EQ(program.row(2).substr(19, 40), "There is no documentation for this item.");
  // The list holds every wait of this test, so a single entry also shows that the prompts before
  // this one did not wait.
  EXPECT_EQ(program.keys.waits, std::vector<int>{1000});  // a second to read it, or until a key
}

}  // namespace
}  // namespace td::test
