#pragma once
// TARNDECK.BAT, the batch file the outer start command runs after the
// program has ended: it starts an add-on, or swaps a game's patch files in,
// runs the game and swaps them back, or has tarn play a game on a stage.
// Both writers end the run once the script is in place.
#include <string>
#include <string_view>
#include <vector>

#include "install/engine_record.h"
#include "program/run.h"

namespace td {

// The lines of each variant, without line ends, from the launch values; both
// end in the start folder.
std::vector<std::string> AddonScriptLines(const StartFolder& start, const LaunchState& launch);
// `extension` is the command extension of the active levels patch.
std::vector<std::string> GameScriptLines(const StartFolder& start, const LaunchState& launch,
                                         const std::string& extension);
// A game whose engine is given its files (engines.h, kByArgument) has no
// rename lines: in the game folder, tarn's built-in "stageplay" plays it
// on a stage with `engine` (as the engines table names it).
std::vector<std::string> StagedGameScriptLines(const StartFolder& start, const LaunchState& launch,
                                               const std::string& extension, std::string_view engine);

// The script of a game's launch with an engine of its engines file (null:
// the game line's command, as ever), `launch.launchCommand` already the
// command that starts it. An engine that takes a patch by argument gets the
// staged script; every other engine the rename swap.
std::vector<std::string> ScriptLinesFor(const StartFolder& start, const LaunchState& launch,
                                        const std::string& extension, const install::EngineChoice* engine);

// The command extension of the active levels patch: the entry at the levels
// position when it holds the active id, else the id's last entry in the list.
std::string ActiveExtension(const MenuList& levels, const MenuPositions& positions, const LaunchState& launch);

// Write the file in the current directory (the start directory), clear the
// screen and end the run. A script that cannot be written whole, or whose
// launchPath DOS could not hold (error 76), is never left to run: the one
// error screen says why, no TARNDECK.BAT stays behind (an older one is
// removed), and the writer returns so that the menu goes on.
void WriteAddonScript(RunScreen& screen, const StartFolder& start, const LaunchState& launch);
void WriteGameScript(RunScreen& screen, const StartFolder& start, const LaunchState& launch,
                     const std::string& extension, const install::EngineChoice* engine = nullptr);

}  // namespace td
