#pragma once
// What `tarn COMMAND --help` says after the command's usage line: what the
// command does, then each of its words and options with the default it
// takes. The defaults are made from the names the code itself goes by (the
// program folder's rule, the viewer, the stores' folders, the game IDs), so
// a help cannot state one default while the command takes another.
#include <string>

namespace td {

std::string CheckHelp();
std::string InitHelp();
std::string AddGameHelp();
std::string ScanHelp();
std::string RemoveHelp();
std::string PlayHelp();
std::string DesktopHelp();

// "the program folder; default: $TARNDECK_HOME, else ...": what every
// DIR and --program DIR of the helps says.
std::string ProgramFolderHelp();

}  // namespace td
