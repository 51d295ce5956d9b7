/*
 * Checks how the menu program's text files become tables in memory. ReadMainMenu turns
 * TARNDECK.CFG into the main menu's rows and title, the browser's settings and the launch settings
 * of games. LoadLists goes by launch.currentId: ADD loads ADDON.CFG, a game's id its GRAPHICS and
 * LEVELS files. It also takes over that game's launch settings, so ReadMainMenu has to run first
 * where these matter. The tests write files into a headless program's folder, or leave them out,
 * then compare the tables and the errors reported.
 */
#include "program/menu_files.h"

#include <gtest/gtest.h>

#include "install/menu_columns.h"
#include "support/headless_program.h"

namespace td::test {
namespace {

// run is built on program.machine, so program has to be declared before it.
struct MenuFilesTest : ::testing::Test {
  HeadlessProgram program;
  td::Run run{program.machine};
  std::vector<int> errors;
  // The detail each error carried, empty for most.
  std::vector<std::string> details;
  // The detail is fetched while its error is being handled, as the next error may carry none. Both
  // vectors grow together, so equal positions belong to one error.
  MenuFilesTest() {
    run.screen.toolkit.installErrorHandler([this](int n) {
      errors.push_back(n);
      details.push_back(run.screen.toolkit.detail());
    });
  }
};

// Ten lines give six items: BAT sets the title, TXT the browser, and rem and the empty line are
// skipped. The rest become rows, even the one whose id is three blanks.
TEST_F(MenuFilesTest, MainMenuReaderSortsLinesByKind) {
  program.writeProgramFile(
      "TARNDECK.CFG",
      {MenuLine("BAT", "My Shelf"), MenuLine("rem", "a comment"), "", MenuLine("TXT", "/S", "LIST", "C:\\UTIL"),
       MenuLine("WL6", "Wolfenstein", "WOLF3D", "C:\\GAMES\\WOLF3D"), MenuLine("add", "Add-ons"),
       MenuLine("WL6", "Wolf again", "W2", "D:\\W2"), std::string(78, 'x').replace(0, 4, "SOD "),
       MenuLine("   ", "blank id"), "ab"});
  ReadMainMenu(run.screen.toolkit, run.tables);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(run.tables.mainMenuTitle, "My Shelf");
  // The browser's directory gains a closing backslash, while a game's path stays as written.
  EXPECT_EQ(run.tables.browser.directory, "C:\\UTIL\\");
  EXPECT_EQ(run.tables.browser.program, "LIST");
  EXPECT_EQ(run.tables.browser.switches, "/S");
  ASSERT_EQ(run.tables.mainItemCount, 6);
  // Ids are folded to upper case and padded to three characters: add gives ADD, and the two-letter
  // line ab gives AB and a blank.
  const char* ids[] = {"WL6", "ADD", "WL6", "SOD", "   ", "AB "};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(run.tables.mainMenu[i].id, ids[i]) << i;
  EXPECT_EQ(run.tables.mainMenu[0].title, FixedText("Wolfenstein", 74));
  // The later line of a game replaces its launch settings.
  EXPECT_EQ(run.tables.games["WL6"].path, "D:\\W2");
  EXPECT_EQ(run.tables.games["WL6"].drive, "D:");
  EXPECT_EQ(run.tables.games["WL6"].command, "W2");
  // A 78-character line: no command, no path, no drive.
  EXPECT_EQ(run.tables.games["SOD"].command, "");
  // The SOD line is 4 characters of id and blank plus 74 of title, so it ends where the title
  // does. Its drive reads as two blanks, not as an empty string like the command.
  EXPECT_EQ(run.tables.games["SOD"].drive, "  ");
}

TEST_F(MenuFilesTest, BrowserDirectoryStaysEmptyWithoutPath) {
  program.writeProgramFile("TARNDECK.CFG", {MenuLine("TXT", "", "less")});
  ReadMainMenu(run.screen.toolkit, run.tables);
  EXPECT_EQ(run.tables.browser.directory, "");
  EXPECT_EQ(run.tables.browser.program, "less");
}

// Without any item the menu would offer no way on: it gets the editor, to
// make one, and the way out.
TEST_F(MenuFilesTest, MissingFileGivesFiftyThreeThenFiftyTwoAndOffersTheEditor) {
  // No TARNDECK.CFG has been written, so the two rows checked below come from the reader itself.
  ReadMainMenu(run.screen.toolkit, run.tables);
  EXPECT_EQ(errors, (std::vector<int>{53, 52}));
  ASSERT_EQ(run.tables.mainItemCount, 2);
  EXPECT_EQ(run.tables.mainMenu[0].id, "MEN");
  EXPECT_EQ(RightTrimmed(run.tables.mainMenu[0].title), "Edit menus and colours (TARNDECK.CFG has no items)");
  EXPECT_EQ(run.tables.mainMenu[1].id, "END");
  EXPECT_EQ(RightTrimmed(run.tables.mainMenu[1].title), "Exit TarnDeck");
}

TEST_F(MenuFilesTest, AFileOfSettingsAloneOffersTheEditorAndKeepsTheSettings) {
  program.writeProgramFile("TARNDECK.CFG", {MenuLine("BAT", "My games"), MenuLine("TXT", "", "less")});
  // BAT and TXT lines take no rows, so the file ends without an item and the same fallback rows
  // are supplied, this time without an error because the file is there.
  ReadMainMenu(run.screen.toolkit, run.tables);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(run.tables.mainMenuTitle, "My games");
  EXPECT_EQ(run.tables.browser.program, "less");
  ASSERT_EQ(run.tables.mainItemCount, 2);
  EXPECT_EQ(run.tables.mainMenu[0].id, "MEN");
}

// A file from a Linux editor: bare LF line ends read as line ends.
TEST_F(MenuFilesTest, LfLineEndsReadAsLines) {
  const std::string game = MenuLine("WL6", "Wolfenstein 3-D", "WOLF3D", "C:\\GAMES\\WOLF3D");
  // Written as raw bytes to keep the bare LF. Were it not a line end, the game would run on into
  // the BAT line and get no row of its own.
  program.writeProgramBytes("TARNDECK.CFG", MenuLine("BAT", "My games") + "\n" + game + "\n");
  ReadMainMenu(run.screen.toolkit, run.tables);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(run.tables.mainMenuTitle, "My games");
  ASSERT_EQ(run.tables.mainItemCount, 1);
  EXPECT_EQ(run.tables.mainMenu[0].id, "WL6");
  EXPECT_EQ(run.tables.games["WL6"].path, "C:\\GAMES\\WOLF3D");
}

TEST_F(MenuFilesTest, PatchListsKeepIdCaseAndReadExtensions) {
  // The game line has to be read first: the path, drive and command checked at the end come from
  // the WL0 entry it leaves in the games table.
  program.writeProgramFile("TARNDECK.CFG", {MenuLine("WL0", "Wolf 1.0", "WOLF3D", "C:\\GAMES\\W10")});
  ReadMainMenu(run.screen.toolkit, run.tables);
  // Three characters of id, a blank and 74 of title fill columns 1 to 78; padding to 79 puts the
  // extension at column 80.
  std::string levels = FixedText("b01 Second Encounter", 79) + "-e 2";
  program.writeProgramFile("GRAPHICS.WL0", {"a01 Hi-res walls   ", ""});
  program.writeProgramFile("LEVELS.WL0", {levels});
  run.launch.currentId = "WL0";
  LoadLists(run.screen.toolkit, run.tables, run.launch);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(run.tables.graphics.count, 2);
  // Rows of a list count from 1, unlike mainMenu, which counts from 0. The id keeps its lower case
  // here, where the main menu would fold it.
  EXPECT_EQ(run.tables.graphics.at(1).id, "a01");
  EXPECT_EQ(run.tables.graphics.at(1).title, FixedText("Hi-res walls", 74));
  EXPECT_EQ(run.tables.graphics.at(2).title, std::string(74, ' '));  // an empty line is an entry
  ASSERT_EQ(run.tables.levels.count, 1);
  EXPECT_EQ(run.tables.levels.at(1).extension, "-e 2");
  EXPECT_EQ(run.launch.launchPath, "C:\\GAMES\\W10");
  EXPECT_EQ(run.launch.launchDrive, "C:");
  EXPECT_EQ(run.launch.launchCommand, "WOLF3D");
}

TEST_F(MenuFilesTest, AddonLinesByColumn) {
  // An add-on line has no id, so the title starts at column 1. The widths 75, 47 and 132 put the
  // command at column 76, the path at 123 and the two-character delay at 255.
  std::string line = FixedText("Chokage  Ann  1994", 75) + FixedText("CALL CHOKAGE", 47) +
                     FixedText("C:\\ADDONS\\CHOKAGE", 132) + " 5";
  program.writeProgramFile("ADDON.CFG", {line, ""});
  run.launch.currentId = "ADD";
  LoadLists(run.screen.toolkit, run.tables, run.launch);
  ASSERT_EQ(run.tables.addons.count, 2);
  const MenuEntry& a = run.tables.addons.at(1);
  EXPECT_EQ(RightTrimmed(a.title), "Chokage  Ann  1994");
  EXPECT_EQ(a.command, "CALL CHOKAGE");
  EXPECT_EQ(a.path, "C:\\ADDONS\\CHOKAGE");
  EXPECT_EQ(a.drive, "C:");
  EXPECT_EQ(a.delay, " 5");
  EXPECT_EQ(run.tables.addons.at(2).delay, "  ");
}

TEST_F(MenuFilesTest, BinaryLineIsAnEntryAndCtrlZEndsTheFile) {
  // Both files of the pair are read; without this one the missing file would add errors to the
  // list checked below.
  program.writeProgramBytes("GRAPHICS.WL6", "A01 patch\r\n");
  // The text before the 0x1A byte counts as an entry although no line end closes it, and the tail
  // behind it makes no second one.
  program.writeProgramBytes("LEVELS.WL6", "\x01\x02\xff binary\x1a tail\r\n");
  run.launch.currentId = "WL6";
  LoadLists(run.screen.toolkit, run.tables, run.launch);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(run.tables.levels.count, 1);
  EXPECT_EQ(run.tables.levels.at(1).id, "\x01\x02\xff");
}

// Entry n of a file of `kind`: an id where the kind has one, "Entry n" as
// its title, and for the levels "-e n" as the command extension.
std::string NumberedLine(install::MenuFileKind kind, int n) {
  using install::MenuField;
  using install::MenuFileKind;
  std::string line;
  if (kind != MenuFileKind::kAddons) install::WriteField(line, kind, MenuField::kId, "E01");
  install::WriteField(line, kind, MenuField::kTitle, FixedText("Entry " + std::to_string(n), 74));
  if (kind == MenuFileKind::kAddons) install::WriteField(line, kind, MenuField::kCommand, "RUN " + std::to_string(n));
  if (kind == MenuFileKind::kLevels) install::WriteField(line, kind, MenuField::kExtension, "-e " + std::to_string(n));
  // Trailing blanks go, so a title with no field after it is stored short. The reader has to pad
  // it back to 74 for the title check below to hold.
  return RightTrimmed(line);
}

// A file past its table reports error 9 once when it has been read, with
// the count of lines it dropped; what fits is read as ever, the other file
// of the pair reports nothing.
TEST(MenuFiles, SurplusLinesAreReportedOncePerFileWithTheirCount) {
  using install::MenuFileKind;
  // Each kind is tried with its table just full, one line over and far over. The main menu holds
  // 19 rows and the lists 600, so 5019 lines leave 5000 dropped and 3602 leave 3002.
  struct Case {
    MenuFileKind kind;
    std::string file;
    int lines;
    std::string detail;  // empty: no error at all
  } cases[] = {
      {MenuFileKind::kMainMenu, "TARNDECK.CFG", 19, ""},
      {MenuFileKind::kMainMenu, "TARNDECK.CFG", 20, "1 line past the end of the table in TARNDECK.CFG was ignored."},
      {MenuFileKind::kMainMenu, "TARNDECK.CFG", 5019,
       "5000 lines past the end of the table in TARNDECK.CFG were ignored."},
      {MenuFileKind::kAddons, "ADDON.CFG", 600, ""},
      {MenuFileKind::kAddons, "ADDON.CFG", 601, "1 line past the end of the table in ADDON.CFG was ignored."},
      {MenuFileKind::kAddons, "ADDON.CFG", 4600, "4000 lines past the end of the table in ADDON.CFG were ignored."},
      {MenuFileKind::kGraphics, "GRAPHICS.WL6", 600, ""},
      {MenuFileKind::kGraphics, "GRAPHICS.WL6", 601, "1 line past the end of the table in GRAPHICS.WL6 was ignored."},
      {MenuFileKind::kGraphics, "GRAPHICS.WL6", 3602,
       "3002 lines past the end of the table in GRAPHICS.WL6 were ignored."},
      {MenuFileKind::kLevels, "LEVELS.WL6", 600, ""},
      {MenuFileKind::kLevels, "LEVELS.WL6", 601, "1 line past the end of the table in LEVELS.WL6 was ignored."},
      {MenuFileKind::kLevels, "LEVELS.WL6", 9600, "9000 lines past the end of the table in LEVELS.WL6 were ignored."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " of " + std::to_string(c.lines) + " lines");
    // A new folder and run for each case keep files, tables and errors of the one before out of
    // it.
    HeadlessProgram local;
    td::Run fresh{local.machine};
    std::vector<std::pair<int, std::string>> seen;
    fresh.screen.toolkit.installErrorHandler([&](int n) { seen.emplace_back(n, fresh.screen.toolkit.detail()); });
    std::vector<std::string> lines;
    for (int n = 1; n <= c.lines; ++n) lines.push_back(NumberedLine(c.kind, n));
    local.writeProgramFile(c.file, lines);
    // The other list of the pair fits.
    local.writeProgramFile(c.kind == MenuFileKind::kLevels ? "GRAPHICS.WL6" : "LEVELS.WL6",
                           {NumberedLine(MenuFileKind::kLevels, 1)});
    if (c.kind == MenuFileKind::kMainMenu) {
      ReadMainMenu(fresh.screen.toolkit, fresh.tables);
    } else {
      fresh.launch.currentId = c.kind == MenuFileKind::kAddons ? "ADD" : "WL6";
      LoadLists(fresh.screen.toolkit, fresh.tables, fresh.launch);
    }
    // Empty for a file that just fits, otherwise one pair: a report for each dropped line would
    // make seen longer.
    std::vector<std::pair<int, std::string>> expected;
    if (!c.detail.empty()) expected.emplace_back(9, c.detail);
    EXPECT_EQ(seen, expected);

    const int capacity = c.kind == MenuFileKind::kMainMenu ? kMainMenuRows : kListRows;
    // For the main menu this falls through to levels, which is then not looked at.
    const MenuList& list = c.kind == MenuFileKind::kAddons     ? fresh.tables.addons
                           : c.kind == MenuFileKind::kGraphics ? fresh.tables.graphics
                                                               : fresh.tables.levels;
    const int count = c.kind == MenuFileKind::kMainMenu ? fresh.tables.mainItemCount : list.count;
    ASSERT_EQ(count, capacity);
    // The first and last rows show that surplus lines neither shifted the table nor overwrote its
    // end.
    for (int n : {1, capacity}) {
      const std::string title = FixedText("Entry " + std::to_string(n), 74);
      EXPECT_EQ(c.kind == MenuFileKind::kMainMenu ? fresh.tables.mainMenu[n - 1].title : list.at(n).title, title) << n;
    }
    if (c.kind == MenuFileKind::kAddons) {
      EXPECT_EQ(list.at(capacity).command, "RUN 600");
    }
    if (c.kind == MenuFileKind::kLevels) {
      EXPECT_EQ(list.at(capacity).extension, "-e 600");
    }
  }
}

// In TARNDECK.CFG only menu items take rows: the settings lines still count
// past the table, and a surplus game line changes no launch settings.
TEST_F(MenuFilesTest, MainMenuSettingsLinesStillCountPastTheTable) {
  std::vector<std::string> lines = {MenuLine("WL6", "Wolfenstein", "WOLF3D", "C:\\GAMES\\WOLF3D")};
  // With the WL6 line these 18 fill the 19 rows, so of the seven lines added next the WL6, SOD and
  // TD9 ones are dropped, which makes 3. The comment and the empty line are not counted.
  for (int i = 2; i <= 19; ++i) lines.push_back(MenuLine("TD1", "item " + std::to_string(i)));
  for (const std::string& line :
       {MenuLine("WL6", "Damaged", "BAD", "D:\\BAD"), MenuLine("SOD", "Spear", "SPEAR", "C:\\S"),
        MenuLine("BAT", "Late title"), MenuLine("rem", "comment"), std::string(),
        MenuLine("TXT", "/S", "LIST", "C:\\UTIL"), MenuLine("TD9", "last")})
    lines.push_back(line);
  program.writeProgramFile("TARNDECK.CFG", lines);
  ReadMainMenu(run.screen.toolkit, run.tables);
  EXPECT_EQ(errors, std::vector<int>{9});
  EXPECT_EQ(details, std::vector<std::string>{"3 lines past the end of the table in TARNDECK.CFG were ignored."});
  EXPECT_EQ(run.tables.mainItemCount, 19);
  EXPECT_EQ(run.tables.mainMenuTitle, "Late title");
  EXPECT_EQ(run.tables.browser.directory, "C:\\UTIL\\");
  // A later WL6 line that gets a row replaces these settings; the dropped one leaves them alone.
  EXPECT_EQ(run.tables.games["WL6"].path, "C:\\GAMES\\WOLF3D");
  EXPECT_EQ(run.tables.games["WL6"].command, "WOLF3D");
  EXPECT_EQ(run.tables.games.count("SOD"), 0u);
}

// Each read reports again; an error of another kind after it carries no
// detail of its own.
TEST_F(MenuFilesTest, EveryReadReportsItsOwnSurplusAndNothingElseCarriesIt) {
  // 602 lines for 600 rows leave 2 over. LEVELS.WL6 is not written, so each load reports 53 and 52
  // for it after the 9 for the graphics.
  std::vector<std::string> lines(602, "A01 patch");
  program.writeProgramFile("GRAPHICS.WL6", lines);
  run.launch.currentId = "WL6";
  LoadLists(run.screen.toolkit, run.tables, run.launch);
  // The second load reports 2 dropped lines again, not 602, so it fills the table afresh instead
  // of adding to the 600 rows already there.
  LoadLists(run.screen.toolkit, run.tables, run.launch);
  const std::string note = "2 lines past the end of the table in GRAPHICS.WL6 were ignored.";
  EXPECT_EQ(errors, (std::vector<int>{9, 53, 52, 9, 53, 52}));
  EXPECT_EQ(details, (std::vector<std::string>{note, "", "", note, "", ""}));
  EXPECT_EQ(run.tables.graphics.count, 600);
  EXPECT_EQ(run.tables.levels.count, 0);
}

}  // namespace
}  // namespace td::test
