#pragma once
// tarn, the outer start command: it starts the menu program in its folder,
// and after each run reads the flag file's name to learn what happened:
// END stops, ADD or a game id runs TARNDECK.BAT and starts the menu program
// again for that menu.
#include <string>

namespace td {

struct TarnOptions {
  std::string programFolder;  // host path of the folder holding TARNDECK.CFG
  std::string menuProgram;    // host path of the tarndeck executable
};

// The whole loop; answers the exit status of tarn.
int RunTarn(const TarnOptions& options);

}  // namespace td
