#pragma once
// The wrappers that start a game's engines: a batch file for each line of
// the game's engines file, in the ENGINES folder of the program folder,
// named in DOS's 8.3 ("TDWL6.BAT" for the first engine, "TDWL6_2.BAT" for
// the second). The game line's command column holds the first one's name,
// so a command longer than the column, or a port's program path and its
// game selector, still runs from the launch script's game-command line as
// it stands; the levels patch's command extension reaches the engine as the
// wrapper's arguments. Picking another engine for a play puts its wrapper's
// name in the launch script instead.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "install/engine_record.h"

namespace td::install {

// The name a game line's command column holds for the engine at `position`
// (0 the first): "TDWL6", "TDWL6_2".
std::string WrapperName(std::string_view gameId, std::size_t position);
// Its batch file's name: the name and ".BAT".
std::string WrapperFileName(std::string_view gameId, std::size_t position);

// The position of the engine (of `engines`) whose wrapper `word` names, as
// a command word spells it ("tdwl6", "TDWL6_2.BAT"); none for another word.
std::optional<std::size_t> WrapperPositionOf(std::string_view gameId, std::string_view word, std::size_t engines);

// The command line a wrapper runs for the engine. "A command" and DOSBox's
// DOS program run as given (a DOS command line, as the command column
// holds); a port runs its program, spelt as a DOS path (`programAsDos`,
// quoted when it holds a blank), with the arguments that pick the game.
std::string EngineCommandLine(const EngineChoice& choice, std::string_view gameId, std::string_view programAsDos);

// The wrapper's bytes: echo off, then the command line with the batch's
// arguments %1 to %9 after it, CR LF ending each line.
std::string WrapperText(std::string_view commandLine);

}  // namespace td::install
