#pragma once
// The actions of tarn's setup commands (init, add-game, scan, remove), each
// given its command line as the command table parsed it
// (tarn/cli/command_table.cpp holds their usage, options and counts of
// words); `programFolderOf` turns a DIR or --program value ("" for none)
// into the program folder (program_home.h). Each answers the exit status.
#include <functional>
#include <string>

#include "tarn/common/command_words.h"

namespace td::setup {

using ProgramFolderOf = std::function<std::string(const std::string&)>;

int RunInitCommand(const CommandWords& parsed, const ProgramFolderOf& programFolderOf);
int RunAddGameCommand(const CommandWords& parsed, const ProgramFolderOf& programFolderOf);
int RunScanCommand(const CommandWords& parsed, const ProgramFolderOf& programFolderOf);
int RunRemoveCommand(const CommandWords& parsed, const ProgramFolderOf& programFolderOf);
int RunDesktopCommand(const CommandWords& parsed, const ProgramFolderOf& programFolderOf);

}  // namespace td::setup
