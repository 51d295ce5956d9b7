#pragma once
// tarn remove GAME ID: takes an imported patch out again. Its entries leave
// both lists of the game, its files leave the game folder (the swap
// families' files with the ID as extension and its README.<ID>), nothing
// else. Refused for a mission of Spear of Destiny (the game's own files),
// while the game's ACTIVE file names the ID, while the game
// folder is swapped (.ORG files of a launch, or TARNDECK.JNL) and while
// TarnDeck runs in the program folder. What a tarn cut off left in the
// installation is settled first (tarn/settle/cut_off_work.h), as at tarn's
// start.
#include <map>
#include <ostream>
#include <string>

#include "tarn/setup/removal_steps.h"

namespace td::setup {

struct RemoveOptions {
  std::string programFolder;  // absolute host folder holding TARNDECK.CFG
  std::string gameId;         // as typed
  std::string patchId;        // as typed
  bool dryRun = false;
  std::map<char, std::string> drives;
};

// Answers the exit status: 0 removed (or planned), 1 refused or failed.
int RemovePatch(const RemoveOptions& options, RemovalSteps& steps, std::ostream& out, std::ostream& err);

}  // namespace td::setup
