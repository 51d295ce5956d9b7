/*
 * Writes list files into a temporary program folder, has ReadMainMenu or LoadLists read them, and
 * compares what lands in the Run with what the lines held. The error handler only records its
 * numbers, so reading carries on after an error and a test can check the whole sequence. LoadLists
 * chooses its files by state.currentId, which is therefore set before the call.
 */
#include "shell/menu_files.h"

#include <gtest/gtest.h>

#include "support/headless_program.h"

namespace td::test {
namespace {

struct MenuFilesTest : ::testing::Test {
  HeadlessProgram program;
  // Built from program.machine, so `program` has to stay declared above it.
  td::Run run{program.machine};
  std::vector<int> errors;
  MenuFilesTest() {
    run.toolkit.installErrorHandler([this](int n) { errors.push_back(n); });
  }
};

// Ten lines give six items: BAT supplies the title, TXT the browser, and the rem line and the
// empty one are dropped. A repeated game keeps both of its rows, although it has a single set of
// launch settings.
TEST_F(MenuFilesTest, MainMenuReaderSortsLinesByKind) {
  program.writeProgramFile("TARNDECK.CFG",
                           {MenuLine("BAT", "My Shelf"), MenuLine("rem", "a comment"), "",
                            MenuLine("TXT", "/S", "LIST", "C:\\UTIL"), MenuLine("WL6", "Wolfenstein", "WOLF3D", "C:\\GAMES\\WOLF3D"),
                            MenuLine("add", "Add-ons"), MenuLine("WL6", "Wolf again", "W2", "D:\\W2"),
                            std::string(78, 'x').replace(0, 4, "SOD "), MenuLine("   ", "blank id"), "ab"});
  ReadMainMenu(run);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(run.state.mainMenuTitle, "My Shelf");
  EXPECT_EQ(run.state.browserDirectory, "C:\\UTIL\\");
  EXPECT_EQ(run.state.browserProgram, "LIST");
  EXPECT_EQ(run.state.browserSwitches, "/S");
  ASSERT_EQ(run.state.mainItemCount, 6);
  // Ids come out in upper case and three characters wide: "add" becomes "ADD" and the short line
  // "ab" becomes "AB ". Three blanks are an id too.
  const char* ids[] = {"WL6", "ADD", "WL6", "SOD", "   ", "AB "};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(run.mainMenu[i].id, ids[i]) << i;
  EXPECT_EQ(run.mainMenu[0].title, FixedText("Wolfenstein", 74));
  // The later line of a game replaces its launch settings.
  EXPECT_EQ(run.games["WL6"].path, "D:\\W2");
  EXPECT_EQ(run.games["WL6"].drive, "D:");
  EXPECT_EQ(run.games["WL6"].command, "W2");
  // A 78-character line: no command, no path, no drive.
  EXPECT_EQ(run.games["SOD"].command, "");
  EXPECT_EQ(run.games["SOD"].drive, "  ");
}

// The closing backslash is added to a path that is there; an empty one must not turn into "\",
// which would name the root.
TEST_F(MenuFilesTest, BrowserDirectoryStaysEmptyWithoutPath) {
  program.writeProgramFile("TARNDECK.CFG", {MenuLine("TXT", "", "less")});
  ReadMainMenu(run);
  EXPECT_EQ(run.state.browserDirectory, "");
  EXPECT_EQ(run.state.browserProgram, "less");
}

TEST_F(MenuFilesTest, SurplusMainMenuItemsRaiseNinePerFieldAndKeepTheCount) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 21; ++i) lines.push_back(MenuLine("TD1", "item " + std::to_string(i)));
  program.writeProgramFile("TARNDECK.CFG", lines);
  ReadMainMenu(run);
  // 21 lines against a count of 19 leave two surplus items, and each raises two nines.
  EXPECT_EQ(errors, (std::vector<int>{9, 9, 9, 9}));
  EXPECT_EQ(run.state.mainItemCount, 19);
}

TEST_F(MenuFilesTest, MissingFileGivesFiftyThreeThenFiftyTwoAndNoRows) {
  ReadMainMenu(run);
  EXPECT_EQ(errors, (std::vector<int>{53, 52}));
  EXPECT_EQ(run.state.mainItemCount, 0);
}

// The main menu is read first because LoadLists takes the launch settings from the game's line
// there. Patch ids stay in lower case, unlike main menu ids.
TEST_F(MenuFilesTest, PatchListsKeepIdCaseAndReadExtensions) {
  program.writeProgramFile("TARNDECK.CFG", {MenuLine("WL0", "Wolf 1.0", "WOLF3D", "C:\\GAMES\\W10")});
  ReadMainMenu(run);
  // Padding to 79 characters puts the extension at column 80.
  std::string levels = FixedText("b01 Second Encounter", 79) + "-e 2";
  program.writeProgramFile("GRAPHICS.WL0", {"a01 Hi-res walls   ", ""});
  program.writeProgramFile("LEVELS.WL0", {levels});
  run.state.currentId = "WL0";
  LoadLists(run);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(run.graphics.count, 2);
  EXPECT_EQ(run.graphics.at(1).id, "a01");
  EXPECT_EQ(run.graphics.at(1).title, FixedText("Hi-res walls", 74));
  EXPECT_EQ(run.graphics.at(2).title, std::string(74, ' '));  // an empty line is an entry
  ASSERT_EQ(run.levels.count, 1);
  EXPECT_EQ(run.levels.at(1).extension, "-e 2");
  EXPECT_EQ(run.state.launchPath, "C:\\GAMES\\W10");
  EXPECT_EQ(run.state.launchDrive, "C:");
  EXPECT_EQ(run.state.launchCommand, "WOLF3D");
}

TEST_F(MenuFilesTest, AddonLinesByColumn) {
  // The widths 75, 47 and 132 start the command at column 76, the path at 123 and the delay at
  // 255, which makes 256 characters.
  std::string line = FixedText("Chokage  Ann  1994", 75) + FixedText("CALL CHOKAGE", 47) +
                     FixedText("C:\\ADDONS\\CHOKAGE", 132) + " 5";
  program.writeProgramFile("ADDON.CFG", {line, ""});
  run.state.currentId = "ADD";
  LoadLists(run);
  ASSERT_EQ(run.addons.count, 2);
  const MenuEntry& a = run.addons.at(1);
  EXPECT_EQ(RightTrimmed(a.title), "Chokage  Ann  1994");
  EXPECT_EQ(a.command, "CALL CHOKAGE");
  EXPECT_EQ(a.path, "C:\\ADDONS\\CHOKAGE");
  EXPECT_EQ(a.drive, "C:");
  EXPECT_EQ(a.delay, " 5");
  EXPECT_EQ(run.addons.at(2).delay, "  ");
}

// The 601st graphics line raises two nines and is not counted. The levels list is still read
// afterwards, and its control and high bytes reach the id unchanged.
TEST_F(MenuFilesTest, ListOfMoreThanSixHundredLinesStopsAtTheTable) {
  std::string bytes;
  for (int i = 0; i < 601; ++i) bytes += "A01 patch\r\n";
  program.writeProgramBytes("GRAPHICS.WL6", bytes);
  program.writeProgramBytes("LEVELS.WL6", "\x01\x02\xff binary\x1a tail\r\n");
  run.state.currentId = "WL6";
  LoadLists(run);
  EXPECT_EQ(run.graphics.count, 600);
  EXPECT_EQ(errors, (std::vector<int>{9, 9}));
  ASSERT_EQ(run.levels.count, 1);
  EXPECT_EQ(run.levels.at(1).id, "\x01\x02\xff");
}

}  // namespace
}  // namespace td::test
