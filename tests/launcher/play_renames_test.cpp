// R on the game menu: the renames playing the game now would make, through
// the whole program, against the script the play then writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "platform/interpreter/script_preview.h"
#include "platform/text/text.h"
#include "support/keys.h"
#include "support/launcher_fixture.h"

namespace td::test {
namespace {

const Keys kPlay = Then(ToEntry("Play the game"), {key::kEnter});

// The game's own files, the graphics patch A01's VSWAP, the levels patch
// B01's maps and a save it carries, and a save of the game's own.
void Install(LauncherProgram& game) {
  game.writeGraphics({PatchLine("000", "Original graphics"), PatchLine("A01", "Alpha graphics")});
  game.writeLevels({PatchLine("000", "Original levels"), PatchLine("B01", "Bravo levels", "-b")});
  game.writeActive("A01", "B01");
  for (const char* name : {"MAPHEAD.WL6", "GAMEMAPS.WL6", "VSWAP.WL6", "AUDIOHED.WL6", "AUDIOT.WL6", "SAVEGAM0.WL6",
                           "VSWAP.A01", "MAPHEAD.B01", "GAMEMAPS.B01", "SAVEGAM2.B01"})
    game.writeGameFile(name, name);
}

// Rows 3 to 22 of the screen from column 3, trailing blanks removed, up to
// the first empty one.
std::vector<std::string> ListedRows(const TextScreen& screen) {
  std::vector<std::string> rows;
  for (int row = 3; row <= 22; ++row) {
    const std::string text = RightTrimmed(screen.rowText(row));
    if (text.empty()) break;
    rows.push_back(text.substr(2));
  }
  return rows;
}

std::vector<std::string> ListedRows(const HeadlessProgram& program) { return ListedRows(program.machine.screen); }

// Every file of the game folder with its contents.
std::map<std::string, std::string> GameFiles(const HeadlessProgram& program) {
  std::map<std::string, std::string> files;
  for (const std::string& name : program.folder.list(LauncherProgram::kGameFolder))
    files[name] = program.folder.read(std::string(LauncherProgram::kGameFolder) + "/" + name);
  return files;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

const std::vector<std::string> kSwapIn = {"ren GAMEMAPS.WL6 GAMEMAPS.ORG", "ren MAPHEAD.WL6 MAPHEAD.ORG",
                                          "ren SAVEGAM0.WL6 SAVEGAM0.ORG", "ren GAMEMAPS.B01 GAMEMAPS.WL6",
                                          "ren MAPHEAD.B01 MAPHEAD.WL6",   "ren SAVEGAM2.B01 SAVEGAM2.WL6",
                                          "ren VSWAP.WL6 VSWAP.ORG",       "ren VSWAP.A01 VSWAP.WL6"};
const std::vector<std::string> kPutBack = {"ren GAMEMAPS.WL6 GAMEMAPS.B01", "ren MAPHEAD.WL6 MAPHEAD.B01",
                                           "ren SAVEGAM2.WL6 SAVEGAM2.B01", "ren GAMEMAPS.ORG GAMEMAPS.WL6",
                                           "ren MAPHEAD.ORG MAPHEAD.WL6",   "ren SAVEGAM0.ORG SAVEGAM0.WL6",
                                           "ren VSWAP.WL6 VSWAP.A01",       "ren VSWAP.ORG VSWAP.WL6"};

// Both pages of the list: the swap in with the levels patch's save going
// in, the game with the levels' extension, the put-back and the pattern
// under which a new save goes back with the levels; the game folder is
// untouched and Esc brings the game menu back as it was.
TEST(PlayRenames, RListsTheRenamesOfAPlayOverTwoPages) {
  LauncherProgram game;
  Install(game);
  const std::string folder = game.program.folder.at(LauncherProgram::kGameFolder);
  const auto before = GameFiles(game.program);
  EXPECT_FALSE(game.fromMainMenu({'r'}));
  EXPECT_EQ(game.program.trimmedRow(1), std::string(22, ' ') + "What playing Wolfenstein 3-D renames");
  std::vector<std::string> expected = {"In " + folder + ":", "Before the game:"};
  for (const std::string& rename : kSwapIn) expected.push_back("  " + rename);
  expected.push_back("The game: WOLF3D -b");
  expected.push_back("After the game (put back):");
  for (const std::string& rename : kPutBack) expected.push_back("  " + rename);
  const std::vector<std::string> firstPage(expected.begin(), expected.begin() + 20);
  EXPECT_EQ(ListedRows(game.program), firstPage);
  EXPECT_EQ(game.program.trimmedRow(24), "  Rows 1-20 of 22: PgDn, PgUp, arrows for more, any other key back.");
  EXPECT_EQ(GameFiles(game.program), before);

  LauncherProgram paged;
  Install(paged);
  EXPECT_FALSE(paged.fromMainMenu({'R', key::kPgDn}));
  const std::vector<std::string> lastPage = ListedRows(paged.program);
  ASSERT_EQ(lastPage.size(), 20u);
  EXPECT_EQ(lastPage.front(), "  " + kSwapIn.front());
  EXPECT_EQ(lastPage[17], "  ren VSWAP.ORG VSWAP.WL6");
  EXPECT_EQ(lastPage[18] + " " + text::LeftTrimmed(lastPage[19]),
            "  and any file the game makes that matches ?A???A*.WL6 (such as a new saved game) goes to ?A???A*.B01");

  LauncherProgram back;
  Install(back);
  EXPECT_FALSE(back.fromMainMenu({'r', key::kEsc}));
  EXPECT_EQ(back.markedEntry(), "Graphics");
  EXPECT_EQ(back.program.trimmedRow(3).substr(4, 26), "Graphics :  Alpha graphics");
  EXPECT_EQ(GameFiles(back.program), before);
  EXPECT_FALSE(back.hasFlag("TARNDECK.BAT"));
}

// The list is the one the play's own script gives: the script Play writes
// next, walked on the same disk, lists the same lines.
TEST(PlayRenames, TheListIsThatOfTheScriptThePlayWrites) {
  const struct {
    const char* what;
    std::string command;  // the game line's command
    std::string engines;  // ENGINES.WL6; empty: none
    std::string shown;    // a line the list holds
  } cases[] = {
      {"its own command", "WOLF3D", "", "  ren VSWAP.A01 VSWAP.WL6"},
      // The wrapper's engine and command line, the game line's arguments in place.
      {"a wrapper", "TDWL6", "dosbox\tWOLF3D /nowait\r\n", "  which runs DOSBox: WOLF3D /nowait"},
      // A first engine given its files plays on a stage: nothing to rename.
      {"a staged engine", "TDWL6", "dosbox-staging\tWOLF3D\t\t/usr/bin/dosbox-staging\r\n", "  (no renames)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LauncherProgram game;
    game.program.install(
        {MenuLine("WL6", "Wolfenstein 3-D", c.command, "C:\\GAMES\\WOLF3D"), MenuLine("END", "Leave")});
    Install(game);
    game.writeActive("A01", "000");
    if (!c.engines.empty()) game.program.writeProgramBytes("ENGINES.WL6", c.engines);
    std::vector<std::string> shown;
    game.program.display.onPresent = [&shown](const TextScreen& screen) {
      if (screen.rowText(1).find("What playing") != std::string::npos) shown = ListedRows(screen);
    };
    EXPECT_TRUE(game.fromMainMenu(Then({'r', 'x'}, kPlay)));
    ASSERT_TRUE(game.hasFlag("TARNDECK.BAT"));
    const std::vector<std::string> script = Lines(game.program.programFile("TARNDECK.BAT"));
    const std::vector<std::string> walked = PreviewLines(PreviewLaunch(script, game.program.disk));
    // The script's own walk knows no wrappers: the list is it, and the wrapper's line.
    std::vector<std::string> listed = shown;
    std::erase_if(listed, [](const std::string& line) { return line.rfind("  which runs ", 0) == 0; });
    EXPECT_EQ(listed, walked);
    EXPECT_NE(std::find(shown.begin(), shown.end(), c.shown), shown.end()) << ::testing::PrintToString(shown);
  }
}

// A play the menu would refuse renames nothing: R says why instead.
TEST(PlayRenames, ARefusedPlayIsSaidInsteadOfAList) {
  const struct {
    const char* name;
    std::string graphics;
    std::string levels;
    std::string reason;  // a piece of what follows the first row
  } cases[] = {
      {"an id the list lacks", "ZZZ", "B01", "some patch file needs to be activated"},
      {"an id the id rules refuse", "A01", "*", "such an ID is no file extension"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LauncherProgram game;
    Install(game);
    game.writeLevels({PatchLine("000", "Original levels"), PatchLine(c.levels, "Chosen levels")});
    game.writeActive(c.graphics, c.levels);
    EXPECT_FALSE(game.fromMainMenu({'r'}));
    const std::vector<std::string> rows = ListedRows(game.program);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], "The play would be refused, so nothing is renamed:");
    std::string said;
    for (std::size_t row = 1; row < rows.size(); ++row) said += " " + text::LeftTrimmed(rows[row]);
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    EXPECT_EQ(game.program.trimmedRow(24), "  Press any key to return to the menu.");
  }
}

// The key help of the game menu names R; the lists it opens keep the usual
// last row, where ? shows documents.
TEST(PlayRenames, TheGameMenusKeyHelpNamesR) {
  const std::string kUsual = "   F10 exits the current menu. ? displays game documents, s shells to DOS";
  const std::string kGameMenu = "   F10 exits. e picks an engine, r lists a play's renames, s shells to DOS";
  const struct {
    Keys keys;
    std::string row3;
  } cases[] = {
      {{key::kF1}, kGameMenu},
      {{'?'}, kGameMenu},
      {{'/'}, kGameMenu},
      {Then(ToEntry("Graphics"), {key::kEnter, key::kF1}), kUsual},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.back());
    LauncherProgram game;
    Install(game);
    EXPECT_FALSE(game.fromMainMenu(c.keys));
    EXPECT_EQ(game.program.trimmedRow(1),
              "   To move the highlighted window to the desired item, use arrows, home, end,");
    EXPECT_EQ(game.program.trimmedRow(3), c.row3);
  }
}

// The paging keys move the rows shown within the list (22 rows, 20 a page)
// and stay on the screen; the prompt says which rows are shown.
TEST(PlayRenames, PagingKeysMoveWithinTheList) {
  const struct {
    Keys keys;
    int first;  // the list row on screen row 3
  } cases[] = {
      {{'r', key::kDown}, 2},
      {{'r', key::kPgDn}, 3},
      {{'r', key::kEnd}, 3},
      {{'r', key::kUp}, 1},
      {{'r', key::kPgDn, key::kUp}, 2},
      {{'r', key::kEnd, key::kHome}, 1},
      {{'r', key::kEnd, key::kPgUp}, 1},
  };
  // Each program has a folder of its own: its path is left out.
  auto listed = [](const LauncherProgram& game) {
    std::vector<std::string> rows = ListedRows(game.program);
    for (std::string& row : rows)
      if (const std::size_t at = row.find(game.program.folder.path()); at != std::string::npos)
        row.replace(at, game.program.folder.path().size(), "FOLDER");
    return rows;
  };
  LauncherProgram whole;
  Install(whole);
  EXPECT_FALSE(whole.fromMainMenu({'r'}));
  const std::vector<std::string> firstPage = listed(whole);
  ASSERT_EQ(firstPage.size(), 20u);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.keys.size()) + " keys, the last " + std::to_string(c.keys.back()));
    LauncherProgram game;
    Install(game);
    EXPECT_FALSE(game.fromMainMenu(c.keys));
    const std::vector<std::string> rows = listed(game);
    ASSERT_EQ(rows.size(), 20u);
    // The rows the first page showed from there on lead the screen.
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.end() - (c.first - 1)),
              std::vector<std::string>(firstPage.begin() + (c.first - 1), firstPage.end()));
    EXPECT_EQ(game.program.trimmedRow(24), "  Rows " + std::to_string(c.first) + "-" + std::to_string(c.first + 19) +
                                               " of 22: PgDn, PgUp, arrows for more, any other key back.");
  }
}

// A folder path longer than a row runs on to the next rows, whole; a folder
// still holding a file an earlier play set aside is said instead of renames.
TEST(PlayRenames, ALongFolderRunsOnAndAnEarlierSwapIsSaid) {
  const std::string deep = "GAMES/" + std::string(40, 'D') + "/" + std::string(40, 'E');
  LauncherProgram game("C:\\GAMES\\" + std::string(40, 'D') + "\\" + std::string(40, 'E'));
  game.program.folder.makeFolder(deep);
  game.writeGraphics({PatchLine("A01", "Alpha graphics")});
  game.writeLevels({PatchLine("B01", "Bravo levels")});
  game.program.folder.write(deep + "/ACTIVE.WL6", "\"A01\",\"B01\"\r\n");
  for (const char* name : {"VSWAP.WL6", "VSWAP.A01", "VSWAP.ORG"}) game.program.folder.write(deep + "/" + name, name);
  EXPECT_FALSE(game.fromMainMenu({'r'}));
  const std::vector<std::string> rows = ListedRows(game.program);
  const std::string line = "In " + game.program.folder.at(deep) + ":";
  ASSERT_GT(line.size(), 76u);
  std::string joined;
  std::size_t row = 0;
  for (; row < rows.size() && joined.size() < line.size(); ++row) joined += text::LeftTrimmed(rows[row]);
  EXPECT_EQ(joined, line);
  ASSERT_LT(row, rows.size());
  EXPECT_NE(rows[row].find("the folder still holds VSWAP.ORG from an earlier play"), std::string::npos) << rows[row];
  EXPECT_TRUE(std::none_of(rows.begin(), rows.end(),
                           [](const std::string& shown) { return shown.find("ren ") != std::string::npos; }));
}

}  // namespace
}  // namespace td::test
