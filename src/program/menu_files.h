#pragma once
// The readers of the menu definition files: TARNDECK.CFG for the main menu
// and the global settings, and the add-on or patch lists of the current
// game.
#include "program/run.h"

namespace td {

void ReadMainMenu(Toolkit& toolkit, InstallationTables& tables);
// The lists of the menu `launch` names (ADDON.CFG, or the game's graphics
// and levels lists), and a game's launch settings from TARNDECK.CFG.
void LoadLists(Toolkit& toolkit, InstallationTables& tables, LaunchState& launch);

}  // namespace td
