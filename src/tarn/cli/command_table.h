#pragma once
// tarn's commands in one table: each command's name, its usage lines, the
// options it knows, its parser and its action. `tarn --help`, the usage a
// command prints on a usage error and the bash completion's list of
// commands are all made from it, so a new command is one row here (and its
// action in its room).
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/interpreter/process_runner.h"
#include "tarn/cli/import_program.h"
#include "tarn/common/command_words.h"

namespace td {

// What the actions are given besides their command line: how tarn import is
// carried out and the menu program linked in, if any.
struct CommandServices {
  ImportCommand import = RunImportProgram;
  LinkedMain menu = nullptr;
};

// What a parser gives: the command line for the action, or the exit status
// of an answer it has given itself (the help, a usage error).
using ParseOutcome = std::variant<int, CommandWords>;

struct TarnCommand {
  std::string_view name;                // its first word; "" for the start of the menus, tarn [DIR]
  std::vector<std::string_view> usage;  // its usage lines, each after "tarn "
  std::vector<std::string> flags;       // the options it knows that take no value
  std::vector<std::string> valued;      // and those that take one
  std::size_t fewestWords = 0;          // how many words besides the options it takes
  std::size_t mostWords = 0;
  // The arguments after the name (all of them for the start).
  ParseOutcome (*parse)(const TarnCommand& command, const std::vector<std::string>& arguments) = nullptr;
  int (*act)(const CommandWords& parsed, const CommandServices& services) = nullptr;
  // Whether the help and the completion offer it: --commands, which the
  // build asks for the completion's lists, is for the build alone.
  bool offered = true;
  // What a line with fewer words than it takes is told, and what its
  // --help says after its usage line (command_help.h).
  std::string_view missing = "";
  std::string (*help)() = nullptr;
};

// In the order `tarn --help` gives their usage.
const std::vector<TarnCommand>& TarnCommands();

// The command whose first word this is; the start of the menus for any
// word that names none.
const TarnCommand& CommandFor(const std::string& firstWord);

// "Usage: tarn LINE\n" and "       tarn LINE\n" for each usage line of the
// commands, in table order.
std::string UsageOf(const std::vector<const TarnCommand*>& commands);

// What `tarn COMMAND --help` prints: its usage, then its own help.
std::string CommandHelp(const TarnCommand& command);

// "tarn check", or "tarn" for the start and the options of tarn itself:
// how a usage error names the command, and whose --help it points to.
std::string CalledAs(const TarnCommand& command);

// Runs tarn's command line (without the program name) by the table: the
// command its first word names, else the start; answers the exit status.
int CarryOut(const std::vector<std::string>& arguments, const CommandServices& services);

// The words the completion offers first: every offered command's name.
std::vector<std::string> FirstWords();

// What tarn --commands prints, for the bash completion made at the build:
// one line an offered command, its name and then the options it knows.
std::string CommandList();

}  // namespace td
