#pragma once
#include "program/run.h"

namespace td {

// One game's menu: Graphics, Levels, Play the game, Return to main menu, Exit
// to DOS. Returns only for the main menu; playing or leaving ends the run.
void GameMenu(Run& run);

// Rows 1 to 3: which graphics and levels patches are active for the game
// (read from its ACTIVE. file), or the notice that one is not.
// Sets playRefused when an active id names no patch of a list that has some.
void ShowActivePatches(RunScreen& screen, const InstallationTables& tables, MenuPositions& positions,
                       LaunchState& launch);

}  // namespace td
