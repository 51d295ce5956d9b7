#pragma once
// A game's engines file (install/engine_record.h) as the menu program reads
// and writes it, in the program folder (the start folder): the launcher
// lists the engines, and the editor makes a typed command the first one.
#include <string>
#include <vector>

#include "install/engine_record.h"
#include "program/run.h"

namespace td {

// The engines of the game `gameId`, from ENGINES.<id> in the start folder;
// none when there is no such file.
std::vector<install::EngineChoice> ReadGameEngines(Toolkit& toolkit, const StartFolder& start,
                                                   const std::string& gameId);

// The game line's command column now holds `command`: it becomes the
// game's first engine, in place of the one the column ran before, when the
// game has an engines file (one without has nothing to change). Answers
// false when the file could not be written (its error screen shown).
bool MakeFirstEngine(Toolkit& toolkit, const StartFolder& start, const std::string& gameId, const std::string& command);

}  // namespace td
