#pragma once
// The readers of the menu definition files: TARNDECK.CFG for the main menu
// and the global settings, and the add-on or patch lists of the current
// game.
#include "shell/run.h"

namespace td {

void ReadMainMenu(Run& run);
void LoadLists(Run& run);

// Characters of a line from 1-based column `from`, `width` long; what lies
// beyond the line's end is simply missing.
std::string Columns(const std::string& line, int from, int width);

}  // namespace td
