#pragma once
// The engines a game plays in, as its engines file in the program folder
// lists them (install/engine_record.h), for the game menu's E and for
// `tarn play --engine`. The first is the one the game line's command runs;
// another one runs by its wrapper's name in the launch script's command.
#include <cstddef>
#include <string>
#include <vector>

#include "install/engine_record.h"
#include "program/engine_files.h"
#include "program/run.h"

namespace td {

// The command a launch runs for the engine at `position` (0 the first):
// the game line's own command for the first, else the engine's wrapper.
std::string EngineCommandOf(const LaunchState& launch, std::size_t position);

// How the menus name an engine: "ECWolf (/usr/games/ecwolf)",
// "DOSBox (WOLF3D)", "ecwolf --data wl6" for a command.
std::string EngineTitle(const install::EngineChoice& choice);

}  // namespace td
