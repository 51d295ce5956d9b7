#pragma once
// The DOS command interpreter and its batch language, written over Linux.
//
// Built-ins: a drive line ("C:"), cd/chdir, ren/rename, del/erase, echo (and
// "@", "echo off"), cls, pause, choice /c<keys> /t:<key>,<seconds> /n,
// mode 80,25, if [not] exist NAME cmd, if STRING==STRING cmd, goto and
// labels, call, rem, exit, "> file" and ">> file" redirection, %0-%9 in batch
// files, and commands added with addBuiltin() (the installation's "recover").
//
// Anything else is a program: looked up in the current folder (NAME, then
// .COM, .EXE, .BAT, ignoring case), then on PATH. A .BAT runs in this
// interpreter; a .EXE or .COM through the DOS runner (DOSBox, or the one
// TARNDECK_DOS_RUNNER names; dos_runner.h); any other file as a host
// executable with its arguments split on blanks (double quotes group) and
// DOS paths among them turned into host paths. Nothing goes through
// /bin/sh. An empty line starts the interactive shell. A command that
// cannot be run is reported, and kept for the caller (takeCommandsNotRun).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/dos/dos_disk.h"
#include "platform/interpreter/dos_runner.h"
#include "platform/interpreter/dosbox_flavour.h"
#include "platform/interpreter/process_runner.h"
#include "platform/terminal/clock.h"
#include "platform/terminal/key_codes.h"

namespace td {

// The terminal as the interpreter uses it for its own messages and waits.
class InterpreterConsole {
 public:
  virtual ~InterpreterConsole() = default;
  // Text for the terminal; "\r\n" ends lines.
  virtual void write(const std::string& text) = 0;
  virtual void clearScreen() = 0;
  // Waits for one key and returns it.
  virtual KeyCode readKey() = 0;
  // Waits at most `milliseconds`; returns the key, or 0 when the time ran out.
  virtual KeyCode readKeyWithin(int milliseconds) = 0;
  // Called before a program takes over the terminal and after it ends.
  virtual void beforeProgram() {}
  virtual void afterProgram() {}
};

// What the installation knows of a DOS game: its own DOSBox settings and
// the folder that takes its writes where DOSBox mounts an overlay.
struct DosGameSettings {
  std::string conf;   // host path of the game's configuration file; empty: PROGRAM.conf beside it, if any
  std::string saves;  // host folder for the overlay; empty: the game writes into its folder
};

struct InterpreterSettings {
  std::string shell{};              // interactive shell: TARNDECK_SHELL, else $SHELL, else /bin/sh
  std::string dosRunner{};          // TARNDECK_DOS_RUNNER: runs .EXE and .COM in place of DOSBox
  std::vector<std::string> path{};  // host folders searched for programs (PATH)
  dos_runner::DosBox dosBox{};      // DOSBox as found on PATH; runs .EXE and .COM when dosRunner is empty
  std::string dosBoxLog{};          // host file for DOSBox's own messages (dos_runner::LogPath); empty: the terminal
  // Where DOSBox draws the game (dos_runner::ScreenOf).
  dos_runner::Screen dosBoxScreen = dos_runner::Screen::kWindow;
  bool findDosBox = false;  // dosBox is looked for on PATH when a DOS program first runs
  std::string home{};       // HOME, where the user's own DOSBox configuration lies
  // By the host folder a game's program lies in.
  std::map<std::string, DosGameSettings> dosGames{};
  // From the environment of this process.
  static InterpreterSettings FromEnvironment();
};

// The host folder a command word is looked for in, for messages: the folder
// its path names (as DOS spells it when no drive holds it), else the current
// one.
std::string FolderLookedIn(const DosDisk& disk, const std::string& word);

class CommandInterpreter {
 public:
  using Builtin = std::function<void(CommandInterpreter&, const std::string& arguments)>;

  // "choice" counts its seconds on `clock`; the console does the waiting.
  CommandInterpreter(DosDisk& disk, ProcessRunner& processes, InterpreterConsole& console, InterpreterSettings settings,
                     Clock& clock = HostClock::Instance());

  // Runs one command line as typed at the prompt (an empty line opens the
  // interactive shell in the current folder).
  void runLine(const std::string& line);
  // Runs a batch file with its arguments (%1...). A file that cannot be read
  // is reported on the console. Returns when the batch ends (end of file,
  // "exit", or a goto to a missing label, which is reported). Inside it,
  // "call X.BAT" comes back; a batch file named without "call" takes the
  // place of the running one, as in DOS. The echo state is restored after.
  void runBatch(const std::string& dosName, const std::vector<std::string>& arguments);

  // Puts a host folder first on PATH whose batch files stand in for
  // programs (the wrappers that start a game's engine): named in a batch
  // without CALL they still come back to it, as a program would, so the
  // lines after them run.
  void addProgramBatchFolder(const std::string& hostFolder);

  // Adds a command that runs as a built-in, ahead of programs on disk.
  void addBuiltin(const std::string& name, Builtin builtin);

  // The DOS games' own settings from now on, by the host folder of each
  // game's program (InterpreterSettings::dosGames).
  void setDosGames(std::map<std::string, DosGameSettings> games);

  // Runs DOSBox's command line (dos_runner::DosBoxCommand) for the DOS
  // program at `hostPath` as any DOS program's play runs: refused without a
  // display, its messages in the log, its reason said when it gave up.
  void runDosBox(const std::vector<std::string>& argv, const std::string& hostPath);

  // The user's primary DOSBox configuration where `dosBox` has to be told
  // it to read it before a game's own, and it is there; empty otherwise.
  std::string userConfFor(const dos_runner::DosBox& dosBox) const;

  DosDisk& disk() { return disk_; }
  InterpreterConsole& console() { return console_; }
  bool echoOn() const { return echoOn_; }
  // Output of the command that runs now: into its redirection file when it
  // has one, else onto the console. Built-ins added with addBuiltin() write
  // through this so that "> file" works for them too.
  void write(const std::string& text);
  // The exit status of the last program, or the key number "choice" set.
  int errorLevel() const { return errorLevel_; }

  // From now on a ren in a batch that finds its files but cannot rename
  // them all (a refusal, a full disk) sends the batch on to `label` when it
  // lies further down, skipping what stands between: a launch whose swap
  // failed goes straight to its put-back lines, not to the game. Only the
  // first such ren skips; the error it failed with is then answered by
  // failedRenameError() (0 when no ren skipped). An empty label: no skip.
  void skipToOnFailedRename(const std::string& label);
  int failedRenameError() const { return renameSkip_.error; }

  // The commands that could not be run since the last call (not found, a
  // missing batch file, a DOS program without a runner or one its runner
  // refused, a program or runner that did not start): what was said about
  // each, oldest first, and whether the screen may still show all of it
  // (neither cls nor a program has run after the first one).
  // `reasons` says the same for someone who does not know DOS, one line
  // for each: what could not be run and the folder it was looked for in
  // ("WOLF3D: no such program in /home/ann/games/WOLF3D").
  struct NotRun {
    std::vector<std::string> messages;
    bool stillShown = true;
    std::vector<std::string> reasons;
  };
  NotRun takeCommandsNotRun();

  // For a built-in that starts a host program itself (a play on a stage):
  // `argv` runs in `hostFolder` as the batch's own programs run (the
  // terminal handed over, its exit status the error level); one that could
  // not be started is said and kept among the commands not run. Answers
  // whether it ran.
  bool runHostIn(const std::vector<std::string>& argv, const std::string& hostFolder);
  // The executable file `name` in the PATH folders; "" when there is none.
  std::string findOnPath(const std::string& name) const;
  // An argument as a host program is given it: a DOS path as the host path
  // it names, a file of the current folder as it is spelt on disk.
  std::string hostArgument(const std::string& argument) const;
  // A built-in could not do its work: `message` is said and kept, with its
  // reason, among the commands not run; the error level becomes `status`.
  void builtinNotRun(const std::string& message, const std::string& reason, int status);

 private:
  // One batch file being run: its lines, %0-%9 and the next line.
  struct BatchContext {
    std::vector<std::string> lines;
    std::vector<std::string> parameters;
    std::size_t next = 0;
    bool ended = false;
  };
  using Command = void (CommandInterpreter::*)(const std::string& rest);

  // command_interpreter.cpp: dispatch, batch files, redirection.
  void execute(const std::string& text, bool atPrompt);
  void executeRedirected(const std::string& text);
  void executeSimple(const std::string& text, bool call);
  Command findCommand(const std::string& upperName) const;
  void runBatchLines(BatchContext& context);
  void runBatchLine(const std::string& raw);
  bool loadBatch(const std::string& hostPath, BatchContext& context);
  void startBatch(const std::string& hostPath, const std::vector<std::string>& parameters, bool call);
  void showPrompt(const std::string& line);

  // batch_commands.cpp (choice: choice_command.cpp): the built-ins.
  void cdCommand(const std::string& rest);
  void renCommand(const std::string& rest);
  void delCommand(const std::string& rest);
  void echoCommand(const std::string& rest);
  void clsCommand(const std::string& rest);
  void pauseCommand(const std::string& rest);
  void choiceCommand(const std::string& rest);
  void modeCommand(const std::string& rest);
  void ifCommand(const std::string& rest);
  void gotoCommand(const std::string& rest);
  void callCommand(const std::string& rest);
  void remCommand(const std::string& rest);
  void exitCommand(const std::string& rest);
  void skipAfterFailedRename(int error);

  // program_lookup.cpp: programs on disk and the interactive shell.
  void runProgram(const std::string& text, bool call);
  void runDosProgram(const std::string& hostPath, const std::string& tail);
  void runInDosBox(const std::string& hostPath, const dos_runner::DosProgram& program);
  // The game's own settings for DOSBox, and the user's where they have to be named.
  dos_runner::GameSettings gameSettingsOf(const dos_runner::DosProgram& program) const;
  ProcessResult runHost(const std::vector<std::string>& argv, const ProcessOptions& options = {},
                        const std::string& hostFolder = {});
  // `program`: the file the command named, when argv starts its runner.
  bool runStarted(const std::vector<std::string>& argv, const ProcessOptions& options = {},
                  const std::string& program = {});
  void runShell();
  // Says why a command could not be run and keeps it for takeCommandsNotRun(),
  // with its reason (the message itself when empty).
  void notRun(const std::string& message, const std::string& reason = {});
  // The program the command word names could not be started: the reason
  // names it and its folder.
  void notStarted(const std::string& hostPath, const std::string& message);
  // The screen may no longer show what notRun() said.
  void screenChanged();

  DosDisk& disk_;
  ProcessRunner& processes_;
  InterpreterConsole& console_;
  InterpreterSettings settings_;
  Clock& clock_;
  std::map<std::string, Builtin> builtins_;  // upper-case names
  std::vector<std::string> programBatchFolders_;
  bool echoOn_ = true;
  int errorLevel_ = 0;
  BatchContext* batch_ = nullptr;  // innermost batch file running, if any
  int callDepth_ = 0;
  bool exitRequested_ = false;         // "exit": every batch level ends
  DosFileWriter* redirect_ = nullptr;  // output file of the running command
  std::string redirectHostPath_;
  NotRun notRun_;
  struct RenameSkip {
    std::string label;
    int error = 0;
  } renameSkip_;
};

}  // namespace td
