#pragma once
#include <string>

#include "program/run.h"

namespace td {

// One game's menu: Graphics, Levels, Play the game, Return to main menu, Exit
// to DOS, and E, which lists the game's engines and plays the one chosen.
// Returns only for the main menu; playing or leaving ends the run.
void GameMenu(Run& run);

// `tarn play`: makes the given patch ids active (blank: ACTIVE.'s stay) and
// writes the game's launch script, which ends the run. Answers, in one line,
// why the play is refused; nothing is written then. A dry run writes the
// script for the ids without making them active. `enginePosition` picks an
// engine of the game's engines file (0: the first, the line's command).
std::string PlayFromCommand(Run& run, const std::string& graphicsId, const std::string& levelsId, bool dryRun,
                            std::size_t enginePosition = 0);

}  // namespace td
