#pragma once
// The saves of a game whose engine is given its files: they never lie in
// the game folder (the levels patch carries none there) but in TarnDeck's
// saves folder for the game and levels, where the engine was told to keep
// them.
#include <optional>
#include <string>
#include <vector>

#include "program/run.h"

namespace td {

struct StagedSaves {
  std::string engineTitle;         // "ECWolf"
  std::string hostFolder;          // the saves folder of the game and levels
  std::vector<std::string> names;  // the files in it, in name order
};

// For the game of the run and the levels `levelsId`, when the first engine
// of its engines file (in the program folder) is given its files; nothing
// for any other game, or when the data folder is not known.
std::optional<StagedSaves> StagedSavesOf(Run& run, const std::string& levelsId);

}  // namespace td
