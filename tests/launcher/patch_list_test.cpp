// The graphics and levels lists of a game, reached through the whole
// program: main menu, game menu, list.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/keys.h"
#include "support/launcher_fixture.h"

namespace td::test {
namespace {

// Keys from the game menu (highlight on Graphics) into a list.
const Keys kOpenGraphics = Then(ToEntry("Graphics"), {key::kEnter});
const Keys kOpenLevels = Then(ToEntry("Levels"), {key::kEnter});

// Tests with one scenario run on the shared game. Table tests build a LauncherProgram for each
// case instead, because stored choices, beep counts, process calls and screen counts pile up
// within one program and would leak from case to case.
struct PatchListTest : ::testing::Test {
  LauncherProgram game;
  // Bound to a member of game, so game has to be declared before it: members are initialised in
  // the order of their declaration.
  HeadlessProgram& program = game.program;
  PatchListTest() { Install(game); }

  // Static, so that a case can put the same lists into its own program. The order of the entries
  // is part of the expectations: CDE is active and second of four, so from the opening highlight
  // Up reaches Alpha, Down reaches Green and two Downs reach Chokage. In the levels list XYZ is
  // first and L02 second.
  static void Install(LauncherProgram& target) {
    target.writeGraphics({PatchLine("AB", "Alpha graphics"), PatchLine("CDE", "Cyan graphics"),
                          PatchLine("G03", "Green graphics"), PatchLine("CHK", "Chokage walls")});
    target.writeLevels({PatchLine("XYZ", "Xylophone levels", "-x"), PatchLine("L02", "Second levels")});
    target.writeActive("CDE", "XYZ");
  }
  // The marked entry's title as the list shows it.
  std::string markedTitle() const {
    // Rows count from 1, and 0 means that no row is highlighted, which is what an empty list
    // gives. The check keeps 0 from being used as a row number.
    const int row = game.markedRow();
    // Skips the first three columns and takes the 74 of the title, then drops the blanks that pad
    // it.
    return row == 0 ? std::string() : RightTrimmed(program.row(row).substr(3, 74));
  }
};

TEST_F(PatchListTest, OpensOnTheActiveEntryUnderItsHeading) {
  // An empty heading means that the case leaves row 1 unchecked. The headings given are centred in
  // 80 columns: "Wolfenstein 3-D graphics" has 24 characters, so (80 - 24) / 2 = 28 blanks lead
  // it, and the 22 of the levels heading give 29.
  struct Case {
    std::vector<KeyCode> keys;
    std::string graphicsId;
    std::string levelsId;
    std::string heading;  // row 1, trimmed
    std::string marked;
  } cases[] = {
      {kOpenGraphics, "CDE", "XYZ", std::string(28, ' ') + "Wolfenstein 3-D graphics", "Cyan graphics"},
      {kOpenLevels, "CDE", "L02", std::string(29, ' ') + "Wolfenstein 3-D levels", "Second levels"},
      {Then(kOpenGraphics, {key::kDown, key::kDown, 'r'}), "CDE", "XYZ", "", "Cyan graphics"},
      // No active entry: the first one, and R comes back to it.
      {kOpenGraphics, "ZZZ", "XYZ", "", "Alpha graphics"},
      {Then(kOpenGraphics, {key::kDown, key::kDown, 'R'}), "ZZZ", "XYZ", "", "Alpha graphics"},
      {Then(kOpenLevels, {key::kDown, 'r'}), "CDE", "QQQ", "", "Xylophone levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marked + " " + c.graphicsId + c.levelsId);
    LauncherProgram local;
    Install(local);
    // Has to follow Install, which writes a pair of its own, and come before the run, since the
    // list takes its opening highlight from this file.
    local.writeActive(c.graphicsId, c.levelsId);
    // False is the result of a run that ends in the menus; only a run that starts a play is
    // expected to give true.
    EXPECT_FALSE(local.fromMainMenu(c.keys));
    EXPECT_EQ(RightTrimmed(local.program.row(local.markedRow()).substr(3, 74)), c.marked);
    if (!c.heading.empty()) {
      EXPECT_EQ(local.program.trimmedRow(1), c.heading);
    }
  }
}

TEST_F(PatchListTest, SpaceStoresThePairAndTheStatusRowsShowItAtOnce) {
  struct Case {
    std::vector<KeyCode> keys;
    // The whole record, line end included. IDs are padded to three characters, so choosing AB
    // stores "AB " with its blank, and the half belonging to the other list is written back
    // unchanged.
    std::string file;
    std::string row3;  // trimmed
    std::string heading;
    std::string marked;
  } cases[] = {
      {Then(kOpenGraphics, {key::kUp, ' '}), "\"AB \",\"XYZ\"\r\n",
       "    Graphics :  Alpha graphics              Levels :  Xylophone levels", "graphics", "Alpha graphics"},
      {Then(kOpenLevels, {key::kDown, ' '}), "\"CDE\",\"L02\"\r\n",
       "    Graphics :  Cyan graphics               Levels :  Second levels", "levels", "Second levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    LauncherProgram local;
    Install(local);
    EXPECT_FALSE(local.fromMainMenu(c.keys));
    EXPECT_EQ(local.activeFile(), c.file);
    // Read while the list is still open: the status row has to follow the file without a return to
    // the game menu.
    EXPECT_EQ(local.program.trimmedRow(3), c.row3);
    // Still the list, on the entry just stored.
    EXPECT_NE(local.program.row(1).find("Wolfenstein 3-D " + c.heading), std::string::npos);
    EXPECT_EQ(RightTrimmed(local.program.row(local.markedRow()).substr(3, 74)), c.marked);
  }
}

// An ACTIVE.WL6 that is a link to a file elsewhere is not written through:
// the choice is refused, the error names the file, and the file the link
// names keeps its bytes.
TEST_F(PatchListTest, ALinkedActiveFileIsRefusedAndWhatItNamesIsKept) {
  // The same pair that Install stores, so the list opens on Cyan as usual and Up, Space tries to
  // store AB. A write through the link would therefore change these bytes and be noticed.
  const std::string record = "\"CDE\",\"XYZ\"\r\n";
  program.folder.write("elsewhere/notes.txt", record);
  const std::string active = program.folder.at(std::string(LauncherProgram::kGameFolder) + "/ACTIVE.WL6");
  // The regular file written by Install has to go first, because create_symlink fails on a path
  // that already exists.
  std::filesystem::remove(active);
  std::filesystem::create_symlink(program.folder.at("elsewhere/notes.txt"), active);
  game.fromMainMenu(Then(kOpenGraphics, {key::kUp, ' '}));
  EXPECT_EQ(program.folder.read("elsewhere/notes.txt"), record);
  // Guards against the other way of getting past the link: replacing it with a regular file would
  // leave notes.txt intact but lose the link.
  EXPECT_TRUE(std::filesystem::is_symlink(active));
  bool named = false;
  // The error may stand on any of the 25 rows; only the mention of the file is required. The
  // second loop gathers the screen for the failure message.
  for (int row = 1; row <= 25; ++row) named = named || program.row(row).find("ACTIVE.WL6") != std::string::npos;
  std::string screen;
  for (int row = 1; row <= 25; ++row) screen += program.row(row) + "\n";
  EXPECT_TRUE(named) << screen;
}

TEST_F(PatchListTest, EnterStoresAndReturnsToTheItemThatOpenedTheList) {
  struct Case {
    std::vector<KeyCode> keys;
    std::string file;
    // Number of the game menu's entry that has to be highlighted afterwards: 1 is Graphics, 2 is
    // Levels.
    int item;
    std::string row3;
  } cases[] = {
      {Then(kOpenGraphics, ToEntry("Chokage walls"), {key::kEnter}), "\"CHK\",\"XYZ\"\r\n", 1,
       "    Graphics :  Chokage walls               Levels :  Xylophone levels"},
      {Then(kOpenLevels, ToEntry("Second levels"), {key::kEnter}), "\"CDE\",\"L02\"\r\n", 2,
       "    Graphics :  Cyan graphics               Levels :  Second levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    LauncherProgram local;
    Install(local);
    EXPECT_FALSE(local.fromMainMenu(c.keys));
    EXPECT_EQ(local.activeFile(), c.file);
    EXPECT_EQ(local.markedGameItem(), c.item);
    // Compares six characters, which cuts Graphics to "Graphi" and holds Levels whole. It ties the
    // item number to the text really highlighted on the screen.
    EXPECT_EQ(local.program.row(local.markedRow()).substr(3, 6), c.item == 1 ? "Graphi" : "Levels");
    EXPECT_EQ(local.program.trimmedRow(3), c.row3);
  }
}

TEST_F(PatchListTest, LeavingKeysStoreNothing) {
  // In each round the second Enter works only because leaving puts the game menu's highlight back
  // on Graphics. Down had moved to Green, so ending on Cyan shows that the move was forgotten and
  // not stored.
  for (KeyCode leave : {key::kEsc, KeyCode{'q'}, KeyCode{'Q'}, key::kF10}) {
    SCOPED_TRACE(leave);
    LauncherProgram local;
    Install(local);
    // Move, leave, open again: the list opens on the active entry again.
    EXPECT_FALSE(local.fromMainMenu(Then(kOpenGraphics, {key::kDown, leave, key::kEnter})));
    EXPECT_EQ(local.activeFile(), "\"CDE\",\"XYZ\"\r\n");
    EXPECT_EQ(RightTrimmed(local.program.row(local.markedRow()).substr(3, 74)), "Cyan graphics");
  }
  // The same for the levels list, without opening it again, so that the game menu's own highlight
  // can be checked: it has to be on Levels, the second item.
  EXPECT_FALSE(game.fromMainMenu(Then(kOpenLevels, {key::kDown, key::kEsc})));
  EXPECT_EQ(game.markedGameItem(), 2);
  EXPECT_EQ(game.activeFile(), "\"CDE\",\"XYZ\"\r\n");
}

// Pages start at fixed entries 19 apart: 1, 20 and 39. PgDn and PgUp go to the top of the next or
// previous page, not 19 entries on from the highlight, so three Downs and PgDn still give 20.
// Entry 50 lies on the page that starts at 39, which is why PgUp from it gives 20.
TEST_F(PatchListTest, PageKeysOverFiftyEntries) {
  std::vector<std::string> lines;
  for (int n = 1; n <= 50; ++n) {
    // Two digits throughout, so that each ID has exactly three characters, P01 to P50.
    const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
    lines.push_back(PatchLine("P" + number, "Patch " + number));
  }
  struct Case {
    std::vector<KeyCode> keys;
    std::string marked;
    std::string top;  // the first row of the list
  } cases[] = {
      {{key::kPgDn}, "Patch 20", "Patch 20"},
      {{key::kPgDn, key::kPgDn}, "Patch 39", "Patch 39"},
      {{key::kPgDn, key::kPgDn, key::kPgDn}, "Patch 50", "Patch 39"},  // the end, not the page top
      {{key::kPgDn, key::kPgDn, key::kPgDn, key::kPgDn}, "Patch 50", "Patch 39"},
      {{key::kPgDn, key::kPgDn, key::kPgDn, key::kPgUp}, "Patch 20", "Patch 20"},
      {{key::kEnd, key::kPgUp}, "Patch 20", "Patch 20"},
      {{key::kDown, key::kDown, key::kDown, key::kPgDn}, "Patch 20", "Patch 20"},
      {{key::kPgDn, key::kDown, key::kPgUp}, "Patch 01", "Patch 01"},
      {{key::kPgUp}, "Patch 01", "Patch 01"},
      {{key::kEnd}, "Patch 50", "Patch 39"},
      {{key::kEnd, key::kHome}, "Patch 01", "Patch 01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marked + " after " + std::to_string(c.keys.size()) + " keys");
    LauncherProgram local;
    // Install is left out here, since these lists replace its own. With P01 active the list opens
    // on the first entry, from which the keys of each case are counted.
    local.writeGraphics(lines);
    local.writeLevels({PatchLine("XYZ", "Xylophone levels")});
    local.writeActive("P01", "XYZ");
    EXPECT_FALSE(local.fromMainMenu(Then(kOpenGraphics, c.keys)));
    EXPECT_EQ(RightTrimmed(local.program.row(local.markedRow()).substr(3, 74)), c.marked);
    // Screen row 5 holds the first visible entry, so this checks the scrolling apart from the
    // highlight.
    EXPECT_EQ(RightTrimmed(local.program.row(5).substr(3, 74)), c.top);
  }
}

TEST_F(PatchListTest, DocumentsAreOpenedInTheBrowserFromTheGameFolder) {
  struct Case {
    std::string id;
    std::vector<std::string> files;
    std::vector<std::string> shown;
    // In these cases the notice comes exactly when there is no README with the ID as its
    // extension. README2 or README3 alone is still shown, but does not prevent it.
    bool notice;
  } cases[] = {
      // The browser is given each document as it is spelt on disk.
      {"A01", {"readme.a01", "README2.A01", "Readme3.A01"}, {"readme.a01", "README2.A01", "Readme3.A01"}, false},
      {"A01", {"README2.A01"}, {"README2.A01"}, true},
      {"A01", {"README3.A01", "README.TXT"}, {"README3.A01"}, true},
      {"A01", {}, {}, true},
      {"AB", {"README.AB"}, {"README.AB"}, false},  // the id's trailing blank is no part of the name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id + " with " + std::to_string(c.files.size()) + " files");
    // Each case runs twice in fresh programs, first with r and then with ?, which are otherwise
    // alike. Index 0 keeps the count of screens without documents, index 1 the count with them.
    int presents[2] = {0, 0};
    for (int withDocuments = 0; withDocuments < 2; ++withDocuments) {
      LauncherProgram local;
      local.writeGraphics({PatchLine(c.id, "The patch")});
      local.writeLevels({PatchLine("XYZ", "Xylophone levels")});
      local.writeActive(c.id, "XYZ");
      for (const std::string& file : c.files) local.writeGameFile(file);
      // "r" only redraws: the difference in screens shown is the one-second notice.
      EXPECT_FALSE(local.fromMainMenu(Then(kOpenGraphics, {withDocuments ? KeyCode{'?'} : KeyCode{'r'}})));
      presents[withDocuments] = local.program.display.presents;
      // The run with r only supplies the count to compare with; it opens no document, so there are
      // no calls to check.
      if (!withDocuments) continue;
      HeadlessProgram& p = local.program;
      // Stops the test on a wrong count, before the loop uses calls by index.
      ASSERT_EQ(p.processes.calls.size(), c.shown.size());
      for (std::size_t i = 0; i < c.shown.size(); ++i) {
        // The document is passed by its bare name, so it can only be found because the working
        // directory, checked next, is the game folder.
        EXPECT_EQ(p.processes.calls[i].argv, (std::vector<std::string>{p.folder.at("TD/LIST"), c.shown[i], "/S"}));
        EXPECT_EQ(p.processes.calls[i].workingDirectory, p.folder.at("GAMES/WOLF3D"));
      }
      EXPECT_NE(p.row(1).find("graphics"), std::string::npos);  // the list again
    }
    EXPECT_EQ(presents[1] - presents[0], c.notice ? 1 : 0);
  }
}

TEST_F(PatchListTest, SlashAlsoShowsDocuments) {
  game.writeGameFile("README.CDE");
  EXPECT_FALSE(game.fromMainMenu(Then(kOpenGraphics, {'/'})));
  ASSERT_EQ(program.processes.calls.size(), 1u);
  // The first argument is the browser itself, the second the document.
  EXPECT_EQ(program.processes.calls[0].argv[1], "README.CDE");
}

// V on the levels list shows the saves the highlighted patch carries, as
// the game folder holds them when the key is pressed; a key goes back.
TEST_F(PatchListTest, VShowsTheSavedGamesOfTheHighlightedLevels) {
  struct Case {
    std::vector<KeyCode> keys;
    std::vector<std::string> rows;  // from row 5, trimmed
  } cases[] = {
      {Then(kOpenLevels, {'v'}), {"SAVEGAM0.XYZ", "SAVEGAM3.XYZ"}},
      {Then(kOpenLevels, {key::kDown, 'V'}), {"SAVEGAM1.L02"}},
      {Then(kOpenLevels, {key::kUp, 'v'}), {"No saved game is kept with 000."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows.front());
    LauncherProgram local;
    Install(local);
    // Replaces the levels of Install by three, with the active XYZ in the middle, so that one Up
    // reaches 000 and one Down reaches L02.
    local.writeLevels(
        {PatchLine("000", "Original levels"), PatchLine("XYZ", "Xylophone levels"), PatchLine("L02", "Second levels")});
    local.writeGameFile("SAVEGAM0.XYZ");
    // Written in small letters but expected as SAVEGAM3.XYZ: the extension is matched whatever its
    // case, and the name is shown in capitals.
    local.writeGameFile("savegam3.xyz");
    local.writeGameFile("SAVEGAM1.L02");
    // A save with the game's own extension belongs to no patch. It must not appear in any case,
    // not even under 000, which has to report that nothing is kept.
    local.writeGameFile("SAVEGAM2.WL6");
    local.fromMainMenu(c.keys);
    EXPECT_NE(local.program.row(1).find("Saved games of"), std::string::npos) << local.program.row(1);
    std::vector<std::string> rows;
    // Drops the two blanks that indent each row. On an empty row substr(2) throws, so a list that
    // is too short ends the test there instead of reaching the comparison.
    for (int row = 5; row < 5 + static_cast<int>(c.rows.size()); ++row)
      rows.push_back(local.program.trimmedRow(row).substr(2));
    EXPECT_EQ(rows, c.rows);
    // The row after the last expected one has to be empty, otherwise surplus saves would go
    // unnoticed.
    EXPECT_EQ(local.program.trimmedRow(5 + static_cast<int>(c.rows.size())), "");
  }
  // Uses the lists of Install. The blank is the key that goes back, and it must not act as the
  // Space that stores a choice.
  EXPECT_FALSE(game.fromMainMenu(Then(kOpenLevels, {'v', ' '})));
  EXPECT_NE(program.row(1).find("levels"), std::string::npos);
}

// A game whose first engine is given its files keeps no save in the game
// folder: V shows the files of its saves folder for the game and levels.
TEST_F(PatchListTest, VShowsTheSavesFolderOfAGameWhoseEngineIsGivenItsFiles) {
  struct Case {
    // The order of the lines matters, since the first engine decides where the saves are looked
    // for. The last case lists ecwolf too, but behind dosbox, and so shows the game folder's save.
    std::string engines;  // ENGINES.WL6
    std::vector<KeyCode> keys;
    // The @ marks where the data folder goes, because its path is known only when the test runs.
    std::string folderRow;          // row 3; empty: none
    std::vector<std::string> rows;  // from row 5, trimmed
  } cases[] = {
      {"ecwolf\t/usr/games/ecwolf\r\n",
       Then(kOpenLevels, {'v'}),
       "ECWolf keeps them in @/saves/WL6/XYZ",
       {"savegam0.esg", "savegam1.esg"}},
      {"bstone\t/usr/games/bstone\r\ndosbox\tWOLF3D\r\n",
       Then(kOpenLevels, {key::kDown, 'v'}),
       "BStone keeps them in @/saves/WL6/L02",
       {"No saved game yet."}},
      // The game's own levels share the folder named by its data extension.
      {"lzwolf\t/usr/games/lzwolf\r\n",
       Then(kOpenLevels, {key::kUp, 'v'}),
       "LZWolf keeps them in @/saves/WL6/WL6",
       {"own.sav"}},
      // The first engine takes the rename swap: the saves the patch carries.
      {"dosbox\tWOLF3D\r\necwolf\t/usr/games/ecwolf\r\n", Then(kOpenLevels, {'v'}), "", {"SAVEGAM0.XYZ"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.engines);
    LauncherProgram local;
    Install(local);
    local.writeLevels(
        {PatchLine("000", "Original levels"), PatchLine("XYZ", "Xylophone levels"), PatchLine("L02", "Second levels")});
    // Present in each case, but expected only in the last: for an engine that is given its files,
    // this save must stay out of the list.
    local.writeGameFile("SAVEGAM0.XYZ");
    local.program.writeProgramBytes("ENGINES.WL6", c.engines);
    const std::string data = local.program.folder.at("data/tarndeck");
    local.program.machine.dataFolder = data;
    // Written before savegam0.esg although expected after it, so the list has to be in order of
    // name and not of creation.
    local.program.folder.write("data/tarndeck/saves/WL6/XYZ/savegam1.esg", "save");
    local.program.folder.write("data/tarndeck/saves/WL6/XYZ/savegam0.esg", "save");
    local.program.folder.write("data/tarndeck/saves/WL6/WL6/own.sav", "save");
    local.fromMainMenu(c.keys);
    EXPECT_NE(local.program.row(1).find("Saved games of"), std::string::npos) << local.program.row(1);
    // The row holds the folder whole, or its end when it is too long.
    const std::string row3 = local.program.trimmedRow(3);
    if (c.folderRow.empty()) {
      EXPECT_EQ(row3, "");
    } else {
      // For "ECWolf keeps them in @/saves/WL6/XYZ" the lead is 23 characters with its two blanks
      // and the end is 14. A row of 78 thus has 41 columns left for the data folder.
      const std::size_t at = c.folderRow.find('@');
      const std::string lead = "  " + c.folderRow.substr(0, at);
      const std::string whole = lead + data + c.folderRow.substr(at + 1);
      const std::string end = c.folderRow.substr(at + 1);
      // A longer path has to fill the row to exactly 78 columns: the lead, three dots, then the
      // tail of the path. Comparing the last characters makes sure that the part naming game and
      // levels is never what gets cut. The rfind at position 0 tests for a prefix.
      EXPECT_TRUE(row3 == whole || (row3.rfind(lead + "...", 0) == 0 && row3.size() == 78 &&
                                    row3.compare(row3.size() - end.size(), end.size(), end) == 0))
          << row3;
    }
    std::vector<std::string> rows;
    for (int row = 5; row < 5 + static_cast<int>(c.rows.size()); ++row)
      rows.push_back(local.program.trimmedRow(row).substr(2));
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(local.program.trimmedRow(5 + static_cast<int>(c.rows.size())), "");
  }
}

TEST_F(PatchListTest, FindAndFindAgainMoveTheHighlight) {
  // Find CHOK from entry 2, then again: nothing further down.
  EXPECT_FALSE(game.fromMainMenu(Then(kOpenGraphics, {'f', 'c', 'h', 'o', 'k', key::kEnter, 'a'})));
  // A repeat that finds nothing leaves the highlight on the last match. The text typed in small
  // letters is reported in capitals.
  EXPECT_EQ(markedTitle(), "Chokage walls");
  EXPECT_EQ(program.trimmedRow(2), "  There are no more occurrences of CHOK");

  for (KeyCode find : {key::kAltS, KeyCode{'F'}}) {
    LauncherProgram local;
    Install(local);
    EXPECT_FALSE(local.fromMainMenu(Then(kOpenGraphics, {find, 'g', 'r', key::kEnter})));
    // The search begins below the highlight: Cyan graphics, where the list opens, contains GR as
    // well, yet the next entry is the one found.
    EXPECT_EQ(RightTrimmed(local.program.row(local.markedRow()).substr(3, 74)), "Green graphics");
    // Position counted from 0: 28 blanks and the 16 characters of "Wolfenstein 3-D " put the word
    // at 44.
    EXPECT_EQ(local.program.row(1).find("graphics"), 28u + 16);  // redrawn with the heading
  }
}

// The first search goes from Cyan to Green. After Esc and Enter the list is on Cyan again and Up
// moves to Alpha. Had the G been remembered, finding again would move down to Cyan graphics, so
// staying on Alpha shows that it was dropped.
TEST_F(PatchListTest, FindStateStartsAfreshEachTimeTheListOpens) {
  for (KeyCode again : {KeyCode{'a'}, KeyCode{'A'}, key::kF3}) {
    LauncherProgram local;
    Install(local);
    // Found once, list left, opened again: find again has nothing to repeat.
    EXPECT_FALSE(
        local.fromMainMenu(Then(kOpenGraphics, {'f', 'g', key::kEnter, key::kEsc, key::kEnter, key::kUp, again})));
    EXPECT_EQ(RightTrimmed(local.program.row(local.markedRow()).substr(3, 74)), "Alpha graphics");
    EXPECT_EQ(local.program.trimmedRow(3).substr(0, 16), "    Graphics :  ");
  }
}

TEST_F(PatchListTest, ShellRunsInTheGameFolderAndRedraws) {
  EXPECT_FALSE(game.fromMainMenu(Then(kOpenLevels, {'S'})));
  ASSERT_EQ(program.processes.calls.size(), 1u);
  EXPECT_EQ(program.processes.calls[0].argv, std::vector<std::string>{"/bin/sh"});
  EXPECT_EQ(program.processes.calls[0].workingDirectory, program.folder.at("GAMES/WOLF3D"));
  // The shell takes over the screen, so the heading has to be drawn again once it ends.
  EXPECT_EQ(program.trimmedRow(1), std::string(29, ' ') + "Wolfenstein 3-D levels");
}

TEST_F(PatchListTest, StatusPromptsKeepTheList) {
  struct Case {
    KeyCode key;
    std::string row1;
    int beeps;
  } cases[] = {
      {key::kF1, "   To move the highlighted window to the desired item, use arrows, home, end,", 0},
      {key::kF2, "   The following keys work on selected menus only:", 0},
      {'M', "                    Near memory :", 0},
      {'x', std::string(16, ' ') + "Invalid selection.  Hit F1, then F2 for quick help.", 1},
      {key::kF4, std::string(16, ' ') + "Invalid selection.  Hit F1, then F2 for quick help.", 1},
  };
  // Down comes first so that the highlight is off the active entry. A prompt that opened the list
  // anew would put it back on Cyan instead of leaving it on Green.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row1);
    LauncherProgram local;
    Install(local);
    EXPECT_FALSE(local.fromMainMenu(Then(kOpenGraphics, {key::kDown, c.key})));
    // Only the start of the row is compared, which leaves free whatever follows "Near memory :".
    EXPECT_EQ(local.program.trimmedRow(1).substr(0, c.row1.size()), c.row1);
    EXPECT_EQ(local.program.speaker.beeps, c.beeps);
    EXPECT_EQ(RightTrimmed(local.program.row(local.markedRow()).substr(3, 74)), "Green graphics");
  }
}

TEST_F(PatchListTest, EmptyListStoresNothing) {
  game.writeGraphics({});
  // ZZZ is in neither list, so no entry is active and the file gives a distinct value to find
  // unchanged afterwards.
  game.writeActive("ZZZ", "XYZ");
  // Every move stays on the (missing) first entry; Enter, Space and ? only beep.
  EXPECT_FALSE(game.fromMainMenu(
      Then(kOpenGraphics, {key::kEnd, key::kPgDn, key::kPgUp, key::kHome, key::kDown, key::kEnter, ' ', '?'})));
  EXPECT_EQ(game.activeFile(), "\"ZZZ\",\"XYZ\"\r\n");
  EXPECT_TRUE(program.processes.calls.empty());
  // The notice at the game menu's draw and at the list's five draws, then
  // the three refused keys.
  EXPECT_EQ(program.speaker.beeps, 6 + 3);
  EXPECT_EQ(program.trimmedRow(1), std::string(16, ' ') + "Invalid selection.  Hit F1, then F2 for quick help.");
  // Columns 3 to 78 of the first list row: no entry and no leftover text may be drawn there.
  EXPECT_EQ(program.row(5).substr(2, 76), std::string(76, ' '));
  EXPECT_EQ(game.markedRow(), 0);

  // Esc still goes back to the game menu.
  LauncherProgram back;
  back.writeGraphics({});
  back.writeLevels({PatchLine("XYZ", "Xylophone levels")});
  back.writeActive("ZZZ", "XYZ");
  EXPECT_FALSE(back.fromMainMenu(Then(kOpenGraphics, {key::kEsc})));
  EXPECT_EQ(back.markedGameItem(), 1);
  // Confirms on the screen what the item number says: Graphics is the game menu's entry on row 5.
  EXPECT_EQ(back.program.row(5).substr(3, 8), "Graphics");
}

}  // namespace
}  // namespace td::test
