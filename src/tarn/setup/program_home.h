#pragma once
// Which program folder a tarn command works in when it is given none: the
// one TARNDECK_HOME names, else the current folder when it holds
// TARNDECK.CFG, else the user's data folder, $XDG_DATA_HOME/tarndeck
// (~/.local/share/tarndeck without XDG_DATA_HOME), where tarn init writes
// an installation by default.
#include <string>

namespace td::setup {

// `given` (a --program value or DIR argument, "" for none) as an absolute
// folder, or the default above.
std::string ProgramFolderFor(const std::string& given);

// The default program folder of a user without TARNDECK_HOME and without an
// installation in the current folder: $XDG_DATA_HOME/tarndeck.
std::string UserProgramFolder();

// What to do about a folder without an installation, one sentence.
std::string NoInstallationAdvice();

}  // namespace td::setup
