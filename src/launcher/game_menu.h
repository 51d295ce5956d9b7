#pragma once
#include "program/run.h"

namespace td {

// One game's menu: Graphics, Levels, Play the game, Return to main menu, Exit
// to DOS. Returns only for the main menu; playing or leaving ends the run.
void GameMenu(Run& run);

// Rows 1 to 3: which graphics and levels patches are active for the game
// (read from its ACTIVE. file), or the notice that one is not.
void ShowActivePatches(Run& run);

}  // namespace td
