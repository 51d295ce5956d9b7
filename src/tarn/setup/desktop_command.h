#pragma once
// tarn desktop GAME [--graphics ID] [--levels ID] [--remove]: writes (or
// takes away) a desktop entry in the user's applications folder that plays
// the game with those patches through tarn play, in a terminal. Refused for
// a game TARNDECK.CFG does not hold and for an ID the game's list does not
// hold. tarn remove of a patch takes away the entries that name it.
#include <ostream>
#include <string>

namespace td::setup {

struct DesktopOptions {
  std::string programFolder;       // absolute host folder holding TARNDECK.CFG
  std::string applicationsFolder;  // where the entries go; "" when the user has none
  std::string tarn;                // the running tarn, absolute
  std::string gameId;              // as typed
  std::string graphics;            // as typed; empty when not given
  std::string levels;              // as typed; empty when not given
  bool remove = false;
};

// $XDG_DATA_HOME/applications, else $HOME/.local/share/applications; "" when
// neither is set to an absolute folder.
std::string ApplicationsFolder(const char* dataHome, const char* home);

// Answers the exit status: 0 written (or removed), 1 refused or failed.
int RunDesktop(const DesktopOptions& options, std::ostream& out, std::ostream& err);

// Takes away tarn's entries in `applicationsFolder` for the game of the
// program folder that name the patch, each said on `out` ("would" for a dry
// run). A folder that is not there holds none.
void RemoveEntriesNaming(const std::string& applicationsFolder, const std::string& programFolder,
                         const std::string& gameId, const std::string& patchId, bool dryRun, std::ostream& out,
                         std::ostream& err);

}  // namespace td::setup
