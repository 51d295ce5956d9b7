// The game menu of the whole program, entered from the main menu or after a
// game was played.
#include <gtest/gtest.h>

#include "support/keys.h"
#include "support/launcher_fixture.h"

namespace td::test {
namespace {

const std::string kTitleRow = std::string(32, ' ') + "Wolfenstein 3-D";  // trimmed
// From the game menu: "Play the game" chosen.
const Keys kPlay = Then(ToEntry("Play the game"), {key::kEnter});
const std::string kNoticeRow2 = "    patch before attempting to play the game. Or prepare to reboot!";

std::string NoticeRow1(const std::string& word) {
  return "    The CONFIG.WL6 file is corrupt or faulty. You MUST select a " + word;
}

// An 80-column row of blanks with texts placed at 1-based columns.
std::string Row(const std::vector<std::pair<int, std::string>>& pieces) {
  std::string row(80, ' ');
  for (const auto& [column, text] : pieces) row.replace(column - 1, text.size(), text);
  return row;
}

// A title of exactly `length` characters that shows where it starts and ends.
std::string TitleOf(int length, char fill) {
  std::string title(length, fill);
  title.front() = '[';
  title.back() = ']';
  return title;
}

struct GameMenuTest : ::testing::Test {
  LauncherProgram game;
  HeadlessProgram& program = game.program;
  GameMenuTest() {
    game.writeGraphics({PatchLine("AB", "Alpha graphics"), PatchLine("CDE", "Cyan graphics")});
    game.writeLevels({PatchLine("XYZ", "Xylophone levels", "-nowait"), PatchLine("L02", "Second levels")});
    game.writeActive("AB", "XYZ");
  }
};

TEST_F(GameMenuTest, ActivePatchRowsFollowTheTitleLengths) {
  struct Case {
    int graphics;
    std::vector<std::pair<int, std::string>> row2;
    std::vector<std::pair<int, std::string>> row3;
    int levels;
    std::vector<std::pair<int, std::string>> levelsRow2;
    std::vector<std::pair<int, std::string>> levelsRow3;
  } cases[] = {
      {23, {}, {{5, "Graphics :  "}, {17, TitleOf(23, 'g')}}, 23, {}, {{45, "Levels :  "}, {55, TitleOf(23, 'l')}}},
      {24,
       {{5, "Graphics :"}},
       {{5, TitleOf(24, 'g')}},
       30,
       {{70, "Levels :"}},
       {{48, TitleOf(30, 'l')}}},  // ends at column 77
      {30, {{5, "Graphics :"}}, {{5, TitleOf(30, 'g')}}, 36, {{71, "Levels :"}}, {{43, TitleOf(36, 'l')}}},
      {36, {{3, "Graphics :"}}, {{3, TitleOf(36, 'g')}}, 38, {{71, "Levels :"}}, {{42, TitleOf(38, 'l')}}},
      {38, {{3, "Graphics :"}}, {{2, TitleOf(38, 'g')}}, 24, {{70, "Levels :"}}, {{54, TitleOf(24, 'l')}}},
      {37, {{3, "Graphics :"}}, {{3, TitleOf(37, 'g')}}, 37, {{71, "Levels :"}}, {{42, TitleOf(37, 'l')}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("graphics " + std::to_string(c.graphics) + ", levels " + std::to_string(c.levels));
    LauncherProgram local;
    local.writeGraphics({PatchLine("AB", TitleOf(c.graphics, 'g'))});
    local.writeLevels({PatchLine("XYZ", TitleOf(c.levels, 'l'))});
    local.writeActive("AB", "XYZ");
    EXPECT_FALSE(local.fromMainMenu({}));
    auto row2 = c.row2;
    row2.insert(row2.end(), c.levelsRow2.begin(), c.levelsRow2.end());
    auto row3 = c.row3;
    row3.insert(row3.end(), c.levelsRow3.begin(), c.levelsRow3.end());
    EXPECT_EQ(local.program.row(2), Row(row2));
    EXPECT_EQ(local.program.row(3), Row(row3));
    EXPECT_EQ(local.program.attributeAt(3, 20), 7);  // the background colour
    EXPECT_EQ(local.program.speaker.beeps, 0);
  }
}

TEST_F(GameMenuTest, TitlesAreCutAt38AndLaterMatchesWriteOverEarlierOnes) {
  game.writeGraphics({PatchLine("AB", "An extremely long graphics title that goes on and on"),
                      PatchLine("CDE", "Other"), PatchLine("AB", "Short one")});
  game.writeLevels({PatchLine("XYZ", "Lev")});
  EXPECT_FALSE(game.fromMainMenu({}));
  EXPECT_EQ(program.trimmedRow(2), "  Graphics :");
  // The second AB title writes over the start of the first one only.
  EXPECT_EQ(program.row(3).substr(1, 38), " AnGraphics :  Short oneics title that");
}

TEST_F(GameMenuTest, NoticeWhenAnActiveIdNamesNoEntry) {
  struct Case {
    std::string graphicsId;
    std::string levelsId;
    std::string word;
  } cases[] = {{"ZZZ", "XYZ", "graphics"}, {"ZZZ", "QQQ", "graphics"}, {"CDE", "QQQ", "levels"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.graphicsId + c.levelsId);
    LauncherProgram local;
    local.writeGraphics({PatchLine("AB", "Alpha graphics"), PatchLine("CDE", "Cyan graphics")});
    local.writeLevels({PatchLine("XYZ", "Xylophone levels")});
    local.writeActive(c.graphicsId, c.levelsId);
    EXPECT_FALSE(local.fromMainMenu({}));
    HeadlessProgram& p = local.program;
    EXPECT_EQ(p.speaker.beeps, 1);
    EXPECT_EQ(p.trimmedRow(1), NoticeRow1(c.word));
    EXPECT_EQ(p.trimmedRow(2), kNoticeRow2);
    // Row 3 is wiped from column 5 to 76, also the graphics title before a levels notice.
    EXPECT_EQ(p.row(3).substr(4, 72), std::string(72, ' '));
  }
}

// A missing ACTIVE file is no error; lists without an entry for the game's
// own files (000) leave no patch active, and the notice asks for one.
TEST_F(GameMenuTest, MissingActiveFileGivesTheGraphicsNotice) {
  std::remove(game.program.folder.at("GAMES/WOLF3D/ACTIVE.WL6").c_str());
  EXPECT_FALSE(game.fromMainMenu({}));
  EXPECT_TRUE(program.errorsShown.empty());
  EXPECT_EQ(program.trimmedRow(1), NoticeRow1("graphics"));
  EXPECT_EQ(program.trimmedRow(2), kNoticeRow2);
}

// A new game folder (no ACTIVE file yet) whose lists start with the entries
// for the game's own files shows them active, plays them and writes nothing.
TEST_F(GameMenuTest, MissingActiveFileWithOriginalEntriesShowsThemActiveAndPlays) {
  for (const bool play : {false, true}) {
    SCOPED_TRACE(play ? "played" : "shown");
    LauncherProgram fresh;
    fresh.writeGraphics({PatchLine("000", "Original graphics"), PatchLine("AB", "Alpha graphics")});
    fresh.writeLevels({PatchLine("000", "Original levels")});
    HeadlessProgram& p = fresh.program;
    if (!play) {
      EXPECT_FALSE(fresh.fromMainMenu({}));
      EXPECT_EQ(p.row(3), Row({{5, "Graphics :  Original graphics"}, {45, "Levels :  Original levels"}}));
      EXPECT_EQ(p.trimmedRow(2), "");
    } else {
      EXPECT_TRUE(fresh.fromMainMenu(kPlay));
      ASSERT_TRUE(fresh.hasFlag("TARNDECK.BAT"));
      EXPECT_NE(p.programFile("TARNDECK.BAT").find("if exist VSWAP.000 ren VSWAP.WL6 VSWAP.ORG\r\n"),
                std::string::npos);
    }
    EXPECT_TRUE(p.errorsShown.empty());
    EXPECT_EQ(p.speaker.beeps, 0);
    EXPECT_FALSE(p.folder.exists(std::string(LauncherProgram::kGameFolder) + "/ACTIVE.WL6"));
  }
}

TEST_F(GameMenuTest, HighlightOnGraphicsFromTheMainMenuAndOnPlayAfterAGame) {
  EXPECT_FALSE(game.fromMainMenu({}));
  EXPECT_EQ(game.markedGameItem(), 1);
  EXPECT_EQ(program.row(5).substr(3, 19), "Graphics           ");
  EXPECT_EQ(program.row(9).substr(3, 19), "Exit to DOS        ");
  EXPECT_EQ(program.attributeAt(5, 22), 112);  // the whole padded item
  EXPECT_EQ(program.attributeAt(5, 23), 23);
  EXPECT_EQ(program.trimmedRow(1), kTitleRow);

  LauncherProgram restarted;
  restarted.writeGraphics({PatchLine("AB", "Alpha graphics")});
  restarted.writeLevels({PatchLine("XYZ", "Xylophone levels")});
  restarted.writeActive("AB", "XYZ");
  EXPECT_FALSE(restarted.afterPlaying({}));
  EXPECT_EQ(restarted.markedEntry(), "Play the game");
  EXPECT_EQ(restarted.program.row(3).substr(4, 26), "Graphics :  Alpha graphics");
}

TEST_F(GameMenuTest, MovingKeysAndStatusPrompts) {
  const std::string kHelp1 = "   To move the highlighted window to the desired item, use arrows, home, end,";
  const std::string kFirst = "Graphics";
  const std::string kLast = "Exit to DOS";
  struct Case {
    std::vector<KeyCode> keys;
    std::string marked;  // the entry lit
    std::string row1;    // trimmed
  } cases[] = {
      {{key::kEnd}, kLast, kTitleRow},
      {{key::kEnd, key::kHome}, kFirst, kTitleRow},
      {{key::kDown, key::kPgDn}, kLast, kTitleRow},
      {{key::kEnd, key::kPgUp}, kFirst, kTitleRow},
      {{key::kDown, '?'}, "Levels", kHelp1},
      {{'/'}, kFirst, kHelp1},
      {{key::kF1}, kFirst, kHelp1},
      {{key::kF2}, kFirst, "   The following keys work on selected menus only:"},
      {{'m'}, kFirst, "                    Near memory :"},
      {{'x'}, kFirst, std::string(16, ' ') + "Invalid selection.  Hit F1, then F2 for quick help."},
      {{key::kRight}, kLast, kTitleRow},  // 19 further, at most the last item
      {{key::kRight, key::kLeft}, kFirst, kTitleRow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row1);
    LauncherProgram local;
    local.writeGraphics({PatchLine("AB", "Alpha graphics")});
    local.writeLevels({PatchLine("XYZ", "Xylophone levels")});
    local.writeActive("AB", "XYZ");
    EXPECT_FALSE(local.fromMainMenu(c.keys));
    EXPECT_EQ(local.markedEntry(), c.marked);
    EXPECT_EQ(local.program.trimmedRow(1).substr(0, c.row1.size()), c.row1);
    EXPECT_EQ(local.program.speaker.beeps, c.keys.back() == 'x' ? 1 : 0);
    EXPECT_TRUE(local.hasFlag("MENUFLAG.WL6"));
  }
}

TEST_F(GameMenuTest, WaysOutRenameTheFlagFileInTheProgramFolder) {
  struct Case {
    std::vector<KeyCode> keys;
    std::string flag;
    bool ended;
  } cases[] = {
      {{key::kEsc}, "MENUFLAG.TRN", false},
      {{'q'}, "MENUFLAG.TRN", false},
      {{'Q'}, "MENUFLAG.TRN", false},
      {{key::kF10}, "MENUFLAG.TRN", false},
      {Then(ToEntry("Return to main menu"), {key::kEnter}), "MENUFLAG.TRN", false},
      {{key::kEnd, ' '}, "MENUFLAG.END", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag + std::to_string(c.keys.size()));
    LauncherProgram local;
    local.writeGraphics({PatchLine("AB", "Alpha graphics")});
    local.writeLevels({PatchLine("XYZ", "Xylophone levels")});
    local.writeActive("AB", "XYZ");
    EXPECT_EQ(local.fromMainMenu(c.keys), c.ended);
    EXPECT_TRUE(local.hasFlag(c.flag));
    EXPECT_FALSE(local.hasFlag("MENUFLAG.WL6"));
    EXPECT_FALSE(local.hasFlag("TARNDECK.BAT"));
    EXPECT_EQ(local.program.programFile(c.flag), "1,1\r\n");  // renamed, not rewritten
    EXPECT_TRUE(local.program.errorsShown.empty());
    // Back in the main menu: its title row and its own items.
    if (!c.ended) {
      EXPECT_EQ(local.program.row(5).substr(3, 15), "Wolfenstein 3-D");
    }
  }
}

TEST_F(GameMenuTest, PlayWritesTheScriptInTheProgramFolderAndKeepsTheFlag) {
  EXPECT_TRUE(game.fromMainMenu(kPlay));
  EXPECT_TRUE(game.hasFlag("MENUFLAG.WL6"));
  ASSERT_TRUE(game.hasFlag("TARNDECK.BAT"));
  EXPECT_FALSE(program.folder.exists("GAMES/WOLF3D/TARNDECK.BAT"));
  // The active levels patch chose the command extension.
  EXPECT_NE(program.programFile("TARNDECK.BAT").find("\r\nWOLF3D -nowait\r\n"), std::string::npos);
}

TEST_F(GameMenuTest, PlayIsRefusedOnlyForAnIdMissingFromItsList) {
  struct Case {
    std::string name;
    std::vector<std::string> graphics;
    std::string graphicsId;  // empty: no ACTIVE.WL6
    std::string levelsId;
    bool refused;
  } cases[] = {
      {"damaged graphics id", {PatchLine("AB", "Alpha")}, "ZZZ", "XYZ", true},
      {"damaged levels id", {PatchLine("AB", "Alpha")}, "AB", "QQQ", true},
      {"no graphics chosen yet", {PatchLine("AB", "Alpha")}, "   ", "XYZ", false},
      {"empty graphics list", {}, "ZZZ", "XYZ", false},
      {"no ACTIVE file", {PatchLine("AB", "Alpha")}, "", "", false},
      {"both match", {PatchLine("AB", "Alpha")}, "AB", "XYZ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LauncherProgram local;
    local.writeGraphics(c.graphics);
    local.writeLevels({PatchLine("XYZ", "Xylophone levels")});
    std::vector<KeyCode> keys;
    if (c.graphicsId.empty()) {
      keys = {'1', '2'};  // answers the two error screens of the missing file
    } else {
      local.writeActive(c.graphicsId, c.levelsId);
    }
    keys = Then(keys, kPlay);
    const bool ended = local.fromMainMenu(keys);
    HeadlessProgram& p = local.program;
    EXPECT_EQ(ended, !c.refused);
    EXPECT_EQ(local.hasFlag("TARNDECK.BAT"), !c.refused);
    if (!c.refused) continue;
    // 79 columns each; column 80 keeps its blank.
    EXPECT_EQ(p.row(1),
              "      Sorry, some patch file needs to be activated or else you will get        " + std::string(" "));
    EXPECT_EQ(p.row(2),
              "      a system hang.  TarnDeck will not allow you to play the game.            " + std::string(" "));
    EXPECT_EQ(p.row(3),
              "      Press any key to continue...                                             " + std::string(" "));
    EXPECT_EQ(p.attributeAt(2, 40), 7);
    EXPECT_EQ(p.speaker.beeps, 2);  // the notice, then the refusal

    // A key redraws the menu, still on the item, and nothing is written.
    LauncherProgram again;
    again.writeGraphics(c.graphics);
    again.writeLevels({PatchLine("XYZ", "Xylophone levels")});
    again.writeActive(c.graphicsId, c.levelsId);
    EXPECT_FALSE(again.fromMainMenu(Then(kPlay, {'k'})));
    EXPECT_EQ(again.markedEntry(), "Play the game");
    EXPECT_EQ(again.program.trimmedRow(2), kNoticeRow2);
    EXPECT_FALSE(again.hasFlag("TARNDECK.BAT"));
  }
}

// A hand-edited list may hold IDs the ID rules refuse; an active one is not
// played (its renames would match other files or keep the game's own away),
// and the refusal names the entry and tarn check. The game folder is left
// as it was.
TEST_F(GameMenuTest, PlayIsRefusedForAnActiveIdTheIdRulesRefuse) {
  const struct {
    std::string graphicsId, levelsId, row1;
  } cases[] = {
      {"*", "XYZ", "      TarnDeck will not play the graphics entry \"Stars\" (ID *):"},
      {"???", "XYZ",
       "      TarnDeck will not play the graphics entry \"Stars\" (ID ??"
       "?):"},
      {"A?1", "XYZ", "      TarnDeck will not play the graphics entry \"Stars\" (ID A?1):"},
      {"A*", "XYZ", "      TarnDeck will not play the graphics entry \"Stars\" (ID A*):"},
      {"A.1", "XYZ", "      TarnDeck will not play the graphics entry \"Stars\" (ID A.1):"},
      {"org", "XYZ", "      TarnDeck will not play the graphics entry \"Stars\" (ID org):"},
      {"WL6", "XYZ", "      TarnDeck will not play the graphics entry \"Stars\" (ID WL6):"},
      {"AB", "A 1", "      TarnDeck will not play the levels entry \"Stars\" (ID A 1):"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.graphicsId + "/" + c.levelsId);
    LauncherProgram local;
    local.writeGraphics({PatchLine("AB", "Alpha"), PatchLine(c.graphicsId, "Stars")});
    local.writeLevels({PatchLine("XYZ", "Xylophone levels"), PatchLine(c.levelsId, "Stars")});
    local.writeActive(c.graphicsId, c.levelsId);
    local.writeGameFile("vswap.wl6");
    local.writeGameFile("vswap.ab");
    const std::vector<std::string> before = local.program.folder.list(LauncherProgram::kGameFolder);
    EXPECT_FALSE(local.fromMainMenu(kPlay));
    HeadlessProgram& p = local.program;
    EXPECT_EQ(p.trimmedRow(1), c.row1);
    EXPECT_EQ(p.trimmedRow(2), "      such an ID is no file extension. Change it; tarn check lists them all.");
    EXPECT_EQ(p.trimmedRow(3), "      Press any key to continue...");
    EXPECT_FALSE(local.hasFlag("TARNDECK.BAT"));
    EXPECT_EQ(p.folder.list(LauncherProgram::kGameFolder), before);
  }
}

TEST_F(GameMenuTest, AGameWithoutActiveFileIsNotRefusedForAnotherGamesIds) {
  program.install({MenuLine("WL6", "Wolfenstein 3-D", "WOLF3D", "C:\\GAMES\\WOLF3D"),
                   MenuLine("SOD", "Spear of Destiny", "SPEAR", "C:\\GAMES\\SPEAR")});
  program.folder.makeFolder("GAMES/SPEAR");
  program.writeProgramFile("GRAPHICS.SOD", {PatchLine("S01", "Spear graphics")});
  program.writeProgramFile("LEVELS.SOD", {PatchLine("S02", "Spear levels")});
  game.writeActive("ZZZ", "XYZ");
  // WL6 is refused; SOD has no ACTIVE.SOD and no patch chosen yet: it plays
  // with its own files, and WL6's ids do not reach its script.
  EXPECT_TRUE(
      game.fromMainMenu(Then(kPlay, {'k', key::kEsc}, ToEntry("Spear of Destiny"), {key::kEnter, '1', '2'}, kPlay)));
  EXPECT_TRUE(program.errorsShown.empty());
  EXPECT_TRUE(game.hasFlag("MENUFLAG.SOD"));
  ASSERT_TRUE(game.hasFlag("TARNDECK.BAT"));
  EXPECT_NE(program.programFile("TARNDECK.BAT").find("cd C:\\GAMES\\SPEAR\r\n"), std::string::npos);
  EXPECT_NE(program.programFile("TARNDECK.BAT").find("if exist VSWAP.    ren VSWAP.SOD VSWAP.ORG\r\n"),
            std::string::npos);
  EXPECT_NE(program.programFile("TARNDECK.BAT").find("if exist MAPHEAD.    ren ?A???A*.SOD ?A???A*.ORG\r\n"),
            std::string::npos);
}

TEST_F(GameMenuTest, GameWithoutAFolderStartsNoShell) {
  LauncherProgram bare("");
  bare.writeGraphics({PatchLine("AB", "Alpha graphics")});
  bare.writeLevels({PatchLine("XYZ", "Xylophone levels")});
  EXPECT_FALSE(bare.fromMainMenu({'1'}));
  EXPECT_EQ(bare.program.errorsShown, (std::vector<int>{76}));
  EXPECT_TRUE(bare.program.processes.calls.empty());
  EXPECT_EQ(bare.markedGameItem(), 1);
}

TEST_F(GameMenuTest, ShellRunsInTheGameFolderAndRedraws) {
  EXPECT_FALSE(game.fromMainMenu({key::kDown, 's'}));
  ASSERT_EQ(program.processes.calls.size(), 1u);
  EXPECT_EQ(program.processes.calls[0].argv, std::vector<std::string>{"/bin/sh"});
  EXPECT_EQ(program.processes.calls[0].workingDirectory, program.folder.at("GAMES/WOLF3D"));
  EXPECT_EQ(program.trimmedRow(1), kTitleRow);
  EXPECT_EQ(game.markedGameItem(), 2);
}

TEST_F(GameMenuTest, MissingGameFolderIsReportedAtEveryDrawAndTheMenuStaysUsable) {
  LauncherProgram missing("C:\\GAMES\\NOPE");
  missing.writeGraphics({PatchLine("AB", "Alpha graphics")});
  missing.writeLevels({PatchLine("XYZ", "Xylophone levels")});
  HeadlessProgram& p = missing.program;
  // Stops on the first error screen.
  EXPECT_FALSE(missing.fromMainMenu({}));
  EXPECT_EQ(p.trimmedRow(1), std::string(23, ' ') + "Directory C:\\GAMES\\NOPE not found.");
  EXPECT_EQ(p.row(3).substr(66, 11), "Error =  76");

  // 76 (the ACTIVE file missing in the program folder is no error); a shell
  // redraws and reports 76 again; Esc goes back to the main menu.
  LauncherProgram again("C:\\GAMES\\NOPE");
  again.writeGraphics({PatchLine("AB", "Alpha graphics")});
  again.writeLevels({PatchLine("XYZ", "Xylophone levels")});
  EXPECT_FALSE(again.fromMainMenu({'1', key::kDown, 's', '4', key::kEsc}));
  HeadlessProgram& q = again.program;
  EXPECT_EQ(q.errorsShown, (std::vector<int>{76, 76}));
  ASSERT_EQ(q.processes.calls.size(), 1u);
  EXPECT_EQ(q.processes.calls[0].workingDirectory, q.folder.at("TD"));
  EXPECT_TRUE(again.hasFlag("MENUFLAG.TRN"));
  EXPECT_FALSE(again.hasFlag("MENUFLAG.WL6"));
  EXPECT_EQ(q.row(5).substr(3, 15), "Wolfenstein 3-D");
}

// A game folder DOS could not hold is refused with 76 even when the host
// has it: the menu never changes there (the shell opens in the program
// folder), and Play writes no script. Each draw and the refused Play show
// one error screen each; the menu stays.
TEST_F(GameMenuTest, AFolderDosCouldNotHoldIsRefusedAndTheMenuStays) {
  for (const char ch : {'<', '>', '|', '"'}) {
    const std::string folder = std::string("GAMES/W") + ch + "D";
    SCOPED_TRACE(folder);
    LauncherProgram odd("C:\\GAMES\\W" + std::string(1, ch) + "D");
    odd.writeGraphics({PatchLine("AB", "Alpha graphics")});
    odd.writeLevels({PatchLine("XYZ", "Xylophone levels")});
    HeadlessProgram& p = odd.program;
    p.folder.write(folder + "/ACTIVE.WL6", "\"AB \",\"XYZ\"\r\n");
    p.writeProgramFile("ACTIVE.WL6", {"\"AB \",\"XYZ\""});
    // Error screen, shell and its redraw's error screen, then Play: its
    // refusal and the redraw's, and a last key for the menu.
    EXPECT_FALSE(odd.fromMainMenu(Then({' ', 's', ' '}, kPlay, {' ', ' '})));
    EXPECT_EQ(p.errorsShown, (std::vector<int>{76, 76, 76, 76}));
    ASSERT_EQ(p.processes.calls.size(), 1u);
    EXPECT_EQ(p.processes.calls[0].workingDirectory, p.folder.at("TD"));
    EXPECT_FALSE(odd.hasFlag("TARNDECK.BAT"));
    EXPECT_TRUE(odd.hasFlag("MENUFLAG.WL6"));
    EXPECT_EQ(odd.markedEntry(), "Play the game");
  }
}

}  // namespace
}  // namespace td::test
