/*
 * Turns the command line into one action and an exit status. RunTarnCommandLine hands an import to
 * its own command, answers help, version and demo requests at once, and otherwise collects a
 * single folder and starts the outer loop with it. The folder and the menu program each come from
 * a chain of fallbacks that ends in a usable default. Complaints go to stderr, requested output to
 * stdout.
 */
#include "tarn/tarn_cli.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tarn/demo_installation.h"
#include "tarn/import_command.h"
#include "tarn/outer_loop.h"

namespace td {

namespace {

constexpr const char* kVersion = "tarn (TarnDeck) 0.1.0";

// An unset variable and an empty one look the same to the callers, so both lead to the default.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

// The folder of the running executable, so that tarn finds its tarndeck
// wherever the two were built or installed.
std::string ExecutableFolder() {
  std::error_code error;
  // On Linux this link names the running binary whatever folder the user started it from. If it
  // cannot be read, the current folder stands in.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(".") : self.parent_path().string();
}

std::string MenuProgram() {
  std::string program = Environment("TARNDECK_PROGRAM");
  return program.empty() ? ExecutableFolder() + "/tarndeck" : program;
}

// Tries the given folder, then TARNDECK_HOME, then ".". The import command receives this same
// function, so both ways of starting tarn share one rule for the default.
std::string ProgramFolder(const std::string& given) {
  std::string folder = given.empty() ? Environment("TARNDECK_HOME") : given;
  if (folder.empty()) folder.push_back('.');
  std::error_code error;
  // weakly_canonical resolves links in the part of the path that exists and tidies the rest by
  // text alone, so a folder that is not there yet still gets an absolute path.
  std::filesystem::path absolute =
      std::filesystem::weakly_canonical(std::filesystem::absolute(folder, error), error);
  return error ? folder : absolute.string();
}

int UsageError(const std::string& complaint) {
  std::fprintf(stderr, "tarn: %s\n%s", complaint.c_str(), TarnUsage().c_str());
  return 2;
}

int MakeDemo(const std::string& folder) {
  std::error_code error;
  // Normalising works on the text alone and can leave a trailing slash: from /srv, "x/../demo/"
  // becomes "/srv/demo/", and the loop below cuts it to "/srv/demo". A lone "/" is kept.
  std::string absolute = std::filesystem::absolute(folder, error).lexically_normal().string();
  if (error) absolute = folder;
  while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
  std::string failure;
  if (!WriteDemoInstallation(absolute, failure)) {
    std::fprintf(stderr, "tarn: %s\n", failure.c_str());
    return 1;
  }
  std::printf("tarn: wrote a demo installation into %s\nStart it with: tarn %s/TARNDECK\n", absolute.c_str(),
              absolute.c_str());
  return 0;
}

}  // namespace

std::string TarnUsage() {
  return "Usage: tarn [DIR]\n"
         "       tarn --make-demo DIR\n"
         "       tarn import GAME SOURCE [--id ID] [--title TEXT] [--dry-run] [--program DIR]\n"
         "       tarn --help | --version\n"
         "\n"
         "Starts TarnDeck in the program folder DIR (the folder holding TARNDECK.CFG;\n"
         "default: $TARNDECK_HOME, else the current folder) and runs each game or\n"
         "add-on you choose, until you leave TarnDeck.\n"
         "\n"
         "  --make-demo DIR  write a demo installation (menus, stand-in games and\n"
         "                   patches) into DIR, which must be new or empty; its\n"
         "                   program folder is DIR/TARNDECK\n"
         "  import           install a downloaded patch, a folder or a .zip archive,\n"
         "                   for the game GAME (see tarn import --help), e.g.\n"
         "                   tarn import WL6 castle.zip --title \"Castle of shadows\"\n"
         "  --help           show this text\n"
         "  --version        show the version\n"
         "\n"
         "Environment: TARNDECK_HOME, TARNDECK_PROGRAM (the menu program; default:\n"
         "tarndeck next to tarn), TARNDECK_DRIVES (e.g. D=/media/cdrom;E=/srv),\n"
         "TARNDECK_SHELL, TARNDECK_DOS_RUNNER.\n";
}

int RunTarnCommandLine(const std::vector<std::string>& arguments) {
  // Only the first argument is taken as the import command. A program folder of that name can be
  // given as "./import".
  if (!arguments.empty() && arguments[0] == "import")
    return RunImportCommand(std::vector<std::string>(arguments.begin() + 1, arguments.end()), ProgramFolder);
  std::string folder;
  // Arguments are handled from left to right and the first option met decides the result, so "tarn
  // DIR --help" shows the help, while "tarn A B --help" already fails at B.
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
      // The demo folder must be the last argument. With "--make-demo d", i is 0 and the size is 2,
      // so both tests pass and d is used.
      if (i + 2 < arguments.size()) return UsageError("too many arguments");
      return MakeDemo(arguments[i + 1]);
    }
    // A lone "-" is not an option; it goes on as a folder name.
    if (argument.size() > 1 && argument[0] == '-')
      return UsageError(std::string("unknown option ").append(argument));
    if (!folder.empty()) return UsageError("only one program folder, please");
    folder = argument;
  }
  TarnOptions options;
  options.programFolder = ProgramFolder(folder);
  options.menuProgram = MenuProgram();
  return RunTarn(options);
}

}  // namespace td
