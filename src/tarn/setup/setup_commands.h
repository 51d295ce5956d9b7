#pragma once
// The command lines of tarn's setup commands, each the arguments after its
// name; `programFolderOf` turns a DIR or --program value ("" for none) into
// the program folder (program_home.h). Each answers the exit status, 2 for
// a command line it does not understand.
//   tarn init [DIR]
//   tarn add-game FOLDER [--id GAME] [--title TEXT] [--command CMD] [--program DIR] [--dry-run]
//   tarn scan [DIR...] [--add] [--program DIR]
//   tarn remove GAME ID [--dry-run] [--program DIR]
#include <functional>
#include <string>
#include <vector>

namespace td::setup {

using ProgramFolderOf = std::function<std::string(const std::string&)>;

int RunInitCommand(const std::vector<std::string>& arguments, const ProgramFolderOf& programFolderOf);
int RunAddGameCommand(const std::vector<std::string>& arguments, const ProgramFolderOf& programFolderOf);
int RunScanCommand(const std::vector<std::string>& arguments, const ProgramFolderOf& programFolderOf);
int RunRemoveCommand(const std::vector<std::string>& arguments, const ProgramFolderOf& programFolderOf);

// Their usage lines, lines ending in "\n".
std::string SetupUsage();

}  // namespace td::setup
