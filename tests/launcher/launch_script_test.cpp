// TARNDECK.BAT as the two writers leave it on disk, byte for byte.
#include "launcher/launch_script.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "launcher/launcher_menus.h"
#include "support/child_process.h"
#include "support/headless_program.h"
#include "support/launcher_fixture.h"

namespace td::test {
namespace {

struct LaunchScriptTest : ::testing::Test {
  HeadlessProgram program;
  td::Run run{program.machine};
  LaunchScriptTest() {
    run.start.startDrive = "C:";
    run.start.startDirectory = "C:\\TD";
    run.launch.launchDrive = "D:";
    run.launch.launchPath = "D:\\GAMES\\CHOKAGE";
    run.launch.launchCommand = "CALL CHOKAGE";
    run.screen.colours.backgroundColour = 23;
  }
  // The two writers as the add-on menu and the game menu call them.
  using Writer = void (LaunchScriptTest::*)();
  void writeAddon() { WriteAddonScript(run.screen, run.start, run.launch); }
  void writeGame() {
    WriteGameScript(run.screen, run.start, run.launch, ActiveExtension(run.tables.levels, run.positions, run.launch));
  }
  // The file the writer leaves in the program folder; the run must end.
  std::string written(Writer writer) {
    EXPECT_THROW((this->*writer)(), EndOfRun);
    return program.programFile("TARNDECK.BAT");
  }
};

// A script as written out by hand in tests/launcher/golden.
std::string Golden(const std::string& name) {
  std::ifstream file(std::string(TARNDECK_GOLDEN_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST_F(LaunchScriptTest, AddonScriptHoldsTheEndScreenByDelay) {
  const struct {
    std::string delay;
    std::string golden;
  } cases[] = {
      {"  ", "addon_no_delay.bat"},
      {" 0", "addon_delay_0.bat"},
      {" 5", "addon_delay_5.bat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("delay '" + c.delay + "'");
    run.launch.launchDelay = c.delay;
    EXPECT_EQ(written(&LaunchScriptTest::writeAddon), Golden(c.golden));
  }
}

TEST_F(LaunchScriptTest, OnlyLeadingBlanksOfTheDelayAreRemovedForTheChoiceLine) {
  const struct {
    std::string delay;
    std::string line;
  } cases[] = {
      {"0 ", "choice /c\x1b /t:\x1b,0  /n "},
      {"12", "choice /c\x1b /t:\x1b,12 /n "},
      {"00", "choice /c\x1b /t:\x1b,00 /n "},
  };
  for (const auto& c : cases) {
    run.launch.launchDelay = c.delay;
    const std::vector<std::string> lines = AddonScriptLines(run.start, run.launch);
    ASSERT_EQ(lines.size(), 15u) << c.delay;
    EXPECT_EQ(lines[5], c.line) << c.delay;
  }
}

TEST_F(LaunchScriptTest, AddonScriptWritesEmptyValuesAsTheyAre) {
  run.launch.launchPath = "";
  run.launch.launchCommand = "";
  const std::vector<std::string> lines = AddonScriptLines(run.start, run.launch);
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[3], "cd ");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[9], "recover ");
}

TEST_F(LaunchScriptTest, AddonScriptReplacesAnOldFileAndClearsTheScreenGreyOnBlack) {
  program.writeProgramFile("TARNDECK.BAT", std::vector<std::string>(40, "an older and longer script line"));
  run.screen.console().setColours(14, 1);
  run.screen.console().print("left over");
  EXPECT_EQ(written(&LaunchScriptTest::writeAddon), Golden("addon_no_delay.bat"));
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(program.trimmedRow(r), "");
  EXPECT_EQ(program.attributeAt(1, 1), 7);
  EXPECT_EQ(program.attributeAt(25, 80), 7);
}

// A value holding a line break would add batch lines of its own.
TEST_F(LaunchScriptTest, LineBreaksInsideValuesAreDropped) {
  run.launch.launchPath = "D:\\A\r\ndel *.*";
  run.launch.launchCommand = "GO\nformat";
  const std::vector<std::string> addon = AddonScriptLines(run.start, run.launch);
  ASSERT_EQ(addon.size(), 14u);
  EXPECT_EQ(addon[3], "cd D:\\Adel *.*");
  EXPECT_EQ(addon[4], "GOformat");
  EXPECT_EQ(addon[9], "recover D:\\Adel *.*");
  const std::vector<std::string> game = GameScriptLines(run.start, run.launch, "-x\r\necho");
  ASSERT_EQ(game.size(), 39u);
  EXPECT_EQ(game[2], "cd D:\\Adel *.*");
  EXPECT_EQ(game[16], "GOformat -xecho");
  EXPECT_EQ(game[31], "recover D:\\Adel *.*");
}

// The first two characters of a path without a drive are no drive line:
// written as they are they would run as a program ("sh") inside the script.
TEST_F(LaunchScriptTest, OnlyRealDrivesBecomeDriveLines) {
  for (const std::string drive : {"sh", "  ", "", "1:", "d:"}) {
    run.launch.launchDrive = drive;
    run.start.startDrive = drive;
    const std::string expected = drive == "d:" ? drive : "  ";
    const std::vector<std::string> addon = AddonScriptLines(run.start, run.launch);
    EXPECT_EQ(addon[2], expected) << drive;
    EXPECT_EQ(addon[addon.size() - 2], expected) << drive;
    const std::vector<std::string> game = GameScriptLines(run.start, run.launch, "");
    EXPECT_EQ(game[1], expected) << drive;
    EXPECT_EQ(game[37], expected) << drive;
  }
}

TEST_F(LaunchScriptTest, GameScriptSwapsTheActivePatchesFamilyByFamily) {
  run.launch.launchPath = "D:\\GAMES\\WOLF3D";
  run.launch.launchCommand = "WOLF3D";
  run.tables.levels.count = 2;
  run.tables.levels.at(1) = MenuEntry{"B00", "", "", "", "  ", "  ", ""};
  run.tables.levels.at(2) = MenuEntry{"B01", "", "", "", "  ", "  ", "-e 2"};
  const struct {
    std::string dataId, graphics, levels, golden;
  } cases[] = {
      {"WL6", "A01", "B01", "game_wl6_a01_b01.bat"},
      // The shareware v1.0 edition keeps its data files under WL1; a blank
      // graphics id keeps its three characters.
      {"WL1", "   ", "B00", "game_wl1_levels_only.bat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    run.launch.dataId = c.dataId;
    run.launch.activeGraphicsId = c.graphics;
    run.launch.activeLevelsId = c.levels;
    run.positions.levelsPosition = 2;
    EXPECT_EQ(written(&LaunchScriptTest::writeGame), Golden(c.golden));
  }
  EXPECT_EQ(program.attributeAt(1, 1), 23);
  EXPECT_EQ(program.attributeAt(25, 80), 23);
}

// A game whose engine is given its files: no rename line at all, one line
// for tarn's stageplay with the game, the IDs and the levels extension. Any
// other engine keeps the rename swap, byte for byte.
TEST_F(LaunchScriptTest, AnEngineGivenItsFilesGetsTheStagedScriptAndNoRename) {
  run.launch.launchCommand = "WOLF3D";
  run.tables.levels.count = 2;
  run.tables.levels.at(1) = MenuEntry{"B00", "", "", "", "  ", "  ", ""};
  run.tables.levels.at(2) = MenuEntry{"B01", "", "", "", "  ", "  ", "-e 2"};
  using install::EngineKind;
  const struct {
    std::string gameId, dataId, path, graphics, levels;
    EngineKind engine;
    std::string golden;
    bool renames;
  } cases[] = {
      {"WL6", "WL6", "D:\\GAMES\\WOLF3D", "A01", "B01", EngineKind::kEcWolf, "game_wl6_staged_a01_b01.bat", false},
      // A blank id is written as "-", so that the words stay in their places.
      {"BS6", "BS6", "D:\\GAMES\\BLAKE", "   ", "B00", EngineKind::kBStone, "game_bs6_staged_levels_only.bat", false},
      {"WL6", "WL6", "D:\\GAMES\\WOLF3D", "A01", "B01", EngineKind::kWolf4Sdl, "game_wl6_a01_b01.bat", true},
      {"WL6", "WL6", "D:\\GAMES\\WOLF3D", "A01", "B01", EngineKind::kDosBox, "game_wl6_a01_b01.bat", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    run.launch.currentId = c.gameId;
    run.launch.dataId = c.dataId;
    run.launch.launchPath = c.path;
    run.launch.activeGraphicsId = c.graphics;
    run.launch.activeLevelsId = c.levels;
    run.positions.levelsPosition = 2;
    const install::EngineChoice engine{c.engine, "/usr/games/engine", ""};
    EXPECT_THROW(WriteGameScript(run.screen, run.start, run.launch,
                                 ActiveExtension(run.tables.levels, run.positions, run.launch), &engine),
                 EndOfRun);
    const std::string script = program.programFile("TARNDECK.BAT");
    EXPECT_EQ(script, Golden(c.golden));
    EXPECT_EQ(script.find("ren ") != std::string::npos, c.renames);
  }
  EXPECT_EQ(program.attributeAt(1, 1), 23);
}

TEST_F(LaunchScriptTest, GameCommandGetsTheActiveLevelsPatchsExtension) {
  run.launch.launchCommand = "WOLF3D";
  run.launch.activeGraphicsId = "A01";
  run.tables.levels.count = 2;
  run.tables.levels.at(1) = MenuEntry{"B00", "", "", "", "  ", "  ", "-e 1"};
  run.tables.levels.at(2) = MenuEntry{"B01", "", "", "", "  ", "  ", "-e 2"};
  run.tables.levels.at(3) = MenuEntry{"B01", "", "", "", "  ", "  ", "stale row past the count"};
  const struct {
    std::string levels;
    int levelsPosition;
    std::string commandLine;
  } cases[] = {
      {"B01", 2, "WOLF3D -e 2"},
      // The extension is the active levels patch's, wherever the position
      // points (nowhere yet, past the list, or the entry a list was left on).
      {"B01", 0, "WOLF3D -e 2"},
      {"B01", 3, "WOLF3D -e 2"},
      {"B00", 2, "WOLF3D -e 1"},
      {"ZZZ", 1, "WOLF3D "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levels + " " + std::to_string(c.levelsPosition));
    run.launch.activeLevelsId = c.levels;
    run.positions.levelsPosition = static_cast<std::int16_t>(c.levelsPosition);
    EXPECT_THROW(writeGame(), EndOfRun);
    const std::string script = program.programFile("TARNDECK.BAT");
    EXPECT_NE(script.find("\r\n" + c.commandLine + "\r\n: recover\r\n"), std::string::npos) << script;
  }
}

// A folder holding a character DOS cannot hold would redirect, pipe or
// quote in the cd and recover lines: neither script is written, an older
// one goes, and the run goes on. The command and the extension keep such
// characters: a user may mean the redirection.
TEST_F(LaunchScriptTest, AFolderDosCouldNotHoldIsRefusedWith76) {
  std::vector<int> errors;
  run.screen.toolkit.observer = [&errors](int number) { errors.push_back(number); };
  for (const char ch : {'<', '>', '|', '"'}) {
    SCOPED_TRACE(std::string(1, ch));
    for (Writer writer : {&LaunchScriptTest::writeAddon, &LaunchScriptTest::writeGame}) {
      errors.clear();
      program.writeProgramFile("TARNDECK.BAT", {"echo an older launch"});
      run.launch.launchPath = std::string("D:\\GAMES\\A") + ch + "B";
      EXPECT_NO_THROW((this->*writer)());
      EXPECT_EQ(errors, std::vector<int>{76});
      EXPECT_FALSE(program.hasProgramFile("TARNDECK.BAT"));
    }
    run.launch.launchPath = "D:\\GAMES\\CHOKAGE";
    run.launch.launchCommand = std::string("GO ") + ch + " LOG.TXT";
    EXPECT_NE(written(&LaunchScriptTest::writeAddon).find("\r\nGO " + std::string(1, ch) + " LOG.TXT\r\n"),
              std::string::npos);
    run.tables.levels.count = 1;
    run.tables.levels.at(1) = MenuEntry{"B01", "", "", "", "  ", "  ", std::string("-x ") + ch + " NUL"};
    run.launch.activeLevelsId = "B01";
    EXPECT_NE(
        written(&LaunchScriptTest::writeGame).find("\r\nGO " + std::string(1, ch) + " LOG.TXT -x " + ch + " NUL\r\n"),
        std::string::npos);
    EXPECT_EQ(errors, std::vector<int>{76});
  }
}

TEST_F(LaunchScriptTest, GameScriptWithAnEmptyCommandStartsWithTheBlank) {
  run.launch.launchCommand = "";
  EXPECT_EQ(GameScriptLines(run.start, run.launch, "-e 2")[16], " -e 2");
  EXPECT_EQ(GameScriptLines(run.start, run.launch, "")[16], " ");
}

// The installation on a write-protected disk: nothing is launched; each
// file that could not be written (the flag file's contents, the script) is
// reported once, and the add-on menu stays.
TEST(LaunchScriptProgramTest, ReadOnlyProgramFolderReportsEachFileOnceAndTheMenuStays) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  HeadlessProgram program;
  program.menus = LauncherMenus();
  program.install({MenuLine("ADD", "Add-ons")});
  program.writeProgramFile("ADDON.CFG", {AddonLine("Chokage", "CALL CHOKAGE", "C:\\GAMES\\CHOKAGE")});
  program.writeProgramFile("MENUFLAG.ADD", {"1,1"});
  const std::string folder = program.folder.at("TD");
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  const bool ended = program.runKeys("ADD", {key::kEnter, ' ', ' '});
  chmod(folder.c_str(), 0755);
  EXPECT_FALSE(ended);
  EXPECT_EQ(program.errorsShown, (std::vector<int>{70, 70}));
  EXPECT_FALSE(program.hasProgramFile("TARNDECK.BAT"));
  EXPECT_EQ(program.programFile("MENUFLAG.ADD"), "1,1\r\n");
  EXPECT_EQ(program.row(5).substr(3, 7), "Chokage");
}

// A disk that fills up half-way through TARNDECK.BAT (a write limit in a
// child process, so that it works as root too): the run does not end as a
// launch. One error screen, then the menu it came from; the flag file keeps
// that menu's name, and no TARNDECK.BAT is left for tarn to run (the older
// one is gone too).
TEST(LaunchScriptProgramTest, AScriptCutShortByAFullDiskIsNeverLeftToRun) {
  const std::string older = "@echo off\r\necho an older launch that must not run again\r\n";
  const struct {
    std::string name, argument, flag;
    std::string marked;  // the add-on, or Play
  } cases[] = {
      {"add-on", "ADD", "MENUFLAG.ADD", "Chokage"},
      {"game", "WL6", "MENUFLAG.WL6", "Play the game"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LauncherProgram game;
    HeadlessProgram& program = game.program;
    game.writeGraphics({PatchLine("A01", "Alpha graphics")});
    game.writeLevels({PatchLine("B01", "Beta levels")});
    game.writeActive("A01", "B01");
    program.writeProgramFile("ADDON.CFG", {AddonLine("Chokage", "CALL CHOKAGE", "C:\\GAMES\\CHOKAGE", " 5")});
    std::rename(program.folder.at("TD/MENUFLAG.TRN").c_str(), program.folder.at("TD/" + c.flag).c_str());
    program.writeProgramBytes("TARNDECK.BAT", older);
    // Enter launches the add-on, or plays (the game menu opens on Play after
    // a game); the space leaves the error screen.
    ChildResult child = RunWithFileSizeLimit(100, [&] {
      const bool ended = program.runKeys(c.argument, {key::kEnter, ' '});
      std::string errors;
      for (int number : program.errorsShown) errors += " " + std::to_string(number);
      return std::string(ended ? "ended" : "in the menu") + ", errors" + errors + ", marked " + game.markedEntry();
    });
    ASSERT_TRUE(child.exited) << child.report;
    EXPECT_EQ(child.report, "in the menu, errors 61, marked " + c.marked);
    std::vector<std::string> expected = {"ADDON.CFG", "COLOR.CFG",    "GRAPHICS.WL6", "LEVELS.WL6",
                                         "LIST",      "TARNDECK.CFG", c.flag};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(program.folder.list("TD"), expected);
    EXPECT_EQ(program.programFile(c.flag), "1,1\r\n");
  }
}

}  // namespace
}  // namespace td::test
