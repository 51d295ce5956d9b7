#pragma once
// tarn remove GAME ID: takes an imported patch out again. Its entries leave
// both lists of the game, its files leave the game folder (the swap
// families' files with the ID as extension and its README.<ID>), nothing
// else. Refused for a mission of Spear of Destiny (the game's own files),
// while the game's ACTIVE file names the ID, while the game
// folder is swapped (.ORG files of a launch, or TARNDECK.JNL) and while
// TarnDeck runs in the program folder. What a tarn cut off left in the
// installation is settled first (tarn/settle/cut_off_work.h), as at tarn's
// start. The desktop entries that name the patch go with it.
//
// When someone can answer (a terminal), the command lists what it would
// remove and asks first; in a script it goes on at once, and either way it
// prints what it removed.
#include <functional>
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
  std::string applicationsFolder;  // of the desktop entries; "" for none
  // Puts the question and answers whether it was a yes; empty: nobody to
  // ask, the removal goes on.
  std::function<bool(const std::string& question)> ask;
};

// Answers the exit status: 0 removed (or planned), 1 refused, failed or
// declined.
int RemovePatch(const RemoveOptions& options, RemovalSteps& steps, std::ostream& out, std::ostream& err);

}  // namespace td::setup
