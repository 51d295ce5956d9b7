#pragma once
// The one line of a staged game's launch script that plays it: tarn's
// built-in command and its words, written by the launch script writer and
// read by tarn, so both spell it alike.
//   stageplay ENGINE GAME DATA GRAPHICS LEVELS [EXTENSION...]
// ENGINE as the engines table names it (ecwolf), GAME the menu ID, DATA the
// game's data extension, GRAPHICS and LEVELS the active patch IDs ("-" for
// none), then the levels patch's command extension as it stands.
#include <optional>
#include <string>
#include <string_view>

namespace td::install {

inline constexpr std::string_view kStagedPlayCommand = "stageplay";

struct StagedPlayWords {
  std::string engine;
  std::string gameId;
  std::string dataId;
  std::string graphicsId;  // "" for none
  std::string levelsId;    // "" for none
  std::string extension;   // the rest of the line
};

std::string StagedPlayLine(const StagedPlayWords& words);

// The words after the command; nullopt when the five are not all there.
std::optional<StagedPlayWords> ParseStagedPlayArguments(std::string_view arguments);

// Whether a script line is the staged play's.
bool IsStagedPlayLine(std::string_view line);

}  // namespace td::install
