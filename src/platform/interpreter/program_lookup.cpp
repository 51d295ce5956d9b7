// Programs on disk: finding the file a command word names, and running it
// as a batch file, through the DOS runner or as a host program. Nothing
// goes through /bin/sh: argv is built here, word by word. A command that
// cannot be run is reported as a DOS interpreter would, and remembered.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/dos/host_folder.h"
#include "platform/interpreter/batch_parser.h"
#include "platform/interpreter/command_interpreter.h"
#include "platform/interpreter/dos_runner.h"
#include "platform/text/text.h"

namespace td {

namespace {

enum class ProgramKind { kNone, kBatch, kDos, kHost };

struct Program {
  ProgramKind kind = ProgramKind::kNone;
  std::string hostPath;
};

constexpr const char* kExtensions[] = {".COM", ".EXE", ".BAT"};

bool IsRegularFile(const std::string& hostPath) {
  struct stat info {};
  return !hostPath.empty() && stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string LastComponent(const std::string& name) {
  std::size_t cut = name.find_last_of("\\/:");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

bool HasExtension(const std::string& name) { return LastComponent(name).find('.') != std::string::npos; }

bool HoldsPath(const std::string& word) {
  return word.find_first_of("\\/") != std::string::npos || (word.size() >= 2 && word[1] == ':');
}

ProgramKind Classify(const std::string& hostPath) {
  if (!IsRegularFile(hostPath)) return ProgramKind::kNone;
  std::string name = LastComponent(hostPath);
  std::size_t dot = name.rfind('.');
  std::string extension = dot == std::string::npos ? "" : text::UpperCased(name.substr(dot));
  if (extension == ".BAT") return ProgramKind::kBatch;
  if (extension == ".COM" || extension == ".EXE") return ProgramKind::kDos;
  return access(hostPath.c_str(), X_OK) == 0 ? ProgramKind::kHost : ProgramKind::kNone;
}

// `name` in a host folder: the exact spelling, else the first entry (in
// sorted order) that matches ignoring case.
std::string FindInFolder(const std::string& folder, const std::string& name) {
  std::string exact = folder + "/" + name;
  if (IsRegularFile(exact)) return exact;
  DIR* directory = opendir(folder.c_str());
  if (directory == nullptr) return "";
  std::vector<std::string> matches;
  while (dirent* entry = readdir(directory)) {
    if (text::EqualIgnoringCase(entry->d_name, name)) matches.push_back(entry->d_name);
  }
  closedir(directory);
  if (matches.empty()) return "";
  return folder + "/" + *std::min_element(matches.begin(), matches.end());
}

// The names tried for a command word: as given, then with each extension
// unless it has one already.
std::vector<std::string> CandidateNames(const std::string& word) {
  std::vector<std::string> names{word};
  if (!HasExtension(word)) {
    for (const char* extension : kExtensions) names.push_back(word + extension);
  }
  return names;
}

Program FindProgram(const DosDisk& disk, const std::vector<std::string>& path, const std::string& word) {
  std::vector<std::string> names = CandidateNames(word);
  for (const std::string& name : names) {
    std::string hostPath = disk.toHostPath(name);
    if (ProgramKind kind = Classify(hostPath); kind != ProgramKind::kNone) return {kind, hostPath};
  }
  if (HoldsPath(word)) return {};
  for (const std::string& folder : path) {
    for (const std::string& name : names) {
      std::string hostPath = FindInFolder(folder, name);
      if (ProgramKind kind = Classify(hostPath); kind != ProgramKind::kNone) return {kind, hostPath};
    }
  }
  return {};
}

// An argument that reads as a DOS path (it holds "\" or starts with a drive)
// is handed to a host program as the host path it names. A bare name of a
// file in the current folder is handed over as the file is spelt on disk, so
// "README.A01" reaches a Linux program as readme.a01.
std::string HostArgument(const DosDisk& disk, const std::string& argument) {
  bool dosPath = argument.find('\\') != std::string::npos ||
                 (argument.size() >= 2 && std::isalpha(static_cast<unsigned char>(argument[0])) && argument[1] == ':');
  if (!dosPath) {
    if (argument.empty() || argument[0] == '-' || argument.find('/') != std::string::npos) return argument;
    std::string hostPath = disk.toHostPath(argument);
    if (hostPath.empty() || !host_folder::Exists(hostPath)) return argument;
    return hostPath.substr(hostPath.rfind('/') + 1);
  }
  std::string hostPath = disk.toHostPath(argument);
  return hostPath.empty() ? argument : hostPath;
}

std::string FolderOf(const std::string& hostPath) {
  std::size_t cut = hostPath.rfind('/');
  if (cut == std::string::npos) return ".";
  return cut == 0 ? "/" : hostPath.substr(0, cut);
}

bool LiesInOneOf(const std::vector<std::string>& folders, const std::string& hostPath) {
  const std::string folder = FolderOf(hostPath);
  return std::find(folders.begin(), folders.end(), folder) != folders.end();
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

}  // namespace

std::string FolderLookedIn(const DosDisk& disk, const std::string& word) {
  if (!HoldsPath(word)) return disk.hostCurrentDirectory();
  const std::size_t cut = word.find_last_of("\\/:");
  std::string folder = word.substr(0, cut + 1);
  if (folder.size() > 1 && folder.back() != ':') folder.pop_back();
  const std::string hostPath = disk.toHostPath(folder);
  return hostPath.empty() ? folder : hostPath;
}

InterpreterSettings InterpreterSettings::FromEnvironment() {
  InterpreterSettings settings;
  std::string searchPath = Environment("PATH");
  std::size_t start = 0;
  while (start <= searchPath.size()) {
    std::size_t end = std::min(searchPath.find(':', start), searchPath.size());
    if (end > start) settings.path.push_back(searchPath.substr(start, end - start));
    start = end + 1;
  }
  settings.shell = Environment("TARNDECK_SHELL");
  if (settings.shell.empty()) settings.shell = Environment("SHELL");
  if (settings.shell.empty()) settings.shell = "/bin/sh";
  settings.dosRunner = Environment("TARNDECK_DOS_RUNNER");
  // Looked for when a DOS program runs, not at every start of the menus.
  settings.findDosBox = true;
  settings.dosBoxLog = dos_runner::LogPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  settings.dosBoxScreen =
      dos_runner::ScreenOf(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
  settings.home = Environment("HOME");
  return settings;
}

void CommandInterpreter::addProgramBatchFolder(const std::string& hostFolder) {
  settings_.path.insert(settings_.path.begin(), hostFolder);
  programBatchFolders_.push_back(hostFolder);
}

void CommandInterpreter::runProgram(const std::string& text, bool call) {
  std::string line = batch::TrimLeft(text);
  std::string word;
  std::string arguments;
  if (line[0] == '"') {
    std::size_t close = line.find('"', 1);
    if (close == std::string::npos) close = line.size();
    word = line.substr(1, close - 1);
    arguments = close < line.size() ? line.substr(close + 1) : "";
  } else {
    std::size_t end = 0;
    while (end < line.size() && !batch::IsBlank(line[end])) ++end;
    word = line.substr(0, end);
    arguments = line.substr(end);
  }
  Program program = FindProgram(disk_, settings_.path, word);
  switch (program.kind) {
    case ProgramKind::kNone:
      notRun("Bad command or file name", word + ": no such program in " + FolderLookedIn(disk_, word));
      return;
    case ProgramKind::kBatch: {
      std::vector<std::string> parameters{word};
      for (std::string& argument : batch::SplitWords(arguments, true)) parameters.push_back(argument);
      startBatch(program.hostPath, parameters, call || LiesInOneOf(programBatchFolders_, program.hostPath));
      return;
    }
    case ProgramKind::kDos: runDosProgram(program.hostPath, arguments); return;
    case ProgramKind::kHost: {
      std::vector<std::string> argv{program.hostPath};
      for (const std::string& argument : batch::SplitWords(arguments, false)) {
        argv.push_back(HostArgument(disk_, argument));
      }
      runStarted(argv);
      return;
    }
  }
}

void CommandInterpreter::setDosGames(std::map<std::string, DosGameSettings> games) {
  settings_.dosGames = std::move(games);
}

// The runner named in TARNDECK_DOS_RUNNER replaces DOSBox entirely, output
// included.
void CommandInterpreter::runDosProgram(const std::string& hostPath, const std::string& tail) {
  const dos_runner::DosProgram program{FolderOf(hostPath), LastComponent(hostPath), tail};
  if (!settings_.dosRunner.empty()) {
    dos_runner::RunnerCommand command = dos_runner::CustomRunnerCommand(settings_.dosRunner, program);
    if (!command.refusal.empty()) return notStarted(hostPath, command.refusal);
    runStarted(command.argv, {}, hostPath);
    return;
  }
  if (settings_.findDosBox) {
    settings_.dosBox = dos_runner::FindDosBox(settings_.path, dos_runner::VersionText);
    settings_.findDosBox = false;
  }
  if (settings_.dosBox.program.empty()) {
    const std::string line = program.fileName + " in " + program.hostFolder +
                             " is a DOS program; install dosbox or set TARNDECK_DOS_RUNNER.";
    notRun(line, line);
    return;
  }
  // Without a display SDL would draw the game as ASCII art over the
  // terminal, or give up: not worth starting.
  if (settings_.dosBoxScreen == dos_runner::Screen::kNone)
    return notStarted(hostPath, dos_runner::NoDisplayRefusal(settings_.dosBoxLog));
  runInDosBox(hostPath, program);
}

dos_runner::GameSettings CommandInterpreter::gameSettingsOf(const dos_runner::DosProgram& program) const {
  dos_runner::GameSettings game;
  if (auto known = settings_.dosGames.find(program.hostFolder); known != settings_.dosGames.end()) {
    game.conf = known->second.conf;
    game.overlay = known->second.saves;
  }
  if (game.conf.empty()) game.conf = dos_runner::ConfBesideProgram(program.hostFolder, program.fileName);
  if (!game.conf.empty()) game.userConf = userConfFor(settings_.dosBox);
  return game;
}

std::string CommandInterpreter::userConfFor(const dos_runner::DosBox& dosBox) const {
  if (dos_runner::LayeringOf(dosBox) != dos_runner::Layering::kUserConfNamed) return "";
  const std::string userConf = dos_runner::UserConfPath(dosBox, settings_.home.c_str());
  return IsRegularFile(userConf) ? userConf : "";
}

void CommandInterpreter::runInDosBox(const std::string& hostPath, const dos_runner::DosProgram& program) {
  const dos_runner::GameSettings game = gameSettingsOf(program);
  // DOSBox would start without them, silently or with a warning in its log.
  if (!game.conf.empty() && !IsRegularFile(game.conf))
    return notStarted(hostPath, "the game's own DOSBox settings " + game.conf + " are not there");
  dos_runner::RunnerCommand command = dos_runner::DosBoxCommand(settings_.dosBox, program, game);
  if (!command.refusal.empty()) return notStarted(hostPath, command.refusal);
  if (dos_runner::HasOverlay(settings_.dosBox) && !game.overlay.empty()) {
    std::error_code error;
    std::filesystem::create_directories(game.overlay, error);
    if (error) return notStarted(hostPath, "cannot make the save folder " + game.overlay + ": " + error.message());
  }
  runDosBox(command.argv, hostPath);
}

// DOSBox's own messages (its banner, sound library warnings) go to its log;
// when it gave up, its reason is said here. When DOSBox draws the game in
// the terminal its standard output is the picture, so only its standard
// error goes to the log, and the screen is cleared after it of what its
// banner left there.
void CommandInterpreter::runDosBox(const std::vector<std::string>& argv, const std::string& hostPath) {
  if (settings_.dosBoxScreen == dos_runner::Screen::kNone)
    return notStarted(hostPath, dos_runner::NoDisplayRefusal(settings_.dosBoxLog));
  const bool inTerminal = settings_.dosBoxScreen == dos_runner::Screen::kTerminal;
  ProcessOptions options;
  if (dos_runner::PrepareLog(settings_.dosBoxLog)) {
    options.errorFile = settings_.dosBoxLog;
    if (!inTerminal) options.outputFile = settings_.dosBoxLog;
  }
  const bool started = runStarted(argv, options, hostPath);
  if (started && inTerminal) console_.clearScreen();
  if (!started || options.outputFile.empty()) return;
  if (std::optional<std::string> error = dos_runner::DosBoxErrorInLog(options.outputFile))
    notStarted(hostPath, "DOSBox stopped: " + *error + " (its messages are in " + options.outputFile + ")");
}

// A program that could not be started is one more command not run.
bool CommandInterpreter::runStarted(const std::vector<std::string>& argv, const ProcessOptions& options,
                                    const std::string& program) {
  ProcessResult result = runHost(argv, options);
  if (result.notStarted.empty()) return true;
  notStarted(program.empty() ? argv.front() : program, result.notStarted);
  return false;
}

bool CommandInterpreter::runHostIn(const std::vector<std::string>& argv, const std::string& hostFolder) {
  ProcessResult result = runHost(argv, {}, hostFolder);
  if (result.notStarted.empty()) return true;
  notStarted(argv.front(), result.notStarted);
  return false;
}

std::string CommandInterpreter::findOnPath(const std::string& name) const {
  return dos_runner::ProgramOnPath(settings_.path, name);
}

std::string CommandInterpreter::hostArgument(const std::string& argument) const {
  return HostArgument(disk_, argument);
}

void CommandInterpreter::builtinNotRun(const std::string& message, const std::string& reason, int status) {
  errorLevel_ = status;
  notRun(message, reason);
}

// One line names the program, its folder and why: said once.
void CommandInterpreter::notStarted(const std::string& hostPath, const std::string& message) {
  const std::string line = LastComponent(hostPath) + " in " + FolderOf(hostPath) + ": " + message;
  notRun(line, line);
}

// With "> file" the program's standard output goes to that file for the
// time it runs; the terminal is handed over only after the switch so that
// the console's own hand-over output still reaches the terminal.
ProcessResult CommandInterpreter::runHost(const std::vector<std::string>& argv, const ProcessOptions& options,
                                          const std::string& hostFolder) {
  console_.beforeProgram();
  int savedOutput = -1;
  if (redirect_ != nullptr) {
    std::fflush(stdout);
    int file = open(redirectHostPath_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (file >= 0) {
      savedOutput = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
      dup2(file, STDOUT_FILENO);
      close(file);
    }
  }
  ProcessResult result =
      processes_.start(argv, hostFolder.empty() ? disk_.hostCurrentDirectory() : hostFolder, options);
  errorLevel_ = result.status;
  if (savedOutput >= 0) {
    std::fflush(stdout);
    dup2(savedOutput, STDOUT_FILENO);
    close(savedOutput);
  }
  console_.afterProgram();
  if (result.notStarted.empty()) screenChanged();
  return result;
}

namespace {

// An environment variable set for the time one program runs; afterwards it
// is as it was (a child takes the environment as it stands at its start).
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* before = std::getenv(name)) before_ = before;
    setenv(name, value, 1);
  }
  ~ScopedVariable() {
    if (before_) {
      setenv(name_, before_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> before_;
};

}  // namespace

// A Linux shell looks like any other, so the first line says how to get
// back, and TARNDECK=1 lets a prompt show that TarnDeck waits underneath.
void CommandInterpreter::runShell() {
  std::vector<std::string> argv = batch::SplitWords(settings_.shell, false);
  if (argv.empty()) argv.push_back("/bin/sh");
  console_.write("Type exit to return to TarnDeck.\r\n");
  ScopedVariable inTarnDeck("TARNDECK", "1");
  runStarted(argv);
}

}  // namespace td
