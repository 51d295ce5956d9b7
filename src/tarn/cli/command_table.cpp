#include "tarn/cli/command_table.h"

#include <cstdio>
#include <iostream>

#include "install/engines.h"
#include "platform/text/shown_text.h"
#include "tarn/check/check_command.h"
#include "tarn/cli/command_help.h"
#include "tarn/cli/start_command.h"
#include "tarn/cli/tarn_cli.h"
#include "tarn/common/import_usage.h"
#include "tarn/common/nearest_word.h"
#include "tarn/setup/setup_commands.h"

namespace td {

namespace {

// The project's version, from the build (CMakeLists.txt).
constexpr const char* kVersion = "tarn (TarnDeck) " TARNDECK_VERSION;

// One line that says what is wrong, and where the help is: the whole help
// would scroll the complaint off a small terminal.
int UsageError(const TarnCommand& command, const std::string& complaint) {
  const std::string called = CalledAs(command);
  std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", called.c_str(), ShownName(complaint).c_str(), called.c_str());
  return 2;
}

// ", did you mean X?" when one of `known` is a slip away from `word`.
std::string Suggestion(const std::string& word, const std::vector<std::string>& known) {
  const std::string nearest = NearestWord(word, known);
  return nearest.empty() ? "" : "; did you mean " + nearest + "?";
}

std::vector<std::string> OptionsOf(const TarnCommand& command) {
  std::vector<std::string> options = command.flags;
  options.insert(options.end(), command.valued.begin(), command.valued.end());
  options.emplace_back("--help");
  return options;
}

std::vector<std::string> OptionsOfTarn() {
  std::vector<std::string> options;
  for (const std::string& word : FirstWords())
    if (word[0] == '-') options.push_back(word);
  return options;
}

std::vector<std::string> SubcommandNames() {
  std::vector<std::string> names;
  for (const std::string& word : FirstWords())
    if (word[0] != '-') names.push_back(word);
  return names;
}

CommandWords WordsOnly(const std::vector<std::string>& words) {
  CommandWords parsed;
  parsed.words = words;
  return parsed;
}

bool IsOption(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

int Carry(const TarnCommand& command, const std::vector<std::string>& arguments, const CommandServices& services);

// tarn [DIR]: the options may stand anywhere on the line; the first one
// takes the rest of the line as its own.
ParseOutcome ParseStart(const TarnCommand& start, const std::vector<std::string>& arguments) {
  CommandWords parsed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (IsOption(argument)) {
      const TarnCommand& option = CommandFor(argument);
      if (option.name.empty())
        return UsageError(start, "unknown option " + argument + Suggestion(argument, OptionsOfTarn()));
      parsed.flags = {argument};
      parsed.words.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, arguments.end());
      return parsed;
    }
    if (!parsed.words.empty()) return UsageError(start, "only one program folder, please");
    // A word that names neither a command nor a folder is most likely a
    // command mistyped: said as such, not as a program folder missing.
    if (!IsFolderWord(argument))
      return UsageError(start,
                        argument + " is neither a command nor a folder" + Suggestion(argument, SubcommandNames()));
    parsed.words.push_back(argument);
  }
  return parsed;
}

int StartAction(const CommandWords& parsed, const CommandServices& services) {
  if (!parsed.flags.empty()) return Carry(CommandFor(*parsed.flags.begin()), parsed.words, services);
  return StartTheMenus(parsed.words.empty() ? "" : parsed.words[0], services.menu);
}

ParseOutcome ShowHelp(const TarnCommand&, const std::vector<std::string>&) {
  std::fputs(TarnUsage().c_str(), stdout);
  return 0;
}

ParseOutcome ShowVersion(const TarnCommand&, const std::vector<std::string>&) {
  std::printf("%s\n", kVersion);
  return 0;
}

ParseOutcome ParseMakeDemo(const TarnCommand& command, const std::vector<std::string>& arguments) {
  if (arguments.empty()) return UsageError(command, std::string(command.missing));
  if (arguments.size() > 1) return UsageError(command, "unexpected argument " + arguments[1]);
  return WordsOnly(arguments);
}

// A subcommand's line: its words, its options, its --help; any mistake is
// one line and the way to its help.
ParseOutcome ParseSubcommand(const TarnCommand& command, const std::vector<std::string>& arguments) {
  CommandWords parsed = ParseCommandWords(arguments, command.flags, command.valued);
  if (parsed.help && parsed.complaint.empty()) {
    std::cout << CommandHelp(command);
    return 0;
  }
  std::string complaint = parsed.complaint;
  if (!parsed.unknown.empty()) complaint += Suggestion(parsed.unknown, OptionsOf(command));
  if (complaint.empty() && parsed.words.size() < command.fewestWords) complaint = std::string(command.missing);
  if (complaint.empty() && parsed.words.size() > command.mostWords)
    complaint = "unexpected argument " + parsed.words[command.mostWords];
  if (complaint.empty()) return parsed;
  return UsageError(command, complaint);
}

int PlayAction(const CommandWords& parsed, const CommandServices& services) {
  return PlayGame(parsed.words[0], parsed.value("--graphics").value_or(""), parsed.value("--levels").value_or(""),
                  parsed.given("--dry-run"), parsed.value("--program").value_or(""), services.menu,
                  parsed.value("--engine").value_or(""));
}

int MakeDemoAction(const CommandWords& parsed, const CommandServices&) { return MakeDemo(parsed.words[0]); }

int CheckAction(const CommandWords& parsed, const CommandServices&) {
  return RunCheckCommand(ProgramFolder(parsed.words.empty() ? "" : parsed.words[0]));
}

// tarn import parses its own line, in the program that carries it out.
ParseOutcome PassOn(const TarnCommand&, const std::vector<std::string>& arguments) { return WordsOnly(arguments); }

int ImportAction(const CommandWords& parsed, const CommandServices& services) {
  return services.import(parsed.words, ProgramFolder);
}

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
  for (const install::Engine& engine : install::kEngines)
    std::printf("%.*s\n", static_cast<int>(engine.name.size()), engine.name.data());
  return 0;
}

constexpr std::size_t kAny = static_cast<std::size_t>(-1);

int Carry(const TarnCommand& command, const std::vector<std::string>& arguments, const CommandServices& services) {
  ParseOutcome parsed = command.parse(command, arguments);
  if (const int* answered = std::get_if<int>(&parsed)) return *answered;
  return command.act(std::get<CommandWords>(parsed), services);
}

}  // namespace

const std::vector<TarnCommand>& TarnCommands() {
  static const std::vector<TarnCommand> commands = {
      {"", {"[DIR]"}, {}, {}, 0, 1, ParseStart, StartAction},
      {"check", {"check [DIR]"}, {}, {}, 0, 1, ParseSubcommand, CheckAction, true, "", CheckHelp},
      {"init", {"init [DIR]"}, {}, {}, 0, 1, ParseSubcommand, SetupAction<setup::RunInitCommand>, true, "", InitHelp},
      {"add-game",
       {"add-game FOLDER [--id GAME] [--title TEXT] [--engine NAME] [--command CMD] [--dosbox-conf FILE] [--dry-run] "
        "[--program DIR]"},
       {"--dry-run"},
       {"--id", "--title", "--engine", "--command", "--dosbox-conf", "--program"},
       1,
       1,
       ParseSubcommand,
       SetupAction<setup::RunAddGameCommand>,
       true,
       "which folder? (the folder of the game's data files)",
       AddGameHelp},
      {"scan",
       {"scan [DIR...] [--add] [--program DIR]"},
       {"--add"},
       {"--program"},
       0,
       kAny,
       ParseSubcommand,
       SetupAction<setup::RunScanCommand>,
       true,
       "",
       ScanHelp},
      {"import", {kImportUsageLine}, {"--dry-run"}, {"--id", "--title", "--program"}, 2, 2, PassOn, ImportAction},
      {"remove",
       {"remove GAME ID [--dry-run] [--yes] [--program DIR]"},
       {"--dry-run", "--yes"},
       {"--program"},
       2,
       2,
       ParseSubcommand,
       SetupAction<setup::RunRemoveCommand>,
       true,
       "which game and patch? (a game ID and a patch ID, such as WL6 A01)",
       RemoveHelp},
      {"play",
       {"play GAME [--graphics ID] [--levels ID] [--engine NAME] [--dry-run] [--program DIR]"},
       {"--dry-run"},
       {"--graphics", "--levels", "--engine", "--program"},
       1,
       1,
       ParseSubcommand,
       PlayAction,
       true,
       "which game? (a game ID such as WL6)",
       PlayHelp},
      {"desktop",
       {"desktop GAME [--graphics ID] [--levels ID] [--remove] [--program DIR]"},
       {"--remove"},
       {"--graphics", "--levels", "--program"},
       1,
       1,
       ParseSubcommand,
       SetupAction<setup::RunDesktopCommand>,
       true,
       "which game? (a game ID such as WL6)",
       DesktopHelp},
      {"--make-demo",
       {"--make-demo DIR"},
       {},
       {},
       1,
       1,
       ParseMakeDemo,
       MakeDemoAction,
       true,
       "--make-demo needs a folder"},
      {"--help", {"--help | --version"}, {}, {}, 0, kAny, ShowHelp, nullptr},
      {"--version", {}, {}, {}, 0, kAny, ShowVersion, nullptr},
      {"--commands", {}, {}, {}, 0, kAny, ListCommands, nullptr, false},
      {"--engines", {}, {}, {}, 0, kAny, ListEngines, nullptr, false},
  };
  return commands;
}

const TarnCommand& CommandFor(const std::string& firstWord) {
  const std::string word = firstWord == "-h" ? "--help" : firstWord;
  for (const TarnCommand& command : TarnCommands())
    if (!command.name.empty() && command.name == word) return command;
  return TarnCommands().front();
}

std::string UsageOf(const std::vector<const TarnCommand*>& commands) {
  std::string usage;
  for (const TarnCommand* command : commands)
    for (std::string_view line : command->usage)
      usage.append(usage.empty() ? "Usage: tarn " : "       tarn ").append(line).append("\n");
  return usage;
}

std::string CommandHelp(const TarnCommand& command) {
  return UsageOf({&command}) + (command.help ? command.help() : std::string());
}

std::string CalledAs(const TarnCommand& command) {
  return command.name.empty() || command.name[0] == '-' ? "tarn" : "tarn " + std::string(command.name);
}

std::vector<std::string> FirstWords() {
  std::vector<std::string> words;
  for (const TarnCommand& command : TarnCommands())
    if (!command.name.empty() && command.offered) words.emplace_back(command.name);
  return words;
}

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
  const auto from = command.name.empty() || arguments.empty() ? arguments.begin() : arguments.begin() + 1;
  return Carry(command, std::vector<std::string>(from, arguments.end()), services);
}

}  // namespace td
