#pragma once
#include "program/run.h"

namespace td {

// One game's menu: Graphics, Levels, Play the game, Return to main menu, Exit
// to DOS. Returns only for the main menu; playing or leaving ends the run.
void GameMenu(Run& run);

}  // namespace td
