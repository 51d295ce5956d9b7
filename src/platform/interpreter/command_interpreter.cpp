// Dispatch of command lines, batch files and redirection. The built-ins are
// in batch_commands.cpp, programs on disk in program_lookup.cpp.
#include "platform/interpreter/command_interpreter.h"

#include <utility>

#include "platform/dos/bounded_text.h"
#include "platform/dos/dos_errors.h"
#include "platform/interpreter/batch_parser.h"
#include "platform/text/text.h"

namespace td {

namespace {

// CALL nesting is bounded so that a batch file calling itself ends with a
// message instead of exhausting the stack.
constexpr int kMaxCallDepth = 32;
// A batch file is a few KB of commands (DOS itself takes 127 characters a
// line; a host path makes a line longer); one past this is no batch file,
// and is not read whole.
constexpr TextBound kBatchFileBound{1u << 20, 16u << 10};

}  // namespace

using batch::TrimLeft;

// The disk, process runner, console and clock are kept as references, so they must outlive the
// interpreter.
CommandInterpreter::CommandInterpreter(DosDisk& disk, ProcessRunner& processes, InterpreterConsole& console,
                                       InterpreterSettings settings, Clock& clock)
    : disk_(disk), processes_(processes), console_(console), settings_(std::move(settings)), clock_(clock) {}

// Lookups use the upper-cased command word, so the name is stored that way. Adding a name again
// replaces the earlier command. These commands are found before the interpreter's own, IF and REM
// included.
void CommandInterpreter::addBuiltin(const std::string& name, Builtin builtin) {
  builtins_[text::UpperCased(name)] = std::move(builtin);
}

void CommandInterpreter::write(const std::string& text) {
  if (redirect_ != nullptr) {
    redirect_->write(text);
  } else {
    console_.write(text);
  }
}

void CommandInterpreter::runLine(const std::string& line) { execute(line, true); }

// Each call adds one entry to both lists, so the same index in messages and reasons speaks of the
// same failure. The message goes through write() and so lands in the redirection file when one is
// open.
void CommandInterpreter::notRun(const std::string& message, const std::string& reason) {
  write(message + "\r\n");
  notRun_.messages.push_back(message);
  notRun_.reasons.push_back(reason.empty() ? message : reason);
}

void CommandInterpreter::screenChanged() {
  // With nothing reported yet there is nothing to lose from the screen, and the flag must stay
  // true for the first message to come.
  if (!notRun_.messages.empty()) notRun_.stillShown = false;
}

CommandInterpreter::NotRun CommandInterpreter::takeCommandsNotRun() { return std::exchange(notRun_, NotRun{}); }

void CommandInterpreter::runBatch(const std::string& dosName, const std::vector<std::string>& arguments) {
  // The batch name itself becomes %0, so the arguments start at %1. Passing true for the call
  // nests this batch even inside a running one instead of replacing it.
  std::vector<std::string> parameters{dosName};
  parameters.insert(parameters.end(), arguments.begin(), arguments.end());
  startBatch(disk_.toHostPath(dosName), parameters, true);
}

// The name must already be upper case; nullptr means that the word is not one of the interpreter's
// own commands.
CommandInterpreter::Command CommandInterpreter::findCommand(const std::string& upperName) const {
  static const std::map<std::string, Command> kCommands = {
      {"CD", &CommandInterpreter::cdCommand},       {"CHDIR", &CommandInterpreter::cdCommand},
      {"REN", &CommandInterpreter::renCommand},     {"RENAME", &CommandInterpreter::renCommand},
      {"DEL", &CommandInterpreter::delCommand},     {"ERASE", &CommandInterpreter::delCommand},
      {"ECHO", &CommandInterpreter::echoCommand},   {"CLS", &CommandInterpreter::clsCommand},
      {"PAUSE", &CommandInterpreter::pauseCommand}, {"CHOICE", &CommandInterpreter::choiceCommand},
      {"MODE", &CommandInterpreter::modeCommand},   {"IF", &CommandInterpreter::ifCommand},
      {"GOTO", &CommandInterpreter::gotoCommand},   {"CALL", &CommandInterpreter::callCommand},
      {"REM", &CommandInterpreter::remCommand},     {"EXIT", &CommandInterpreter::exitCommand},
  };
  auto it = kCommands.find(upperName);
  return it == kCommands.end() ? nullptr : it->second;
}

// "@", blank lines and labels first; IF and REM see the whole rest of the
// line, so a ">" in them belongs to the command they guard (or to nothing).
void CommandInterpreter::execute(const std::string& text, bool atPrompt) {
  std::string line = TrimLeft(text);
  while (!line.empty() && line[0] == '@') line = TrimLeft(line.substr(1));
  if (line.empty()) {
    // Only an empty line from runLine() opens the shell; in a batch file, or after IF, a lone "@"
    // does nothing.
    if (atPrompt) runShell();
    return;
  }
  if (line[0] == ':') return;
  std::size_t length = batch::CommandWordLength(line);
  std::string word = text::UpperCased(line.substr(0, length));
  // In "if exist a del a > log" the command after the condition comes back through execute() and
  // is redirected there. Splitting the line first would create the log even when the condition is
  // false.
  if ((word == "IF" || word == "REM") && builtins_.count(word) == 0) {
    (this->*findCommand(word))(line.substr(length));
    return;
  }
  executeRedirected(line);
}

void CommandInterpreter::executeRedirected(const std::string& text) {
  batch::Redirection redirection = batch::SplitRedirection(text);
  // SplitRedirection() drops at least the ">" itself, so an equal length means that there was no
  // redirection.
  if (redirection.command.size() == text.size()) {
    executeSimple(text, false);
    return;
  }
  DosFileWriter writer;
  int error = redirection.target.empty() ? dos_error::kBadFileName
              : redirection.append       ? disk_.openForAppending(redirection.target, writer)
                                         : disk_.openForWriting(redirection.target, writer);
  if (error != 0) {
    write("File creation error\r\n");
    return;
  }
  // The command may be a batch file with redirected lines of its own, so the outer writer is kept
  // and put back afterwards. It must be put back before this function returns, because redirect_
  // points at a local object.
  DosFileWriter* outerRedirect = std::exchange(redirect_, &writer);
  std::string outerPath = std::exchange(redirectHostPath_, disk_.toHostPath(redirection.target));
  executeSimple(redirection.command, false);
  redirect_ = outerRedirect;
  redirectHostPath_ = outerPath;
  writer.close();
}

// Redirection has been taken off by the time a line gets here. callCommand() enters directly with
// `call` set, which matters only if the line turns out to start a program.
void CommandInterpreter::executeSimple(const std::string& text, bool call) {
  std::string line = TrimLeft(text);
  if (line.empty()) return;
  if (char drive = batch::DriveLineLetter(line)) {
    if (disk_.changeDrive(drive) != 0) write("Invalid drive\r\n");
    return;
  }
  std::size_t length = batch::CommandWordLength(line);
  std::string word = text::UpperCased(line.substr(0, length));
  std::string rest = line.substr(length);
  if (auto it = builtins_.find(word); length > 0 && it != builtins_.end()) {
    // Added commands get trimmed arguments, while the interpreter's own get the rest as written,
    // because echo tells "echo." from "echo " by the first character.
    it->second(*this, batch::Trim(rest));
    return;
  }
  if (Command command = findCommand(word)) {
    (this->*command)(rest);
    return;
  }
  // The whole line is passed on, since the command word stops at ".", "\" and ":" and would cut
  // "C:\GAMES\X.EXE" down to "C".
  runProgram(line, call);
}

// A batch file started without CALL from a running batch file takes its
// place (DOS chaining: the first one does not go on afterwards); with CALL,
// or from the prompt, it runs nested and control comes back.
void CommandInterpreter::startBatch(const std::string& hostPath, const std::vector<std::string>& parameters,
                                    bool call) {
  BatchContext context;
  context.parameters = parameters;
  // Loading comes before any change to the running batch, so when the file is missing that batch
  // simply goes on with its next line.
  if (!loadBatch(hostPath, context)) return;
  if (batch_ != nullptr && !call) {
    *batch_ = std::move(context);
    return;
  }
  // The depth counts the batches already running, so 32 may be nested and the next one is refused.
  if (callDepth_ >= kMaxCallDepth) {
    write("Batch files nested too deeply\r\n");
    return;
  }
  bool outerEcho = echoOn_;
  ++callDepth_;
  runBatchLines(context);
  --callDepth_;
  echoOn_ = outerEcho;
}

bool CommandInterpreter::loadBatch(const std::string& hostPath, BatchContext& context) {
  const std::string& name = context.parameters.empty() ? hostPath : context.parameters.front();
  std::string text;
  const TextReading reading =
      hostPath.empty() ? TextReading{dos_error::kFileNotFound} : ReadTextWithin(hostPath, kBatchFileBound, text);
  if (reading.overflow != TextOverflow::kNone) {
    notRun("Batch file too large",
           name + (reading.overflow == TextOverflow::kTooLarge
                       ? " is over " + std::to_string(kBatchFileBound.mostBytes) + " bytes"
                       : " has a line over " + std::to_string(kBatchFileBound.longestLine) + " characters"));
    return false;
  }
  if (reading.error != 0) {
    notRun("Batch file missing", name + ": no such batch file in " + FolderLookedIn(disk_, name));
    return false;
  }
  context.lines = batch::SplitBatchLines(text);
  return true;
}

void CommandInterpreter::runBatchLines(BatchContext& context) {
  BatchContext* outer = std::exchange(batch_, &context);
  while (!context.ended && !exitRequested_ && context.next < context.lines.size()) {
    // The line is copied because chaining replaces context.lines while it is still being run.
    // `next` moves on first, so that goto can set it without being overrun.
    std::string raw = context.lines[context.next++];
    runBatchLine(raw);
  }
  batch_ = outer;
  // "exit" has to stay in force while the nested levels unwind; it is cleared once the outermost
  // batch has ended, or no later batch would run a line.
  if (batch_ == nullptr) exitRequested_ = false;
}

void CommandInterpreter::runBatchLine(const std::string& raw) {
  // Parameters go in before the line is looked at, so a line holding only a missing "%1" counts as
  // blank and is skipped.
  std::string line = batch::SubstituteParameters(raw, batch_->parameters);
  std::string text = TrimLeft(line);
  if (text.empty() || text[0] == ':') return;
  if (echoOn_ && text[0] != '@') showPrompt(line);
  execute(line, false);
}

// Echoed batch lines follow the default DOS prompt: drive, folder, ">".
void CommandInterpreter::showPrompt(const std::string& line) {
  // Written straight to the console and not through write(), so the echoed lines of a batch whose
  // output is redirected stay out of the file.
  std::string folder = disk_.currentDirectoryOf(0).value_or("\\");
  console_.write(std::string(1, disk_.currentDrive()) + ":" + folder + ">" + line + "\r\n");
}

}  // namespace td
