/*
 * Turns tarn's command line into one action and an exit status by way of a table of commands.
 * CarryOut picks the entry by the first word, its parser either answers with an exit status or
 * hands over the parsed words, and only then does its action run. A line whose first word names no
 * command belongs to the nameless first entry, which starts the menus. Usage texts and the
 * completion list are made from the same table, so a new command is added there.
 */
#include "tarn/cli/command_table.h"

#include <cstdio>
#include <iostream>

#include "install/engines.h"
#include "platform/text/shown_text.h"
#include "tarn/check/check_command.h"
#include "tarn/cli/start_command.h"
#include "tarn/cli/tarn_cli.h"
#include "tarn/common/import_usage.h"
#include "tarn/setup/setup_commands.h"

namespace td {

namespace {

// Printed as it stands by --version.
constexpr const char* kVersion = "tarn (TarnDeck) 0.1.0";

// One line that says what is wrong, and where the help is: the whole help
// would scroll the complaint off a small terminal.
int UsageError(const std::string& complaint) {
  // The complaint can contain words the user typed, so it goes through ShownName before it reaches
  // the terminal. Status 2 marks a wrong command line, here and in the other parsers.
  std::fprintf(stderr, "tarn: %s\nTry 'tarn --help'.\n", ShownName(complaint).c_str());
  return 2;
}

// For commands without options of their own: the words are passed on and the flags stay empty.
CommandWords WordsOnly(const std::vector<std::string>& words) {
  CommandWords parsed;
  parsed.words = words;
  return parsed;
}

// A lone "-" is a word, not an option, because of the length test.
bool IsOption(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

// Declared ahead because StartAction hands an option found later on the line back to the same path
// that CarryOut uses.
int Carry(const TarnCommand& command, const std::vector<std::string>& arguments, const CommandServices& services);

// tarn [DIR]: the options may stand anywhere on the line; the first one
// takes the rest of the line as its own.
ParseOutcome ParseStart(const TarnCommand&, const std::vector<std::string>& arguments) {
  CommandWords parsed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (IsOption(argument)) {
      // CommandFor answers an unknown word with the nameless entry, so an empty name here means
      // that no such option exists.
      const TarnCommand& option = CommandFor(argument);
      if (option.name.empty()) return UsageError("unknown option " + argument);
      // The option is kept in flags for StartAction, and what follows it replaces any folder
      // collected so far. "DIR --make-demo X" gives the flag --make-demo and the single word X.
      parsed.flags = {argument};
      parsed.words.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, arguments.end());
      return parsed;
    }
    if (!parsed.words.empty()) return UsageError("only one program folder, please");
    parsed.words.push_back(argument);
  }
  return parsed;
}

// A flag set by ParseStart names another entry of the table, which then parses and acts by its own
// rules. That entry has a name and so is never the start itself, which keeps this from going round
// in circles. Without a flag, an empty folder name stands for none given.
int StartAction(const CommandWords& parsed, const CommandServices& services) {
  if (!parsed.flags.empty()) return Carry(CommandFor(*parsed.flags.begin()), parsed.words, services);
  return StartTheMenus(parsed.words.empty() ? "" : parsed.words[0], services.menu);
}

// Answers while parsing, so the entry needs no action; the arguments are ignored.
ParseOutcome ShowHelp(const TarnCommand&, const std::vector<std::string>&) {
  std::fputs(TarnUsage().c_str(), stdout);
  return 0;
}

ParseOutcome ShowVersion(const TarnCommand&, const std::vector<std::string>&) {
  std::printf("%s\n", kVersion);
  return 0;
}

// Exactly one folder gets through, which is what MakeDemoAction relies on when it takes the first
// word.
ParseOutcome ParseMakeDemo(const TarnCommand&, const std::vector<std::string>& arguments) {
  if (arguments.empty()) return UsageError("--make-demo needs a folder");
  if (arguments.size() > 1) return UsageError("too many arguments");
  return WordsOnly(arguments);
}

// tarn play: as a setup command's line, with its own usage.
ParseOutcome ParsePlay(const TarnCommand& command, const std::vector<std::string>& arguments) {
  CommandWords parsed = ParseCommandWords(arguments, command.flags, command.valued);
  if (parsed.help) {
    std::cout << UsageOf({&command});
    return 0;
  }
  // The first complaint wins: one from the word parser hides the counts, which may be wrong only
  // because of it. The count tests run just while there is none.
  std::string complaint = parsed.complaint;
  if (complaint.empty() && parsed.words.empty()) complaint = "which game? (a game ID such as WL6)";
  if (complaint.empty() && parsed.words.size() > 1) complaint = "too many arguments";
  if (complaint.empty()) return parsed;
  std::cerr << "tarn play: " << ShownName(complaint) << "\n" << UsageOf({&command});
  return 2;
}

// Takes the first word without a test, since ParsePlay lets only a line with one game through.
// Options not given are passed as empty strings.
int PlayAction(const CommandWords& parsed, const CommandServices& services) {
  return PlayGame(parsed.words[0], parsed.value("--graphics").value_or(""), parsed.value("--levels").value_or(""),
                  parsed.given("--dry-run"), parsed.value("--program").value_or(""), services.menu,
                  parsed.value("--engine").value_or(""));
}

int MakeDemoAction(const CommandWords& parsed, const CommandServices&) { return MakeDemo(parsed.words[0]); }

// tarn check [DIR]: the folder as for a start, then the check alone.
ParseOutcome ParseCheck(const TarnCommand&, const std::vector<std::string>& arguments) {
  if (arguments.size() > 1) return UsageError("tarn check takes one program folder at most");
  const std::string folder = arguments.empty() ? "" : arguments[0];
  // Tested before the general option test, which would refuse both spellings as unknown.
  if (folder == "--help" || folder == "-h") return ShowHelp({}, {});
  if (IsOption(folder)) return UsageError("unknown option " + folder + " of tarn check");
  return WordsOnly(arguments);
}

// ProgramFolder turns an empty name into the folder to check, by the same call the setup commands
// are given.
int CheckAction(const CommandWords& parsed, const CommandServices&) {
  return RunCheckCommand(ProgramFolder(parsed.words.empty() ? "" : parsed.words[0]));
}

// tarn import parses its own line, in the program that carries it out.
ParseOutcome PassOn(const TarnCommand&, const std::vector<std::string>& arguments) { return WordsOnly(arguments); }

// Hands over the rule for finding the program folder as a function, so the importer can apply it
// after parsing its own --program.
int ImportAction(const CommandWords& parsed, const CommandServices& services) {
  return services.import(parsed.words, ProgramFolder);
}

// Declared ahead because SetupUsage compares the table's parsers with this function, which in turn
// prints SetupUsage.
ParseOutcome ParseSetup(const TarnCommand& command, const std::vector<std::string>& arguments);

// The setup commands' usage: what they print on --help and after a usage
// error.
std::string SetupUsage() {
  std::vector<const TarnCommand*> setup;
  // The parser itself marks a setup command: an entry given ParseSetup joins this usage without
  // another list to keep.
  for (const TarnCommand& command : TarnCommands())
    if (command.parse == ParseSetup) setup.push_back(&command);
  return UsageOf(setup);
}

ParseOutcome ParseSetup(const TarnCommand& command, const std::vector<std::string>& arguments) {
  CommandWords parsed = ParseCommandWords(arguments, command.flags, command.valued);
  if (parsed.help) {
    std::cout << SetupUsage();
    return 0;
  }
  std::string complaint = parsed.complaint;
  // The bounds come from the command's entry. For remove, with 2 and 2, one word is too few and
  // three are too many; the options do not count as words.
  if (complaint.empty() && parsed.words.size() < command.fewestWords) complaint = "too few arguments";
  if (complaint.empty() && parsed.words.size() > command.mostWords) complaint = "too many arguments";
  if (complaint.empty()) return parsed;
  std::cerr << "tarn " << command.name << ": " << ShownName(complaint) << "\n" << SetupUsage();
  return 2;
}

// The setup command is a template argument, so each use makes a plain function with the signature
// the table needs, and the program folder rule is supplied in this one place.
template <int (*Action)(const CommandWords&, const setup::ProgramFolderOf&)>
int SetupAction(const CommandWords& parsed, const CommandServices&) {
  return Action(parsed, ProgramFolder);
}

ParseOutcome ListCommands(const TarnCommand&, const std::vector<std::string>&) {
  std::fputs(CommandList().c_str(), stdout);
  return 0;
}

// The engines --engine names, for the completion the build writes.
ParseOutcome ListEngines(const TarnCommand&, const std::vector<std::string>&) {
  // The name is printed with its length because a string view need not end in a zero byte; the
  // precision for printf has to be an int.
  for (const install::Engine& engine : install::kEngines)
    std::printf("%.*s\n", static_cast<int>(engine.name.size()), engine.name.data());
  return 0;
}

// The largest value of the type, so no number of words can exceed it and the test for too many
// never fails.
constexpr std::size_t kAny = static_cast<std::size_t>(-1);

int Carry(const TarnCommand& command, const std::vector<std::string>& arguments, const CommandServices& services) {
  // A parser that returns a number has dealt with the line, by help or by a complaint, and its
  // number is the exit status. The action runs only for parsed words, so entries with a null
  // action need parsers that return a number on every path.
  ParseOutcome parsed = command.parse(command, arguments);
  if (const int* answered = std::get_if<int>(&parsed)) return *answered;
  return command.act(std::get<CommandWords>(parsed), services);
}

}  // namespace

// Built once at the first call and kept, so references and pointers to its entries stay good. The
// nameless start must remain first, as CommandFor falls back on the front entry. The numbers are
// the fewest and most words, which ParseSetup reads while the other parsers here count for
// themselves. A trailing false keeps an entry out of the lists for completion.
const std::vector<TarnCommand>& TarnCommands() {
  static const std::vector<TarnCommand> commands = {
      {"", {"[DIR]"}, {}, {}, 0, 1, ParseStart, StartAction},
      {"check", {"check [DIR]"}, {}, {}, 0, 1, ParseCheck, CheckAction},
      {"init", {"init [DIR]"}, {}, {}, 0, 1, ParseSetup, SetupAction<setup::RunInitCommand>},
      {"add-game",
       {"add-game FOLDER [--id GAME] [--title TEXT] [--engine NAME] [--command CMD] [--dry-run] [--program DIR]"},
       {"--dry-run"},
       {"--id", "--title", "--engine", "--command", "--program"},
       1,
       1,
       ParseSetup,
       SetupAction<setup::RunAddGameCommand>},
      {"scan",
       {"scan [DIR...] [--add] [--program DIR]"},
       {"--add"},
       {"--program"},
       0,
       kAny,
       ParseSetup,
       SetupAction<setup::RunScanCommand>},
      {"import", {kImportUsageLine}, {"--dry-run"}, {"--id", "--title", "--program"}, 2, 2, PassOn, ImportAction},
      {"remove",
       {"remove GAME ID [--dry-run] [--program DIR]"},
       {"--dry-run"},
       {"--program"},
       2,
       2,
       ParseSetup,
       SetupAction<setup::RunRemoveCommand>},
      {"play",
       {"play GAME [--graphics ID] [--levels ID] [--engine NAME] [--dry-run] [--program DIR]"},
       {"--dry-run"},
       {"--graphics", "--levels", "--engine", "--program"},
       1,
       1,
       ParsePlay,
       PlayAction},
      {"desktop",
       {"desktop GAME [--graphics ID] [--levels ID] [--remove] [--program DIR]"},
       {"--remove"},
       {"--graphics", "--levels", "--program"},
       1,
       1,
       ParseSetup,
       SetupAction<setup::RunDesktopCommand>},
      {"--make-demo", {"--make-demo DIR"}, {}, {}, 1, 1, ParseMakeDemo, MakeDemoAction},
      {"--help", {"--help | --version"}, {}, {}, 0, kAny, ShowHelp, nullptr},
      {"--version", {}, {}, {}, 0, kAny, ShowVersion, nullptr},
      {"--commands", {}, {}, {}, 0, kAny, ListCommands, nullptr, false},
      {"--engines", {}, {}, {}, 0, kAny, ListEngines, nullptr, false},
  };
  return commands;
}

// Never fails: an unknown word gives the start's entry, whose empty name callers can test. "-h" is
// turned into "--help" first, so the table needs only one of them.
const TarnCommand& CommandFor(const std::string& firstWord) {
  const std::string word = firstWord == "-h" ? "--help" : firstWord;
  for (const TarnCommand& command : TarnCommands())
    if (!command.name.empty() && command.name == word) return command;
  return TarnCommands().front();
}

// Only the very first line carries "Usage:"; later ones are indented by as many blanks so that the
// commands line up. An entry without usage lines, such as --version, adds nothing.
std::string UsageOf(const std::vector<const TarnCommand*>& commands) {
  std::string usage;
  for (const TarnCommand* command : commands)
    for (std::string_view line : command->usage)
      usage.append(usage.empty() ? "Usage: tarn " : "       tarn ").append(line).append("\n");
  return usage;
}

// The nameless start has no word to offer, and entries not offered are left out as well.
std::vector<std::string> FirstWords() {
  std::vector<std::string> words;
  for (const TarnCommand& command : TarnCommands())
    if (!command.name.empty() && command.offered) words.emplace_back(command.name);
  return words;
}

// One line a command: its name, then its flags, then the options that take a value, separated by
// blanks. The line for scan reads "scan --add --program --help".
std::string CommandList() {
  std::string list;
  for (const TarnCommand& command : TarnCommands()) {
    if (command.name.empty() || !command.offered) continue;
    list.append(command.name);
    for (const std::string& option : command.flags) list.append(" ").append(option);
    for (const std::string& option : command.valued) list.append(" ").append(option);
    // Every subcommand answers --help; the options of the start take none.
    if (command.name[0] != '-') list.append(" --help");
    list.append("\n");
  }
  return list;
}

int CarryOut(const std::vector<std::string>& arguments, const CommandServices& services) {
  const TarnCommand& command = CommandFor(arguments.empty() ? "" : arguments[0]);
  // The command's own name is taken off, but for the start the first word is already its argument
  // and stays. "play WL6" passes on "WL6", while a lone folder name is passed on whole. An empty
  // line must not step past its beginning.
  const auto from = command.name.empty() || arguments.empty() ? arguments.begin() : arguments.begin() + 1;
  return Carry(command, std::vector<std::string>(from, arguments.end()), services);
}

}  // namespace td
