#pragma once
// tarn init [DIR]: a starter installation in a program folder, to which
// tarn add-game then adds the games: TARNDECK.CFG with a title, the text
// viewer and the editor and leave items; COLOR.CFG with the default
// colours; an empty ADDON.CFG; MENUFLAG.TRN. An installation that is there
// (a TARNDECK.CFG) is refused, once what a tarn cut off left in it is
// settled (unless TarnDeck runs there); of the other files, one that is
// there is kept.
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace td::setup {

struct InitOptions {
  std::string programFolder;  // absolute host folder, made when missing
  std::string pager;          // $PAGER: its program name is the viewer; "" gives less
  std::string nextStep;       // the add-game command to print as the next step, "tarn add-game" and any --program
  std::map<char, std::string> drives;  // the DOS drives of an installation that is there
};

// Answers the exit status: 0 written, 1 refused or failed (why on `err`).
int InitInstallation(const InitOptions& options, std::ostream& out, std::ostream& err);

// The viewer of a starter installation when $PAGER names none.
inline const std::string kDefaultViewer = "less";

// The viewer program TARNDECK.CFG names for a $PAGER text: its first word's
// file name ("less -R" and "/usr/bin/less" give less), less when it has none.
std::string ViewerProgram(const std::string& pager);

// The lines of a starter TARNDECK.CFG, as records.
std::vector<std::string> StarterMainMenu(const std::string& viewer);

}  // namespace td::setup
