#pragma once
// TARNDECK.BAT, the batch file the outer start command runs after the
// program has ended: it starts an add-on, or swaps a game's patch files in,
// runs the game and swaps them back. Both writers end the run once the
// script is in place.
#include <string>
#include <vector>

#include "program/run.h"

namespace td {

// The lines of each variant, without line ends, from the run's launch values.
std::vector<std::string> AddonScriptLines(const RunState& state);
// `extension` is the command extension of the active levels patch.
std::vector<std::string> GameScriptLines(const RunState& state, const std::string& extension);

// Write the file in the current directory (the start directory), clear the
// screen and end the run. A script that cannot be written whole, or whose
// launchPath DOS could not hold (error 76), is never left to run: the one
// error screen says why, no TARNDECK.BAT stays behind (an older one is
// removed), and the writer returns so that the menu goes on.
void WriteAddonScript(Run& run);
void WriteGameScript(Run& run);

}  // namespace td
