// Which file names are a levels patch's saved games: the launch script's
// levels wildcard carries SAVEGAM0.WL6 as SAVEGAM0.<ID>, so these names are
// what remove keeps, check reports and the patch list shows.
#include "install/saved_games.h"

#include <gtest/gtest.h>

namespace td::install {
namespace {

TEST(SavedGames, NamesOfAPatchsSaves) {
  EXPECT_EQ(SavedGamePattern("c01"), "SAVEGAM?.C01");
  const struct {
    const char* name;
    bool save;
    bool ofC01;
  } cases[] = {
      {"SAVEGAM0.C01", true, true},       {"savegam9.c01", true, true},    {"SaveGam3.C01", true, true},
      {"SAVEGAM0.WL6", true, false},      {"SAVEGAM0.C0", true, false},    {"SAVEGAM0.C011", true, false},
      {"SAVEGAM.C01", false, false},      {"SAVEGAM10.C01", false, false}, {"SAVEGAM0", false, false},
      {"SAVEGAM0.", false, false},        {"MAPHEAD.C01", false, false},   {"XSAVEGAM0.C01", false, false},
      {"SAVEGAM0.C01.BAK", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsSavedGame(c.name), c.save);
    EXPECT_EQ(IsSavedGameOf(c.name, "C01"), c.ofC01);
    EXPECT_EQ(IsSavedGameOf(c.name, "c01"), c.ofC01);
  }
}

}  // namespace
}  // namespace td::install
