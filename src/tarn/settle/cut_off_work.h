#pragma once
// What a writer that was cut off (killed, crashed, the power gone) leaves in
// an installation, and settling it: a patch journal (patch_journal.h) of an
// import or a removal, and the hidden temporary files of saves and imports
// whose writers are gone (platform/dos/file_replacement.h), in the program
// folder and in each game folder of TARNDECK.CFG. tarn settles it at its
// start and before each command that changes an installation, under the
// folder lock; tarn check only reports it.
#include <string>
#include <vector>

#include "platform/dos/dos_disk.h"

namespace td {

// Settles the patch journal, then removes the leftovers. `disk` reads the
// game folders' DOS paths, its current folder the program folder. Answers
// the lines to report: none when nothing was left.
std::vector<std::string> SettleCutOffWork(const std::string& programFolder, const DosDisk& disk);

// The same found and changed in nothing: a line a journal or leftover, each
// saying what the next tarn does with it.
std::vector<std::string> CutOffWork(const std::string& programFolder, const DosDisk& disk);

}  // namespace td
