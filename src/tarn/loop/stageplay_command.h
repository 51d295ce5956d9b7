#pragma once
// stageplay ENGINE GAME DATA GRAPHICS LEVELS [EXTENSION]: the one line of a
// staged game's launch script (install/staged_play_words.h). In place of
// the rename swap it makes the saves folder of the game and levels, puts
// the game's files on a stage under the names the swap would give them
// (staged_play.h), runs the engine on it, and removes the stage however the
// engine ended. The game folder is never written to, so a play cut off
// leaves nothing to recover; a stage a killed tarn left is removed at the
// next start.
#include <string>

#include "platform/interpreter/command_interpreter.h"

namespace td {

// Registers "stageplay" with the interpreter; `programFolder` holds
// TARNDECK.CFG (the game's folder) and the games' engines files.
void AddStagedPlayCommand(CommandInterpreter& interpreter, const std::string& programFolder);

}  // namespace td
