#pragma once
// The command line of tarn:
//   tarn [DIR]             start TarnDeck in the program folder DIR
//                          (else $TARNDECK_HOME, else the current folder)
//   tarn --make-demo DIR   write a demo installation into a new or empty DIR
//   tarn import GAME SOURCE ...   install a downloaded patch (import_command.h)
//   tarn --help, --version
// The menu program is the tarndeck next to the tarn executable, or
// $TARNDECK_PROGRAM.
#include <string>
#include <vector>

namespace td {

// `arguments` without the program name; answers the exit status
// (2 for a command line tarn does not understand).
int RunTarnCommandLine(const std::vector<std::string>& arguments);

// The usage text, lines ending in "\n".
std::string TarnUsage();

}  // namespace td
