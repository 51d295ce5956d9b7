#pragma once
// What DOSBox is told of the game a launch plays: the configuration file of
// the game's own that its engines file gives its DOSBox line, and the save
// folder of the game and its levels, which DOSBox mounts as an overlay
// where it can, so the game's writes land there and not in its folder.
#include <map>
#include <string>

#include "platform/interpreter/command_interpreter.h"

namespace td {

// By the game's host folder (the folder its DOS program lies in); nothing
// when the game has no folder. `levelsId` is the levels patch played
// (blank: none, the game's own levels); the save folder lies under
// $XDG_DATA_HOME/tarndeck, else ~/.local/share/tarndeck, and is left out
// when neither is known.
std::map<std::string, DosGameSettings> DosGameSettingsOf(const std::string& programFolder, const std::string& gameId,
                                                         const std::string& gameFolder, const std::string& levelsId);

// The levels patch ACTIVE.<game id> in the game folder names; blank when it
// names none or cannot be read.
std::string ActiveLevelsId(const std::string& gameFolder, const std::string& gameId);

}  // namespace td
