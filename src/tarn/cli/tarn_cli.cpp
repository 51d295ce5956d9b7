#include "tarn/cli/tarn_cli.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/process/executables.h"
#include "tarn/check/check_command.h"
#include "tarn/common/shown_name.h"
#include "tarn/demo/demo_installation.h"
#include "tarn/loop/outer_loop.h"
#include "tarn/setup/program_home.h"
#include "tarn/setup/setup_commands.h"

namespace td {

namespace {

constexpr const char* kVersion = "tarn (TarnDeck) 0.1.0";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

bool IsExecutableFile(const std::filesystem::path& path) { return executables::IsExecutableFile(path.string()); }

std::string ProgramFolder(const std::string& given) { return setup::ProgramFolderFor(given); }

// The subcommands that read or make an installation besides the menus.
bool IsSubcommand(const std::string& word) {
  for (const char* name : {"check", "import", "init", "add-game", "scan", "remove"})
    if (word == name) return true;
  return false;
}

// One line that says what is wrong, and where the help is: the whole help
// would scroll the complaint off a small terminal.
int UsageError(const std::string& complaint) {
  std::fprintf(stderr, "tarn: %s\nTry 'tarn --help'.\n", ShownName(complaint).c_str());
  return 2;
}

// How the user starts this tarn: by its name where the shell would find
// this very program by it, else by its own path.
std::string StartCommandName() {
  namespace fs = std::filesystem;
  std::error_code error;
  const std::string ownPath = executables::OwnPath();
  if (ownPath.empty()) return "tarn";
  const fs::path self = ownPath;
  const std::string path = Environment("PATH");
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find(':', start), path.size());
    const fs::path candidate = fs::path(end > start ? path.substr(start, end - start) : ".") / "tarn";
    start = end + 1;
    if (!IsExecutableFile(candidate)) continue;
    return fs::equivalent(candidate, self, error) ? "tarn" : ShellQuoted(self.string());
  }
  return ShellQuoted(self.string());
}

int MakeDemo(const std::string& folder) {
  std::error_code error;
  std::string absolute = std::filesystem::absolute(folder, error).lexically_normal().string();
  if (error) absolute = folder;
  while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
  if (const tarn::Outcome written = WriteDemoInstallation(absolute); !written.ok()) {
    std::fprintf(stderr, "tarn: %s\n", ShownName(written.message()).c_str());
    return 1;
  }
  std::printf("tarn: wrote a demo installation into %s\nStart it with: %s %s\n", ShownName(absolute).c_str(),
              StartCommandName().c_str(), ShellQuoted(absolute + "/TARNDECK").c_str());
  return 0;
}

// tarn check [DIR]: the folder as for a start, then the check alone.
int Check(const std::vector<std::string>& arguments) {
  if (arguments.size() > 2) return UsageError("tarn check takes one program folder at most");
  const std::string folder = arguments.size() == 2 ? arguments[1] : "";
  if (folder == "--help" || folder == "-h") {
    std::fputs(TarnUsage().c_str(), stdout);
    return 0;
  }
  if (folder.size() > 1 && folder[0] == '-') return UsageError("unknown option " + folder + " of tarn check");
  return RunCheckCommand(ProgramFolder(folder));
}

}  // namespace

bool StartsTheMenus(const std::vector<std::string>& arguments) {
  if (!arguments.empty() && IsSubcommand(arguments[0])) return false;
  for (const std::string& argument : arguments)
    if (argument.size() > 1 && argument[0] == '-') return false;
  return true;
}

std::string TarnUsage() {
  return "Usage: tarn [DIR]\n"
         "       tarn check [DIR]\n"
         "       tarn init [DIR]\n"
         "       tarn add-game FOLDER [--id GAME] [--title TEXT] [--command CMD] [--dry-run] [--program DIR]\n"
         "       tarn scan [DIR...] [--add] [--program DIR]\n"
         "       tarn import GAME SOURCE [--id ID] [--title TEXT] [--dry-run] [--program DIR]\n"
         "       tarn remove GAME ID [--dry-run] [--program DIR]\n"
         "       tarn --make-demo DIR\n"
         "       tarn --help | --version\n"
         "\n"
         "Starts TarnDeck in the program folder DIR (the folder holding TARNDECK.CFG;\n"
         "default: $TARNDECK_HOME, else the current folder when it holds TARNDECK.CFG,\n"
         "else $XDG_DATA_HOME/tarndeck, ~/.local/share/tarndeck without XDG_DATA_HOME)\n"
         "and runs each game or add-on you choose, until you leave TarnDeck. Every\n"
         "command below finds its program folder the same way.\n"
         "\n"
         "Your own games, in four commands:\n"
         "  tarn init                        a starter installation\n"
         "  tarn add-game ~/games/WOLF3D     add the game in that folder\n"
         "  tarn import WL6 castle.zip       add a downloaded patch to it\n"
         "  tarn                             play\n"
         "\n"
         "  init [DIR]       write a starter installation (title, text viewer $PAGER\n"
         "                   or less, colours, the editor and leave items); refused\n"
         "                   where TARNDECK.CFG is\n"
         "  add-game FOLDER  add the game whose data files FOLDER holds: its line in\n"
         "                   TARNDECK.CFG, its lists with the Original entries (000)\n"
         "                   and its ACTIVE file. The edition comes from the data\n"
         "                   files (--id for WL0 or for two in one folder), the\n"
         "                   command from its DOS program there, or --command CMD\n"
         "                   (a Linux source port); the title from the release its\n"
         "                   files' checksums tell, kept in RELEASE.<id>; --dry-run\n"
         "                   changes nothing\n"
         "  scan [DIR...]    list the game folders below DIR (none: the Steam\n"
         "                   libraries and ~/GOG Games) with their releases and the\n"
         "                   add-game line of each new one; --add adds them\n"
         "  remove GAME ID   take an imported patch out again: its list entries and\n"
         "                   its files; refused while it is active\n"
         "  check [DIR]      check the installation in DIR without starting it: one\n"
         "                   line a problem (missing or incomplete data files, IDs\n"
         "                   used twice or dangerous, a folder left half swapped,\n"
         "                   missing documents, a game's file changed since it was\n"
         "                   added), grouped by game; exit status 0\n"
         "                   when there is none, else 1. Example:\n"
         "                     tarn check ~/shelf/TARNDECK\n"
         "  --make-demo DIR  write a demo installation (menus, stand-in games and\n"
         "                   patches) into DIR, which must be new or empty; its\n"
         "                   program folder is DIR/TARNDECK\n"
         "  import           install a downloaded patch, a folder or a .zip archive,\n"
         "                   for the game GAME (see tarn import --help), e.g.\n"
         "                   tarn import WL6 castle.zip --title \"Castle of shadows\"\n"
         "  --help           show this text (tarn import --help for import)\n"
         "  --version        show the version\n"
         "\n"
         "Environment:\n"
         "  TARNDECK_HOME         the program folder when DIR is not given\n"
         "  TARNDECK_PROGRAM      a menu program to start instead of tarn's own\n"
         "  TARNDECK_DRIVES       DOS drives besides C: = /, e.g. D=/media/cdrom;E=/srv\n"
         "  TARNDECK_SHELL        the shell for s (default: $SHELL, else /bin/sh)\n"
         "  TARNDECK_DOS_RUNNER   runs DOS .EXE and .COM programs (default: dosbox)\n"
         "  NO_COLOR              set: highlights in reverse video, not in colours\n"
         "  TARNDECK_MOUSE        0: the terminal keeps the mouse for its own selection\n"
         "  TARNDECK_DEMO_NOWAIT  1: the demo's stand-in games end without waiting\n"
         "\n"
         "DOS programs (.EXE, .COM) run in DOSBox: the program's folder mounted as C:,\n"
         "the program started there with its arguments, DOSBox ending with it. DOSBox's\n"
         "own messages go to $XDG_STATE_HOME/tarndeck/dosbox.log (without\n"
         "XDG_STATE_HOME: ~/.local/state/tarndeck/dosbox.log). TARNDECK_DOS_RUNNER\n"
         "names a program to run them instead; after its own words it gets three\n"
         "arguments: the DOS program's folder, its file name, and its command tail\n"
         "(what follows the name on the batch line, leading blank included), so\n"
         "\"$2$3\" is the DOS command line.\n"
         "\n"
         "Exit status: 0 when you left TarnDeck, 1 when tarn refused to start or had\n"
         "to stop (also when the terminal went away), 2 for a command line it does\n"
         "not understand. More in the manual page tarn(1).\n";
}

int RunTarnCommandLine(const std::vector<std::string>& arguments, ImportCommand import, LinkedMain menu) {
  if (!arguments.empty() && arguments[0] == "check") return Check(arguments);
  const std::vector<std::string> rest(arguments.empty() ? arguments.end() : arguments.begin() + 1, arguments.end());
  if (!arguments.empty() && arguments[0] == "import") return import(rest, ProgramFolder);
  if (!arguments.empty() && arguments[0] == "init") return setup::RunInitCommand(rest, ProgramFolder);
  if (!arguments.empty() && arguments[0] == "add-game") return setup::RunAddGameCommand(rest, ProgramFolder);
  if (!arguments.empty() && arguments[0] == "scan") return setup::RunScanCommand(rest, ProgramFolder);
  if (!arguments.empty() && arguments[0] == "remove") return setup::RunRemoveCommand(rest, ProgramFolder);
  std::string folder;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      std::fputs(TarnUsage().c_str(), stdout);
      return 0;
    }
    if (argument == "--version") {
      std::printf("%s\n", kVersion);
      return 0;
    }
    if (argument == "--make-demo") {
      if (i + 1 >= arguments.size()) return UsageError("--make-demo needs a folder");
      if (i + 2 < arguments.size()) return UsageError("too many arguments");
      return MakeDemo(arguments[i + 1]);
    }
    if (argument.size() > 1 && argument[0] == '-') return UsageError(std::string("unknown option ").append(argument));
    if (!folder.empty()) return UsageError("only one program folder, please");
    folder = argument;
  }
  TarnOptions options;
  options.programFolder = ProgramFolder(folder);
  // The menus run linked into tarn, in a child of their own; a menu program
  // named by TARNDECK_PROGRAM is started instead.
  options.menuProgram = Environment("TARNDECK_PROGRAM");
  if (options.menuProgram.empty()) {
    options.menuProgram = "tarndeck";
    options.linkedMenu = std::move(menu);
  }
  return RunTarn(options);
}

}  // namespace td
