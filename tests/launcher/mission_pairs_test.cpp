// Spear of Destiny's missions in the game menu of the whole program: a
// mission chosen in one list is chosen in the other too (ACTIVE written
// once with both), the mission in place (000) takes the other list's place
// only from another mission, and a play with two different missions active
// is refused before any script is written. Another game's lists with the
// same IDs are patches as any.
#include <gtest/gtest.h>

#include "launcher/launcher_menus.h"
#include "support/keys.h"
#include "support/launcher_fixture.h"

namespace td::test {
namespace {

const Keys kPlay = Then(ToEntry("Play the game"), {key::kEnter});

// An installation with one game, `id`, in C:\GAMES\SPEAR, its lists holding
// the mission in place, missions 1 and 2 and a patch of each kind.
class MissionGame {
 public:
  explicit MissionGame(const std::string& id = "SOD") : id_(id) {
    program.install({MenuLine("TXT", "/S", "LIST", "C:\\TD"),
                     MenuLine(id, "Spear of Destiny", "SPEAR", "C:\\GAMES\\SPEAR"), MenuLine("END", "Leave")});
    program.folder.makeFolder("GAMES/SPEAR");
    program.menus = LauncherMenus();
    program.writeProgramFile("GRAPHICS." + id,
                             {PatchLine("000", "Mission 3: Ultimate Challenge"), PatchLine("SD1", "Mission 1"),
                              PatchLine("SD2", "Mission 2: Return to Danger"), PatchLine("C01", "Grey walls")});
    program.writeProgramFile("LEVELS." + id,
                             {PatchLine("000", "Mission 3: Ultimate Challenge"), PatchLine("SD1", "Mission 1"),
                              PatchLine("SD2", "Mission 2: Return to Danger"), PatchLine("L01", "Long corridors")});
    for (const char* name : {"VSWAP.SOD", "MAPHEAD.SOD", "GAMEMAPS.SOD", "VSWAP.SD2", "MAPHEAD.SD2", "GAMEMAPS.SD2"})
      program.folder.write(std::string("GAMES/SPEAR/") + name, name);
  }
  void writeActive(const std::string& graphics, const std::string& levels) const {
    program.folder.write(activePath(), "\"" + FixedText(graphics, 3) + "\",\"" + FixedText(levels, 3) + "\"\r\n");
  }
  std::string active() const { return program.folder.read(activePath()); }
  // From the main menu into the game's menu, then `keys`.
  bool fromMainMenu(const Keys& keys) { return program.runKeys("MAIN", Then({key::kEnter}, keys)); }

  HeadlessProgram program;

 private:
  std::string activePath() const { return "GAMES/SPEAR/ACTIVE." + id_; }
  std::string id_;
};

Keys Choose(const std::string& list, const std::string& title) {
  return Then(ToEntry(list), {key::kEnter}, ToEntry(title), {key::kEnter});
}

TEST(MissionPairs, ChoosingAMissionInOneListSetsItInTheOther) {
  const struct {
    std::string graphics, levels;  // active before
    std::string list, title;       // chosen
    std::string active;            // ACTIVE.SOD after
  } cases[] = {
      {"000", "000", "Graphics", "Mission 2: Return to Danger", "\"SD2\",\"SD2\"\r\n"},
      {"000", "000", "Levels", "Mission 1", "\"SD1\",\"SD1\"\r\n"},
      {"C01", "L01", "Levels", "Mission 2: Return to Danger", "\"SD2\",\"SD2\"\r\n"},
      // The mission in place from another mission: both lists.
      {"SD2", "SD2", "Graphics", "Mission 3: Ultimate Challenge", "\"000\",\"000\"\r\n"},
      {"C01", "SD1", "Graphics", "Mission 3: Ultimate Challenge", "\"000\",\"000\"\r\n"},
      // The game's own files with a patch: the other half stays.
      {"C01", "L01", "Levels", "Mission 3: Ultimate Challenge", "\"C01\",\"000\"\r\n"},
      // A patch chosen: the mission of the other list stays.
      {"SD2", "SD2", "Graphics", "Grey walls", "\"C01\",\"SD2\"\r\n"},
      {"SD2", "SD2", "Levels", "Long corridors", "\"SD2\",\"L01\"\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.graphics + "/" + c.levels + ", " + c.list + " " + c.title);
    MissionGame game;
    game.writeActive(c.graphics, c.levels);
    EXPECT_FALSE(game.fromMainMenu(Choose(c.list, c.title)));
    EXPECT_EQ(game.active(), c.active);
    EXPECT_TRUE(game.program.errorsShown.empty());
  }
}

// A mission the other list lacks leaves the other list's choice alone.
TEST(MissionPairs, AMissionTheOtherListLacksLeavesItsChoice) {
  MissionGame game;
  game.program.writeProgramFile("LEVELS.SOD", {PatchLine("000", "Mission 3: Ultimate Challenge"),
                                               PatchLine("SD1", "Mission 1"), PatchLine("L01", "Long corridors")});
  game.writeActive("000", "L01");
  EXPECT_FALSE(game.fromMainMenu(Choose("Graphics", "Mission 2: Return to Danger")));
  EXPECT_EQ(game.active(), "\"SD2\",\"L01\"\r\n");
}

// Only Spear of Destiny keeps missions: in another game's lists SD2 is a
// patch as any, chosen in its own list alone.
TEST(MissionPairs, AnotherGamesListsAreNotCoupled) {
  MissionGame game("WL6");
  game.writeActive("000", "000");
  EXPECT_FALSE(game.fromMainMenu(Choose("Graphics", "Mission 2: Return to Danger")));
  EXPECT_EQ(game.active(), "\"SD2\",\"000\"\r\n");
}

TEST(MissionPairs, TwoDifferentMissionsAreNotPlayed) {
  const struct {
    std::string graphics, levels, row1;
  } cases[] = {
      {"SD2", "SD1", "      TarnDeck will not play two missions at once: graphics SD2, levels SD1."},
      {"000", "SD2", "      TarnDeck will not play two missions at once: graphics 000, levels SD2."},
      {"SD1", "000", "      TarnDeck will not play two missions at once: graphics SD1, levels 000."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.graphics + "/" + c.levels);
    MissionGame game;
    game.writeActive(c.graphics, c.levels);
    const std::vector<std::string> before = game.program.folder.list("GAMES/SPEAR");
    EXPECT_FALSE(game.fromMainMenu(kPlay));
    HeadlessProgram& p = game.program;
    EXPECT_EQ(p.trimmedRow(1), c.row1);
    EXPECT_EQ(p.trimmedRow(2), "      A mission's maps need its own VSWAP: choose one mission in either list.");
    EXPECT_EQ(p.trimmedRow(3), "      Press any key to continue...");
    EXPECT_FALSE(p.hasProgramFile("TARNDECK.BAT"));
    EXPECT_EQ(p.folder.list("GAMES/SPEAR"), before);
    EXPECT_EQ(game.active(), "\"" + c.graphics + "\",\"" + c.levels + "\"\r\n");
  }
}

// One mission, or a mission with a patch of the other kind, or another
// game's entries of the same IDs, play.
TEST(MissionPairs, OneMissionOrAMissionWithAPatchPlays) {
  const struct {
    std::string game, graphics, levels, swap;
  } cases[] = {
      {"SOD", "SD2", "SD2", "if exist VSWAP.SD2 ren VSWAP.SD2 VSWAP.SOD\r\n"},
      {"SOD", "C01", "SD2", "if exist MAPHEAD.SD2 ren ?A???A*.SD2 ?A???A*.SOD\r\n"},
      {"SOD", "SD1", "L01", "if exist VSWAP.SD1 ren VSWAP.SD1 VSWAP.SOD\r\n"},
      {"WL6", "SD2", "SD1", "if exist VSWAP.SD2 ren VSWAP.SD2 VSWAP.WL6\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.game + " " + c.graphics + "/" + c.levels);
    MissionGame game(c.game);
    game.writeActive(c.graphics, c.levels);
    EXPECT_TRUE(game.fromMainMenu(kPlay));
    ASSERT_TRUE(game.program.hasProgramFile("TARNDECK.BAT"));
    EXPECT_NE(game.program.programFile("TARNDECK.BAT").find(c.swap), std::string::npos)
        << game.program.programFile("TARNDECK.BAT");
  }
}

}  // namespace
}  // namespace td::test
