#include "tarn/setup/setup_commands.h"

#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>

#include "platform/dos/dos_disk.h"
#include "tarn/common/shown_name.h"
#include "tarn/setup/add_game_command.h"
#include "tarn/setup/init_command.h"
#include "tarn/setup/program_home.h"
#include "tarn/setup/remove_command.h"
#include "tarn/setup/scan_command.h"

namespace td::setup {
namespace {

// A command line taken apart: its words, its flags and its valued options
// ("--id X" or "--id=X").
struct Parsed {
  std::vector<std::string> words;
  std::map<std::string, bool> flags;
  std::map<std::string, std::optional<std::string>> values;
  std::string complaint;
  bool help = false;
};

Parsed Parse(const std::vector<std::string>& arguments, const std::vector<std::string>& flags,
             const std::vector<std::string>& valued) {
  Parsed parsed;
  for (const std::string& flag : flags) parsed.flags[flag] = false;
  for (const std::string& option : valued) parsed.values[option];
  for (std::size_t i = 0; i < arguments.size() && parsed.complaint.empty(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      parsed.help = true;
      continue;
    }
    if (parsed.flags.count(argument)) {
      parsed.flags[argument] = true;
      continue;
    }
    const std::string name = argument.substr(0, argument.find('='));
    if (parsed.values.count(name)) {
      if (name.size() < argument.size())
        parsed.values[name] = argument.substr(name.size() + 1);
      else if (i + 1 < arguments.size())
        parsed.values[name] = arguments[++i];
      else
        parsed.complaint = name + " needs a value";
      continue;
    }
    if (argument.size() > 1 && argument[0] == '-')
      parsed.complaint = "unknown option " + argument;
    else
      parsed.words.push_back(argument);
  }
  return parsed;
}

int UsageError(const std::string& command, const std::string& complaint) {
  std::cerr << "tarn " << command << ": " << ShownName(complaint) << "\n" << SetupUsage();
  return 2;
}

// Parse failures and --help, answered; nullopt when the command is to run.
std::optional<int> Answered(const std::string& command, const Parsed& parsed, std::size_t fewest, std::size_t most) {
  if (parsed.help) {
    std::cout << SetupUsage();
    return 0;
  }
  if (!parsed.complaint.empty()) return UsageError(command, parsed.complaint);
  if (parsed.words.size() < fewest) return UsageError(command, "too few arguments");
  if (parsed.words.size() > most) return UsageError(command, "too many arguments");
  return std::nullopt;
}

std::map<char, std::string> Drives() { return DosDisk::DrivesFromSetting(std::getenv("TARNDECK_DRIVES")); }

// "tarn add-game", with the program folder when tarn would not find it
// without one.
std::string AddGameCommand(const std::string& programFolder, const ProgramFolderOf& programFolderOf) {
  return programFolder == programFolderOf("") ? "tarn add-game"
                                              : "tarn add-game --program " + ShellQuoted(programFolder);
}

std::string ImportCommand(const std::string& programFolder, const ProgramFolderOf& programFolderOf) {
  return programFolder == programFolderOf("") ? "tarn import" : "tarn import --program " + ShellQuoted(programFolder);
}

}  // namespace

int RunInitCommand(const std::vector<std::string>& arguments, const ProgramFolderOf& programFolderOf) {
  const Parsed parsed = Parse(arguments, {}, {});
  if (auto answered = Answered("init", parsed, 0, 1)) return *answered;
  InitOptions options;
  options.programFolder = programFolderOf(parsed.words.empty() ? "" : parsed.words[0]);
  const char* pager = std::getenv("PAGER");
  options.pager = pager == nullptr ? "" : pager;
  options.nextStep = AddGameCommand(options.programFolder, programFolderOf);
  options.drives = Drives();
  return InitInstallation(options, std::cout, std::cerr);
}

int RunAddGameCommand(const std::vector<std::string>& arguments, const ProgramFolderOf& programFolderOf) {
  Parsed parsed = Parse(arguments, {"--dry-run"}, {"--id", "--title", "--command", "--program"});
  if (auto answered = Answered("add-game", parsed, 1, 1)) return *answered;
  AddGameOptions options;
  options.programFolder = programFolderOf(parsed.values["--program"].value_or(""));
  options.folder = parsed.words[0];
  options.id = parsed.values["--id"];
  options.title = parsed.values["--title"];
  options.command = parsed.values["--command"];
  options.dryRun = parsed.flags["--dry-run"];
  options.drives = Drives();
  return AddGame(options, std::cout, std::cerr);
}

int RunScanCommand(const std::vector<std::string>& arguments, const ProgramFolderOf& programFolderOf) {
  Parsed parsed = Parse(arguments, {"--add"}, {"--program"});
  if (auto answered = Answered("scan", parsed, 0, static_cast<std::size_t>(-1))) return *answered;
  ScanOptions options;
  const char* home = std::getenv("HOME");
  options.home = home == nullptr ? "" : home;
  options.programFolder = programFolderOf(parsed.values["--program"].value_or(""));
  options.folders = parsed.words;
  options.add = parsed.flags["--add"];
  options.addGameCommand = AddGameCommand(options.programFolder, programFolderOf);
  options.importCommand = ImportCommand(options.programFolder, programFolderOf);
  options.drives = Drives();
  return ScanFolders(options, std::cout, std::cerr);
}

int RunRemoveCommand(const std::vector<std::string>& arguments, const ProgramFolderOf& programFolderOf) {
  Parsed parsed = Parse(arguments, {"--dry-run"}, {"--program"});
  if (auto answered = Answered("remove", parsed, 2, 2)) return *answered;
  RemoveOptions options;
  options.programFolder = programFolderOf(parsed.values["--program"].value_or(""));
  options.gameId = parsed.words[0];
  options.patchId = parsed.words[1];
  options.dryRun = parsed.flags["--dry-run"];
  options.drives = Drives();
  const std::unique_ptr<RemovalSteps> steps = JournalRemovalSteps();
  return RemovePatch(options, *steps, std::cout, std::cerr);
}

std::string SetupUsage() {
  return "Usage: tarn init [DIR]\n"
         "       tarn add-game FOLDER [--id GAME] [--title TEXT] [--command CMD] [--program DIR] [--dry-run]\n"
         "       tarn scan [DIR...] [--add] [--program DIR]\n"
         "       tarn remove GAME ID [--dry-run] [--program DIR]\n";
}

}  // namespace td::setup
