#pragma once
// tarn, the outer start command: it starts the menu program in its folder,
// and after each run reads the flag file's name to learn what happened:
// END stops, ADD or a game id runs TARNDECK.BAT and starts the menu program
// again for that menu. When the terminal is gone (the menu program's
// terminal-gone status, or a hang-up) nothing more runs: the flag goes back
// to MENUFLAG.TRN and tarn stops.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/interpreter/command_interpreter.h"
#include "platform/interpreter/process_runner.h"

namespace td {

struct TarnOptions {
  std::string programFolder;  // host path of the folder holding TARNDECK.CFG
  std::string menuProgram;    // host path of the tarndeck executable, or its name when linked in
  // The menu program linked into tarn: run in a child of its own instead of
  // menuProgram being started. Empty: menuProgram is started.
  LinkedMain linkedMenu;

  // `tarn play`: the game and the patch ids to play (blank: ACTIVE.'s).
  // The game is played once with no menu before or after, and its exit
  // status is tarn's. Empty game: the menus.
  struct Play {
    std::string game;
    std::string graphicsId;
    std::string levelsId;
    // The renames the play would make are printed and nothing is run.
    bool dryRun = false;
    // The engine to play with, by its name in the game's engines file (or
    // its place there, from 1); empty: the first.
    std::string engine;
  };
  std::optional<Play> play;

  // What the loop runs on; each one left empty is the real thing: host
  // processes, the terminal, TARNDECK_DRIVES, the interpreter settings of
  // the environment, and one line to standard error per message.
  ProcessRunner* processes = nullptr;
  InterpreterConsole* console = nullptr;
  std::optional<std::map<char, std::string>> drives;
  std::optional<InterpreterSettings> interpreterSettings;
  std::function<void(const std::string& line)> report;
  // Told the number of renames a batch has done after each one; a test
  // stops the batch there, as a kill would.
  std::function<void(int renamesDone)> afterRename;
};

// The whole loop; answers the exit status of tarn: 0 when the user left
// TarnDeck, 1 when tarn refused to start or had to stop.
int RunTarn(const TarnOptions& options);

}  // namespace td
