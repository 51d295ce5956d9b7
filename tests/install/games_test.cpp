// The games table: each edition's id, data extension, maps file, programs
// and names, and the lookups a folder's files are matched against.
#include "install/games.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/game_ids.h"

namespace td::install {
namespace {

// Holds the expected contents of the games table as literal rows and checks the table and its
// lookups against them. The first test walks both in step, so the order of the rows counts as much
// as their values; an edition added to or moved in the table needs the same change here. The later
// tests look editions up by id and by data extension, then tie each edition's maps file to the
// swap families it has. An edition's own id and its data extension can differ, and several cases
// turn on that.
struct Row {
  std::string id;
  std::string dataId;
  std::string maps;
  std::vector<std::string> programs;
  std::string title;
  std::string label;
  std::string listLabel;
  std::string listName;
};

const Row kRows[] = {
    {"WL6",
     "WL6",
     "GAMEMAPS",
     {"WOLF3D.EXE"},
     "Wolfenstein 3-D (registered v1.4)",
     "Registered v1.4",
     "Registered",
     "registered"},
    {"WL1",
     "WL1",
     "GAMEMAPS",
     {"WOLF3D.EXE"},
     "Wolfenstein 3-D (shareware v1.4)",
     "Shareware v1.4",
     "Shareware",
     "shareware"},
    {"WL0",
     "WL1",
     "MAPTEMP",
     {"WOLF3D.EXE"},
     "Wolfenstein 3-D (shareware v1.0)",
     "Shareware v1.0",
     "Shareware v1.0",
     "shareware v1.0"},
    {"SOD", "SOD", "GAMEMAPS", {"SPEAR.EXE"}, "Spear of Destiny", "Spear of Destiny", "Spear", "Spear"},
    {"SDM", "SDM", "GAMEMAPS", {"SPEAR.EXE"}, "Spear of Destiny (demo)", "Spear demo", "Spear demo", "Spear demo"},
    {"BS6",
     "BS6",
     "MAPTEMP",
     {"BS-AOG.EXE"},
     "Blake Stone: Aliens of Gold",
     "Blake Stone",
     "Blake Stone",
     "Blake Stone"},
    {"VSI", "VSI", "MAPTEMP", {}, "Blake Stone: Planet Strike", "Planet Strike", "Planet Strike", "Planet Strike"},
};

TEST(GamesTest, EachEditionByItsId) {
  // A fatal check, because the loop uses one index for both tables and would read past the shorter
  // one.
  ASSERT_EQ(std::size(kGames), std::size(kRows));
  for (std::size_t at = 0; at < std::size(kRows); ++at) {
    const Row& row = kRows[at];
    SCOPED_TRACE(row.id);
    const GameEdition* game = GameById(row.id);
    ASSERT_NE(game, nullptr);
    // Compares addresses, not contents: the lookup has to return the table's own entry, at the
    // same position as the row.
    EXPECT_EQ(game, &kGames[at]);  // the table keeps the menu order
    EXPECT_EQ(game->dataId, row.dataId);
    EXPECT_EQ(DataIdOf(row.id), row.dataId);
    EXPECT_TRUE(IsGameId(row.id));
    EXPECT_EQ(kGameIds[at], row.id);
    EXPECT_EQ(game->maps, row.maps);
    EXPECT_EQ(std::vector<std::string>(game->programs.begin(), game->programs.end()), row.programs);
    EXPECT_EQ(game->title, row.title);
    EXPECT_EQ(game->label, row.label);
    EXPECT_EQ(game->listLabel, row.listLabel);
    EXPECT_EQ(game->listName, row.listName);
  }
}

TEST(GamesTest, OtherIdsAreNoGame) {
  // Ids match exactly: lower case, a trailing blank and a mere beginning such as WL all fail.
  // DataIdOf hands an unknown id back unchanged instead of an empty string.
  for (const char* id : {"ADD", "MEN", "END", "TXT", "wl6", "WL6 ", "", "WL"}) {
    EXPECT_EQ(GameById(id), nullptr) << '"' << id << '"';
    EXPECT_FALSE(IsGameId(id)) << '"' << id << '"';
    EXPECT_EQ(DataIdOf(id), id);
  }
}

TEST(GamesTest, EditionsByDataExtensionInAnyCase) {
  struct Case {
    std::string extension;
    std::vector<std::string> ids;
  };
  // Both shareware editions come back for wl1, in table order. WL0 finds nothing, since it is an
  // edition's id and its files carry WL1.
  const Case cases[] = {
      {"WL6", {"WL6"}}, {"wl1", {"WL1", "WL0"}}, {"Sod", {"SOD"}}, {"SDM", {"SDM"}},
      {"bs6", {"BS6"}}, {"VSI", {"VSI"}},        {"WL0", {}},      {"ORG", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> ids;
    for (const GameEdition* game : GamesWithDataId(c.extension)) ids.emplace_back(game->id);
    EXPECT_EQ(ids, c.ids) << c.extension;
  }
}

// The two shareware editions share WL1: their maps file tells them apart,
// and only the one with MAPTEMP has the MAPTEMP family.
TEST(GamesTest, FamiliesFollowTheMapsFile) {
  for (const GameEdition& game : kGames) {
    SCOPED_TRACE(std::string(game.id));
    std::vector<std::string> markers;
    for (const SwapFamily* family : FamiliesOf(game)) markers.emplace_back(family->marker);
    // The order is compared too, so MAPTEMP has to come straight after MAPHEAD.
    const std::vector<std::string> expected =
        game.maps == "MAPTEMP" ? std::vector<std::string>{"MAPHEAD", "MAPTEMP", "AUDIOHED", "VGAHEAD", "VSWAP"}
                               : std::vector<std::string>{"MAPHEAD", "AUDIOHED", "VGAHEAD", "VSWAP"};
    EXPECT_EQ(markers, expected);
    // The maps file is one of the families' members.
    ASSERT_NE(FamilyOfName(game.maps), nullptr);
    EXPECT_EQ(FamilyOfName(game.maps)->supplier, PatchKind::kLevels);
  }
}

TEST(GamesTest, CommandIsTheProgramWithoutItsExtension) {
  // Only the last dot starts the extension, so GAME.1.COM keeps its first dot, and a name without
  // a dot is left whole.
  EXPECT_EQ(CommandOf("WOLF3D.EXE"), "WOLF3D");
  EXPECT_EQ(CommandOf("BS-AOG.EXE"), "BS-AOG");
  EXPECT_EQ(CommandOf("GAME.1.COM"), "GAME.1");
  EXPECT_EQ(CommandOf("NODOT"), "NODOT");
}

}  // namespace
}  // namespace td::install
