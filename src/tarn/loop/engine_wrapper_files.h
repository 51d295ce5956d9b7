#pragma once
// The wrappers of a game's engines as files: before a launch of the game
// tarn writes ENGINES\<wrapper>.BAT in the program folder for each line of
// the game's engines file, so the wrappers always run what the file holds
// (add-game and the editor change only the file). A wrapper that already
// holds its bytes is left alone.
#include <string>
#include <vector>

#include "install/engine_record.h"
#include "platform/dos/dos_disk.h"

namespace td {

// The engines of the game as its file in the program folder holds them;
// none when there is no file (the game line's command is the one way to
// play then).
std::vector<install::EngineChoice> GameEngines(const std::string& programFolder, const std::string& gameId);

// The command line the wrapper of `choice` runs: a port's program spelt
// through the disk's drives; empty when no drive holds the program.
std::string WrapperCommandLine(const DosDisk& disk, const install::EngineChoice& choice, const std::string& gameId);

// Writes the game's wrappers; answers a line for each one that could not be
// written (and why), empty when all are in place.
std::vector<std::string> WriteEngineWrappers(const std::string& programFolder, const DosDisk& disk,
                                             const std::string& gameId);

}  // namespace td
