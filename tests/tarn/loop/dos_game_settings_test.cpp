/*
 * Runs DosGameSettingsOf over a table of engine choices, levels IDs and environments, and
 * ActiveLevelsId over a game folder with and without its active file. Each row gets a fresh
 * program folder, both environment variables and one call, whose single map entry must hold the
 * expected DOSBox file and save folder.
 */
#include "tarn/loop/dos_game_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "install/engine_record.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace td {
namespace {

using test::TempFolder;

// A value for one case, or unset for a null one.
std::optional<std::string> ValueOrUnset(const char* value) {
  // Null is sorted out first because building a std::string from a null pointer is undefined; an
  // empty string would still count as a value.
  return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

TEST(DosGameSettings, TheDosBoxLinesFileAndTheSaveFolderOfTheGameAndItsLevels) {
  using install::EngineKind;
  const install::EngineChoice port{EngineKind::kEcWolf, "/usr/games/ecwolf", ""};
  const install::EngineChoice dosBox{EngineKind::kDosBox, "WOLF3D", "/home/ann/wolf.conf"};
  const struct {
    const char* what;
    std::vector<install::EngineChoice> engines;  // empty: no engines file
    std::string gameId;
    // Both three blanks and "000" select the game's own levels, whose save folder is named after
    // the game's data: WL6 ends in WL6/WL6, but WL0 in WL0/WL1.
    std::string levelsId;
    const char* xdgDataHome;
    const char* home;
    std::string conf;
    std::string saves;  // empty: none
  } cases[] = {
      {"a levels patch",
       {dosBox},
       "WL6",
       "B01",
       "/data",
       "/home/ann",
       "/home/ann/wolf.conf",
       "/data/tarndeck/saves/WL6/B01"},
      {"the DOSBox line after a port's",
       {port, dosBox},
       "WL6",
       "B01",
       "/data",
       nullptr,
       "/home/ann/wolf.conf",
       "/data/tarndeck/saves/WL6/B01"},
      {"a port alone", {port}, "WL6", "B01", "/data", nullptr, "", "/data/tarndeck/saves/WL6/B01"},
      {"no engines file", {}, "SOD", "   ", "/data", nullptr, "", "/data/tarndeck/saves/SOD/SOD"},
      {"the game's own levels", {}, "WL6", "000", "/data", nullptr, "", "/data/tarndeck/saves/WL6/WL6"},
      {"version 1.0 keeps its data under WL1", {}, "WL0", "   ", "/data", nullptr, "", "/data/tarndeck/saves/WL0/WL1"},
      {"below HOME without XDG_DATA_HOME",
       {},
       "WL6",
       "B01",
       nullptr,
       "/home/ann",
       "",
       "/home/ann/.local/share/tarndeck/saves/WL6/B01"},
      {"a relative XDG_DATA_HOME is not taken",
       {},
       "WL6",
       "B01",
       "data",
       "/home/ann",
       "",
       "/home/ann/.local/share/tarndeck/saves/WL6/B01"},
      {"neither", {dosBox}, "WL6", "B01", nullptr, nullptr, "/home/ann/wolf.conf", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    TempFolder program;
    // With no engines nothing is written, so the row meets a missing file, not an empty one.
    if (!test.engines.empty()) program.write(install::EnginesFileName(test.gameId), install::EnginesText(test.engines));
    const test::ScopedEnvironment dataHome("XDG_DATA_HOME", ValueOrUnset(test.xdgDataHome));
    const test::ScopedEnvironment home("HOME", ValueOrUnset(test.home));
    const std::map<std::string, DosGameSettings> settings =
        DosGameSettingsOf(program.path(), test.gameId, "/games/wolf/", test.levelsId);
    // Fatal on failure, since begin() of an empty map must not be dereferenced below. The key has
    // lost the trailing slash of the folder passed in.
    ASSERT_EQ(settings.size(), 1u);
    ASSERT_EQ(settings.begin()->first, "/games/wolf");
    EXPECT_EQ(settings.begin()->second.conf, test.conf);
    EXPECT_EQ(settings.begin()->second.saves, test.saves);
  }
  TempFolder program;
  EXPECT_TRUE(DosGameSettingsOf(program.path(), "WL6", "", "B01").empty());
}

TEST(DosGameSettings, TheLevelsPatchIsTheOneTheGameFoldersActiveFileNames) {
  TempFolder game;
  EXPECT_EQ(ActiveLevelsId(game.path(), "WL6"), "   ");
  game.write("active.wl6", "\"A01\",\"B02\"\r\n");
  // The second field is the levels patch, A01 being the graphics one; the ID in capitals finds the
  // file written in small letters.
  EXPECT_EQ(ActiveLevelsId(game.path(), "WL6"), "B02");
  EXPECT_EQ(ActiveLevelsId("", "WL6"), "   ");
}

}  // namespace
}  // namespace td
