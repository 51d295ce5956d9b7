// TARNDECK.BAT as the two writers leave it on disk, byte for byte.
#include "launcher/launch_script.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "launcher/launcher_menus.h"
#include "support/headless_program.h"

namespace td::test {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

struct LaunchScriptTest : ::testing::Test {
  HeadlessProgram program;
  td::Run run{program.machine};
  LaunchScriptTest() {
    RunState& state = run.state;
    state.startDrive = "C:";
    state.startDirectory = "C:\\TD";
    state.launchDrive = "D:";
    state.launchPath = "D:\\GAMES\\CHOKAGE";
    state.launchCommand = "CALL CHOKAGE";
    run.colours.backgroundColour = 23;
  }
  // The file the writer leaves in the program folder; the run must end.
  std::string written(void (*writer)(td::Run&)) {
    EXPECT_THROW(writer(run), EndOfRun);
    return program.programFile("TARNDECK.BAT");
  }
};

// The lines around the end-screen lines of the add-on script.
std::vector<std::string> AddonScript(const std::vector<std::string>& endScreen,
                                     const std::string& path = "D:\\GAMES\\CHOKAGE",
                                     const std::string& command = "CALL CHOKAGE") {
  std::vector<std::string> lines = {"@echo off", "if \"%1\"==\"recover\" goto end2", "D:", "cd " + path, command};
  lines.insert(lines.end(), endScreen.begin(), endScreen.end());
  for (const char* line : {"if exist \"TEXZK_EN.EXE\" mode 80,25", "cls", "goto end", ":end2"}) lines.push_back(line);
  lines.push_back("recover " + path);
  for (const char* line : {"goto end", ":end", "C:", "cd C:\\TD"}) lines.push_back(line);
  return lines;
}

TEST_F(LaunchScriptTest, AddonScriptHoldsTheEndScreenByDelay) {
  const struct {
    std::string delay;
    std::vector<std::string> endScreen;
  } cases[] = {
      {"  ", {}},
      {" 0", {"pause > temp.txt", "del temp.txt"}},
      // Only leading blanks are removed before the test for "0".
      {"0 ", {"choice /c\x1b /t:\x1b,0  /n "}},
      {" 5", {"choice /c\x1b /t:\x1b,5 /n "}},
      {"12", {"choice /c\x1b /t:\x1b,12 /n "}},
      {"00", {"choice /c\x1b /t:\x1b,00 /n "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("delay '" + c.delay + "'");
    run.state.launchDelay = c.delay;
    EXPECT_EQ(written(WriteAddonScript), Joined(AddonScript(c.endScreen)));
    EXPECT_EQ(AddonScriptLines(run.state), AddonScript(c.endScreen));
  }
}

TEST_F(LaunchScriptTest, AddonScriptWritesEmptyValuesAsTheyAre) {
  run.state.launchPath = "";
  run.state.launchCommand = "";
  EXPECT_EQ(written(WriteAddonScript), Joined(AddonScript({}, "", "")));
}

TEST_F(LaunchScriptTest, AddonScriptReplacesAnOldFileAndClearsTheScreenGreyOnBlack) {
  program.writeProgramFile("TARNDECK.BAT", std::vector<std::string>(40, "an older and longer script line"));
  run.console().setColours(14, 1);
  run.console().print("left over");
  EXPECT_EQ(written(WriteAddonScript), Joined(AddonScript({})));
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(program.trimmedRow(r), "");
  EXPECT_EQ(program.attributeAt(1, 1), 7);
  EXPECT_EQ(program.attributeAt(25, 80), 7);
}

// A value holding a line break would add batch lines of its own.
TEST_F(LaunchScriptTest, LineBreaksInsideValuesAreDropped) {
  run.state.launchPath = "D:\\A\r\ndel *.*";
  run.state.launchCommand = "GO\nformat";
  const std::vector<std::string> addon = AddonScriptLines(run.state);
  EXPECT_EQ(addon, AddonScript({}, "D:\\Adel *.*", "GOformat"));
  const std::vector<std::string> game = GameScriptLines(run.state, "-x\r\necho");
  ASSERT_EQ(game.size(), 39u);
  EXPECT_EQ(game[2], "cd D:\\Adel *.*");
  EXPECT_EQ(game[16], "GOformat -xecho");
  EXPECT_EQ(game[31], "recover D:\\Adel *.*");
}

// The first two characters of a path without a drive are no drive line:
// written as they are they would run as a program ("sh") inside the script.
TEST_F(LaunchScriptTest, OnlyRealDrivesBecomeDriveLines) {
  for (const std::string drive : {"sh", "  ", "", "1:", "d:"}) {
    run.state.launchDrive = drive;
    run.state.startDrive = drive;
    const std::string expected = drive == "d:" ? drive : "  ";
    const std::vector<std::string> addon = AddonScriptLines(run.state);
    EXPECT_EQ(addon[2], expected) << drive;
    EXPECT_EQ(addon[addon.size() - 2], expected) << drive;
    const std::vector<std::string> game = GameScriptLines(run.state, "");
    EXPECT_EQ(game[1], expected) << drive;
    EXPECT_EQ(game[37], expected) << drive;
  }
}

std::vector<std::string> GameScript(const std::string& g, const std::string& p, const std::string& l,
                                    const std::string& commandLine) {
  return {
      "@echo off",
      "D:",
      "cd D:\\GAMES\\WOLF3D",
      "if \"%1\"==\"recover\" goto recover",
      "if exist MAPHEAD.ORG goto end2",
      "if exist VSWAP.ORG goto end2",
      "if exist MAPHEAD." + l + " ren ?A???A*." + g + " ?A???A*.ORG",
      "if exist MAPHEAD." + l + " ren ?A???A*." + l + " ?A???A*." + g,
      "if exist MAPTEMP." + l + " ren MAPTEMP." + g + " MAPTEMP.ORG",
      "if exist MAPTEMP." + l + " ren MAPTEMP." + l + " MAPTEMP." + g,
      "if exist AUDIOHED." + p + " ren AUD*." + g + " AUD*.ORG",
      "if exist AUDIOHED." + p + " ren AUD*." + p + " AUD*." + g,
      "if exist VGAHEAD." + p + " ren VGA*." + g + " VGA*.ORG",
      "if exist VGAHEAD." + p + " ren VGA*." + p + " VGA*." + g,
      "if exist VSWAP." + p + " ren VSWAP." + g + " VSWAP.ORG",
      "if exist VSWAP." + p + " ren VSWAP." + p + " VSWAP." + g,
      commandLine,
      ": recover",
      "if exist MAPHEAD.ORG ren ?A???A*." + g + " ?A???A*." + l,
      "if exist MAPHEAD.ORG ren ?A???A*.ORG ?A???A*." + g,
      "if exist MAPTEMP.ORG ren MAPTEMP." + g + " MAPTEMP." + l,
      "if exist MAPTEMP.ORG ren MAPTEMP.ORG MAPTEMP." + g,
      "if exist AUDIOHED.ORG ren AUD*." + g + " AUD*." + p,
      "if exist AUDIOHED.ORG ren AUD*.ORG AUD*." + g,
      "if exist VGAHEAD.ORG ren VGA*." + g + " VGA*." + p,
      "if exist VGAHEAD.ORG ren VGA*.ORG VGA*." + g,
      "if exist VSWAP.ORG ren VSWAP." + g + " VSWAP." + p,
      "if exist VSWAP.ORG ren VSWAP.ORG VSWAP." + g,
      "goto end",
      ":end2",
      "cd ..\\",
      "recover D:\\GAMES\\WOLF3D",
      "echo Needed to recover...",
      "echo Try again!",
      "pause",
      "goto end",
      ":end",
      "C:",
      "cd C:\\TD",
  };
}

TEST_F(LaunchScriptTest, GameScriptSwapsTheActivePatches) {
  run.state.launchPath = "D:\\GAMES\\WOLF3D";
  run.state.launchCommand = "WOLF3D";
  run.levels.count = 2;
  run.levels.at(1) = MenuEntry{"B00", "", "", "", "  ", "  ", "-e 1"};
  run.levels.at(2) = MenuEntry{"B01", "", "", "", "  ", "  ", "-e 2"};
  run.levels.at(3) = MenuEntry{"B01", "", "", "", "  ", "  ", "stale row past the count"};
  const struct {
    std::string dataId, graphics, levels;
    int levelsPosition;
    std::string g, p, l, commandLine;
  } cases[] = {
      {"WL6", "A01", "B01", 2, "WL6", "A01", "B01", "WOLF3D -e 2"},
      // The extension is the active levels patch's, wherever the position
      // points (nowhere yet, past the list, or the entry a list was left on).
      {"WL6", "A01", "B01", 0, "WL6", "A01", "B01", "WOLF3D -e 2"},
      {"WL6", "A01", "B01", 3, "WL6", "A01", "B01", "WOLF3D -e 2"},
      {"WL6", "A01", "B00", 2, "WL6", "A01", "B00", "WOLF3D -e 1"},
      {"WL6", "A01", "ZZZ", 1, "WL6", "A01", "ZZZ", "WOLF3D "},
      // The shareware v1.0 edition keeps its data files under WL1.
      {"WL1", "A01", "B00", 1, "WL1", "A01", "B00", "WOLF3D -e 1"},
      // Short and missing patch ids keep their full three characters.
      {"SOD", "AB", "   ", 1, "SOD", "AB ", "   ", "WOLF3D "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dataId + " " + std::to_string(c.levelsPosition));
    run.state.dataId = c.dataId;
    run.state.activeGraphicsId = c.graphics;
    run.state.activeLevelsId = c.levels;
    run.state.levelsPosition = static_cast<std::int16_t>(c.levelsPosition);
    EXPECT_EQ(written(WriteGameScript), Joined(GameScript(c.g, c.p, c.l, c.commandLine)));
  }
  EXPECT_EQ(program.attributeAt(1, 1), 23);
  EXPECT_EQ(program.attributeAt(25, 80), 23);
}

TEST_F(LaunchScriptTest, GameScriptWithAnEmptyCommandStartsWithTheBlank) {
  run.state.launchCommand = "";
  EXPECT_EQ(GameScriptLines(run.state, "-e 2")[16], " -e 2");
  EXPECT_EQ(GameScriptLines(run.state, "")[16], " ");
}

// The installation on a write-protected disk: the run still ends, every
// line write is reported after the failed creation.
TEST(LaunchScriptProgramTest, ReadOnlyProgramFolderReportsEveryLineAndEnds) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  HeadlessProgram program;
  program.menus = LauncherMenus();
  program.install({MenuLine("ADD", "Add-ons")});
  program.writeProgramFile("ADDON.CFG", {"Chokage" + std::string(68, ' ') + "CALL CHOKAGE"});
  program.writeProgramFile("MENUFLAG.ADD", {"1,1"});
  const std::string folder = program.folder.at("TD");
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  program.keys.push(key::kEnter);
  program.keys.push(std::vector<KeyCode>(15, ' '));  // one per error screen
  int result = -1;
  try {
    result = program.run("ADD");
  } catch (const KeysExhausted&) {
  }
  chmod(folder.c_str(), 0755);
  EXPECT_EQ(result, 0);
  // The creation, then each of the 14 lines (no end-screen line).
  std::vector<int> expected(15, 52);
  expected[0] = 70;
  EXPECT_EQ(program.errorsShown, expected);
  EXPECT_FALSE(program.hasProgramFile("TARNDECK.BAT"));
  EXPECT_EQ(program.programFile("MENUFLAG.ADD"), "1,1\r\n");
  EXPECT_EQ(program.trimmedRow(3), "");
}

}  // namespace
}  // namespace td::test
