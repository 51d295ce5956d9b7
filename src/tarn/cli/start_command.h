#pragma once
// The actions of tarn without a subcommand: the start of the menus in a
// program folder, and --make-demo.
#include <string>

#include "platform/interpreter/process_runner.h"

namespace td {

// The program folder of a DIR or --program value ("" for none), as tarn
// finds it (setup/program_home.h).
std::string ProgramFolder(const std::string& given);

// tarn [DIR]: the outer loop in that program folder, with the menu program
// linked in unless $TARNDECK_PROGRAM names another.
int StartTheMenus(const std::string& folder, LinkedMain menu);

// tarn play GAME: the game played once through the launch of the menus,
// with no menu; answers the game's exit status, or 1 when it is refused.
// --dry-run prints its renames instead.
// --engine names the engine of the game's engines file to play with.
int PlayGame(const std::string& game, const std::string& graphicsId, const std::string& levelsId, bool dryRun,
             const std::string& folder, LinkedMain menu, const std::string& engine = {});

// tarn --make-demo DIR.
int MakeDemo(const std::string& folder);

}  // namespace td
