#pragma once
// The names a game folder would have after the launch script's swap-in,
// each with the file that would carry it: a stage shows the game exactly as
// the rename swap would leave the folder for the play, without renaming
// anything there.
#include <string>
#include <vector>

#include "install/swap_lines.h"

namespace td {

struct StagedName {
  std::string name;    // the name the file has for the play
  std::string source;  // its name in the game folder
};

// The swap-in lines followed against `folderNames` (the ordinary files of
// the game folder) as the interpreter's ren takes them: in name order, a
// name taken already is not renamed. Saved games are left out (a stage
// never holds one). In name order of the result.
std::vector<StagedName> NamesAfterSwapIn(const std::vector<std::string>& folderNames, const install::SwapIds& ids);

// The patch's files among them: those that took the game's data extension
// from a patch's (the game's own files, moved to ORG, are not).
std::vector<StagedName> PatchFilesOf(const std::vector<StagedName>& staged, const std::string& dataId);

}  // namespace td
