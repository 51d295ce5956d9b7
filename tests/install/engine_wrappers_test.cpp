// The wrappers that start a game's engines: their 8.3 names by position
// and the command line each runs.
#include "install/engine_wrappers.h"

#include <gtest/gtest.h>

namespace td::install {
namespace {

// The first engine's wrapper has no number; a later one has its position plus one, so position 1
// gives _2. With TD, a three-letter game and the underscore, two digits fill the eight characters
// exactly, as in TDSOD_16.
TEST(EngineWrappers, AreNamedByTheGameAndThePositionInDosStyle) {
  const struct {
    std::string gameId;
    std::size_t position;
    std::string name;
  } cases[] = {{"WL6", 0, "TDWL6"}, {"wl6", 1, "TDWL6_2"}, {"SOD", 15, "TDSOD_16"}};
  for (const auto& c : cases) {
    EXPECT_EQ(WrapperName(c.gameId, c.position), c.name);
    EXPECT_EQ(WrapperFileName(c.gameId, c.position), c.name + ".BAT");
    EXPECT_LE(c.name.size(), 8u) << "a DOS name has eight characters at most";
  }
}

// A port runs the program path passed in, quoted when it holds a blank, then the selector its game
// needs, if any. A DOSBox or command choice runs its own text unchanged, so its program is empty
// here.
TEST(EngineWrappers, RunThePortsProgramWithItsSelectorAndCommandsAsGiven) {
  const struct {
    EngineChoice choice;
    std::string gameId, program, line;
  } cases[] = {
      {{EngineKind::kEcWolf, "/usr/games/ecwolf", ""},
       "WL6",
       "C:\\usr\\games\\ecwolf",
       "C:\\usr\\games\\ecwolf --data wl6"},
      {{EngineKind::kBStone, "/opt/my ports/bstone", ""},
       "VSI",
       "C:\\opt\\my ports\\bstone",
       "\"C:\\opt\\my ports\\bstone\" --ps"},
      {{EngineKind::kWolf4Sdl, "/usr/bin/wolf4sdl", ""}, "WL6", "C:\\usr\\bin\\wolf4sdl", "C:\\usr\\bin\\wolf4sdl"},
      {{EngineKind::kDosBox, "WOLF3D /nowait", "/x/GAME.conf"}, "WL6", "", "WOLF3D /nowait"},
      {{EngineKind::kCommand, "ecwolf --data wl6 --nowait", ""}, "WL6", "", "ecwolf --data wl6 --nowait"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(EngineCommandLine(c.choice, c.gameId, c.program), c.line);
  }
  // The nine parameters pass on whatever the wrapper was called with; those not given expand to
  // nothing.
  EXPECT_EQ(WrapperText("C:\\usr\\games\\ecwolf --data wl6"),
            "@echo off\r\nC:\\usr\\games\\ecwolf --data wl6 %1 %2 %3 %4 %5 %6 %7 %8 %9\r\n");
}

}  // namespace
}  // namespace td::install
