#pragma once
#include <string>

#include "program/run.h"

namespace td {

// The hub of the program: runs until the user leaves or a sub-menu ends the
// run; every way out ends the run.
void RunMainMenu(Run& run);

// The document a main-menu id opens, framed by single blanks
// (" WOLF3D.FAQ "), or empty when the id names no document.
std::string DocumentForId(const std::string& id);

// The browser's directory, program, the framed name and switches, joined
// with nothing between them.
std::string BrowserCommandLine(const BrowserSettings& browser, const std::string& framedName);

}  // namespace td
