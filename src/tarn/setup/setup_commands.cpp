/*
 * Turns parsed command lines and the environment into the option structs of the setup commands,
 * runs each command on the standard streams and hands back its status. The environment is read
 * here and passed on as plain values. Words are taken by index without a check, so the command
 * table must have enforced their number before any of these functions is called.
 */
#include "tarn/setup/setup_commands.h"

#include <cstdlib>
#include <iostream>
#include <map>

#include "platform/dos/dos_disk.h"
#include "platform/process/executables.h"
#include "platform/text/shown_text.h"
#include "platform/text/text.h"
#include "tarn/setup/add_game_command.h"
#include "tarn/setup/desktop_command.h"
#include "tarn/setup/init_command.h"
#include "tarn/setup/remove_command.h"
#include "tarn/setup/scan_command.h"

namespace td::setup {
namespace {

// An unset variable reaches DrivesFromSetting as a null pointer.
std::map<char, std::string> Drives() { return DosDisk::DrivesFromSetting(std::getenv("TARNDECK_DRIVES")); }

// "tarn add-game", with the program folder when tarn would not find it
// without one.
std::string AddGameCommand(const std::string& programFolder, const ProgramFolderOf& programFolderOf) {
  // programFolderOf("") is the folder tarn finds by itself. If that is /games/td, a run on
  // /games/td suggests plain "tarn add-game", while one on /mnt/td gets --program with the quoted
  // path, so that the suggested line works on the same installation.
  return programFolder == programFolderOf("") ? "tarn add-game"
                                              : "tarn add-game --program " + ShellQuoted(programFolder);
}

std::string ImportCommand(const std::string& programFolder, const ProgramFolderOf& programFolderOf) {
  return programFolder == programFolderOf("") ? "tarn import" : "tarn import --program " + ShellQuoted(programFolder);
}

}  // namespace

// The folder is an optional word here, not a --program value; without one the default program
// folder is taken.
int RunInitCommand(const CommandWords& parsed, const ProgramFolderOf& programFolderOf) {
  InitOptions options;
  options.programFolder = programFolderOf(parsed.words.empty() ? "" : parsed.words[0]);
  const char* pager = std::getenv("PAGER");
  // A std::string must not be built from a null pointer, so an unset PAGER becomes "".
  options.pager = pager == nullptr ? "" : pager;
  options.nextStep = AddGameCommand(options.programFolder, programFolderOf);
  options.drives = Drives();
  return InitInstallation(options, std::cout, std::cerr);
}

int RunAddGameCommand(const CommandWords& parsed, const ProgramFolderOf& programFolderOf) {
  AddGameOptions options;
  options.programFolder = programFolderOf(parsed.value("--program").value_or(""));
  options.folder = parsed.words[0];
  // These four are handed over without a default, so an option that was not given stays distinct
  // from one given as empty.
  options.id = parsed.value("--id");
  options.title = parsed.value("--title");
  options.command = parsed.value("--command");
  options.engine = parsed.value("--engine");
  options.dryRun = parsed.given("--dry-run");
  options.drives = Drives();
  return AddGame(options, std::cout, std::cerr);
}

int RunScanCommand(const CommandWords& parsed, const ProgramFolderOf& programFolderOf) {
  ScanOptions options;
  const char* home = std::getenv("HOME");
  // An empty home makes the stores' search find nothing; it matters only when no folder is given.
  options.home = home == nullptr ? "" : home;
  options.programFolder = programFolderOf(parsed.value("--program").value_or(""));
  options.folders = parsed.words;
  options.add = parsed.given("--add");
  options.addGameCommand = AddGameCommand(options.programFolder, programFolderOf);
  options.importCommand = ImportCommand(options.programFolder, programFolderOf);
  options.drives = Drives();
  return ScanFolders(options, std::cout, std::cerr);
}

int RunRemoveCommand(const CommandWords& parsed, const ProgramFolderOf& programFolderOf) {
  RemoveOptions options;
  options.programFolder = programFolderOf(parsed.value("--program").value_or(""));
  options.gameId = parsed.words[0];
  options.patchId = parsed.words[1];
  options.dryRun = parsed.given("--dry-run");
  options.drives = Drives();
  const std::unique_ptr<RemovalSteps> steps = JournalRemovalSteps();
  // Status 0 also covers a dry run, so dryRun is passed on to the sweep of desktop entries below.
  // The IDs are upper-cased for it because the options hold them as typed. The sweep does not
  // alter the exit status.
  const int status = RemovePatch(options, *steps, std::cout, std::cerr);
  // A desktop entry that names the patch could only start a refused play.
  if (status == 0)
    RemoveEntriesNaming(ApplicationsFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")), options.programFolder,
                        text::UpperCased(options.gameId), text::UpperCased(options.patchId), options.dryRun, std::cout,
                        std::cerr);
  return status;
}

// Without --graphics or --levels the field is "", the same as when an empty value is given.
int RunDesktopCommand(const CommandWords& parsed, const ProgramFolderOf& programFolderOf) {
  DesktopOptions options;
  options.programFolder = programFolderOf(parsed.value("--program").value_or(""));
  options.applicationsFolder = ApplicationsFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  options.tarn = executables::OwnPath();
  options.gameId = parsed.words[0];
  options.graphics = parsed.value("--graphics").value_or("");
  options.levels = parsed.value("--levels").value_or("");
  options.remove = parsed.given("--remove");
  return RunDesktop(options, std::cout, std::cerr);
}

}  // namespace td::setup
