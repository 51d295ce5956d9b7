// E on the game menu: the game's engines from its engines file, the chosen
// one played through its wrapper's name with the levels patch's command
// extension after it, the script otherwise the rename swap "Play the game"
// writes; an engine given its files (the first here, as "Play the game"
// plays it) plays on a stage. A game without the file is told how to get
// another engine.
#include <gtest/gtest.h>

#include <optional>

#include "launcher/game_engines.h"
#include "support/keys.h"
#include "support/launcher_fixture.h"

namespace td::test {
namespace {

const std::string kEngines = "ecwolf\t/usr/games/ecwolf\r\ndosbox\tWOLF3D\r\ncommand\tmyport --fast\r\n";

struct GameEnginesTest : ::testing::Test {
  LauncherProgram game;
  HeadlessProgram& program = game.program;
  GameEnginesTest() {
    game.writeGraphics({PatchLine("AB", "Alpha graphics")});
    game.writeLevels({PatchLine("XYZ", "Xylophone levels", "-nowait")});
    game.writeActive("AB", "XYZ");
  }
  std::string script() const { return program.programFile("TARNDECK.BAT"); }
};

TEST_F(GameEnginesTest, ListsTheEnginesAndPlaysTheChosenOneByItsWrapper) {
  // The rename swap with the game line's command, as a game without an
  // engines file plays.
  LauncherProgram plain;
  plain.writeGraphics({PatchLine("AB", "Alpha graphics")});
  plain.writeLevels({PatchLine("XYZ", "Xylophone levels", "-nowait")});
  plain.writeActive("AB", "XYZ");
  EXPECT_TRUE(plain.fromMainMenu(Then(ToEntry("Play the game"), {key::kEnter})));
  const std::string swap = plain.program.programFile("TARNDECK.BAT");
  program.writeProgramBytes("ENGINES.WL6", kEngines);
  // "Play the game" plays the first engine, ECWolf: on a stage.
  EXPECT_TRUE(game.fromMainMenu(Then(ToEntry("Play the game"), {key::kEnter})));
  const std::string played = script();
  EXPECT_NE(played.find("\r\nstageplay ecwolf WL6 WL6 AB XYZ -nowait\r\n"), std::string::npos) << played;
  EXPECT_FALSE(game.afterPlaying({'e'}));
  EXPECT_NE(program.row(5).find("1  ECWolf (/usr/games/ecwolf)"), std::string::npos) << program.row(5);
  EXPECT_NE(program.row(6).find("2  DOSBox (WOLF3D)"), std::string::npos) << program.row(6);
  EXPECT_NE(program.row(7).find("3  myport --fast"), std::string::npos) << program.row(7);
  EXPECT_NE(program.row(25).find("Enter Play"), std::string::npos) << program.row(25);

  // The others take the rename swap, with their wrapper as the command.
  const struct {
    int downs;
    std::string command;  // empty: the staged script, as "Play the game" wrote it
  } cases[] = {{0, ""}, {1, "TDWL6_2"}, {2, "TDWL6_3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.downs);
    LauncherProgram other;
    other.writeGraphics({PatchLine("AB", "Alpha graphics")});
    other.writeLevels({PatchLine("XYZ", "Xylophone levels", "-nowait")});
    other.writeActive("AB", "XYZ");
    other.program.writeProgramBytes("ENGINES.WL6", kEngines);
    EXPECT_TRUE(other.fromMainMenu(Then({'e'}, Down(c.downs), {key::kEnter})));
    std::string expected = c.command.empty() ? played : swap;
    const std::string line = "\r\nWOLF3D -nowait\r\n";
    if (!c.command.empty()) {
      ASSERT_NE(expected.find(line), std::string::npos) << expected;
      expected.replace(expected.find(line), line.size(), "\r\n" + c.command + " -nowait\r\n");
    }
    EXPECT_EQ(other.program.programFile("TARNDECK.BAT"), expected) << "the script differs only in its command";
  }
}

// No engines file, one past its bound, or one of lines no reader takes.
TEST(GameEnginesMissing, AGameWithoutEnginesSaysHowToAddOne) {
  const struct {
    const char* what;
    std::optional<std::string> file;
  } cases[] = {
      {"no file", std::nullopt},
      {"past its bound", std::string(install::kEnginesFileBound.mostBytes + 1, 'x')},
      {"no engine in it", std::string("noengine\tx\r\necwolf\r\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LauncherProgram game;
    game.writeGraphics({PatchLine("AB", "Alpha graphics")});
    game.writeLevels({PatchLine("XYZ", "Xylophone levels", "-nowait")});
    game.writeActive("AB", "XYZ");
    if (c.file) game.program.writeProgramBytes("ENGINES.WL6", *c.file);
    EXPECT_FALSE(game.fromMainMenu({'e'}));
    EXPECT_NE(game.program.row(1).find("This game has one way to play, its command."), std::string::npos)
        << game.program.row(1);
    EXPECT_FALSE(game.hasFlag("TARNDECK.BAT"));
    EXPECT_TRUE(game.program.errorsShown.empty());
  }
}

TEST(GameEngines, TheFirstRunsTheLinesCommandAndTheOthersTheirWrappers) {
  LaunchState launch;
  launch.currentId = "WL6";
  launch.launchCommand = "TDWL6";
  EXPECT_EQ(EngineCommandOf(launch, 0), "TDWL6");
  EXPECT_EQ(EngineCommandOf(launch, 1), "TDWL6_2");
  EXPECT_EQ(EngineTitle({install::EngineKind::kBStone, "/opt/bstone", ""}), "BStone (/opt/bstone)");
  EXPECT_EQ(EngineTitle({install::EngineKind::kCommand, "port -x", ""}), "port -x");
}

}  // namespace
}  // namespace td::test
