#pragma once
// The readers of the menu definition files: TARNDECK.CFG for the main menu
// and the global settings, and the add-on or patch lists of the current
// game.
#include "program/run.h"

namespace td {

void ReadMainMenu(Run& run);
void LoadLists(Run& run);

}  // namespace td
