// The command line of tarn, run in-process. Only paths that end before any
// program is started are taken here; the loop itself is in outer_loop_test.
#include "tarn/cli/tarn_cli.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/interpreter/command_interpreter.h"
#include "platform/text/shown_text.h"
#include "support/temp_folder.h"
#include "tarn/cli/command_table.h"
#include "tarn/common/game_id_words.h"
#include "tarn/common/program_folder_rule.h"
#include "tarn/import/import_command.h"
#include "tarn/import/import_plan.h"
#include "tarn/run_cli.h"

namespace td {
namespace {

using test::CliResult;
using test::RunCli;

TEST(TarnCommandLine, InformationAndMistakes) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string outStart;  // empty: nothing on standard output
    std::string err;       // all of standard error
  };
  const std::vector<Case> cases = {
      {{"--version"}, 0, "tarn (TarnDeck) " TARNDECK_VERSION "\n", ""},
      {{"--help"}, 0, "Usage: tarn [DIR]\n", ""},
      {{"--frobnicate"}, 2, "", "tarn: unknown option --frobnicate\nTry 'tarn --help'.\n"},
      {{"check", "--help"}, 0, "Usage: tarn check [DIR]\n", ""},
      {{"--make-demo"}, 2, "", "tarn: --make-demo needs a folder\nTry 'tarn --help'.\n"},
      {{"one", "two"}, 2, "", "tarn: one is neither a command nor a folder\nTry 'tarn --help'.\n"},
      {{".", "two"}, 2, "", "tarn: only one program folder, please\nTry 'tarn --help'.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    CliResult result = RunCli(c.arguments);
    EXPECT_EQ(result.status, c.status);
    if (c.outStart.empty()) {
      EXPECT_EQ(result.out, "");
    } else {
      EXPECT_EQ(result.out.substr(0, c.outStart.size()), c.outStart);
    }
    EXPECT_EQ(result.err, c.err);
  }
}

// Every command's misuse, by its row of the command table: an unknown
// option, a valued option without its value, too few and too many words.
// Each is one line naming the problem and the way to the command's help,
// exit status 2, nothing on standard output.
TEST(TarnCommandLine, EveryCommandsMisuseIsOneLineAndTheWayToItsHelp) {
  struct Misuse {
    std::vector<std::string> arguments;
    std::string problem;  // the line after "tarn COMMAND: "
  };
  int commands = 0;
  for (const TarnCommand& command : TarnCommands()) {
    if (command.name.empty() || command.name[0] == '-') continue;
    ++commands;
    const std::string name(command.name);
    const std::vector<std::string> enough(command.fewestWords, "W");
    std::vector<Misuse> misuses;
    auto line = [&](std::vector<std::string> words) {
      words.insert(words.begin(), name);
      return words;
    };
    std::vector<std::string> unknown = enough;
    unknown.push_back("--bogus");
    misuses.push_back({line(unknown), "unknown option --bogus"});
    // A slip of one letter in an option the command takes is named.
    std::vector<std::string> options = command.flags;
    options.insert(options.end(), command.valued.begin(), command.valued.end());
    for (const std::string& option : options) {
      std::vector<std::string> slip = enough;
      slip.push_back(option.substr(0, option.size() - 1));
      misuses.push_back({line(slip), "unknown option " + slip.back() + "; did you mean " + option + "?"});
    }
    if (!command.valued.empty()) {
      std::vector<std::string> noValue = enough;
      noValue.push_back(command.valued.back());
      misuses.push_back({line(noValue), command.valued.back() + " needs a value"});
    }
    if (command.fewestWords > 0) misuses.push_back({line({}), ""});
    if (command.mostWords < 100) {
      std::vector<std::string> extra(command.mostWords, "W");
      extra.push_back("EXTRA");
      misuses.push_back({line(extra), "unexpected argument EXTRA"});
    }
    for (const Misuse& misuse : misuses) {
      SCOPED_TRACE(::testing::PrintToString(misuse.arguments));
      const CliResult result = RunCli(misuse.arguments);
      EXPECT_EQ(result.status, 2);
      EXPECT_EQ(result.out, "");
      const std::string prefix = "tarn " + name + ": ";
      const std::string advice = "Try 'tarn " + name + " --help'.\n";
      ASSERT_GT(result.err.size(), prefix.size() + advice.size()) << result.err;
      EXPECT_EQ(result.err.substr(0, prefix.size()), prefix) << result.err;
      EXPECT_EQ(result.err.substr(result.err.size() - advice.size()), advice) << result.err;
      EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 2) << result.err;
      if (!misuse.problem.empty())
        EXPECT_EQ(result.err, prefix + misuse.problem + "\n" + advice);
      else  // too few words: the question of what is missing, with an example
        EXPECT_TRUE(
            std::regex_match(result.err.substr(prefix.size()), std::regex(R"(which [^\n]+\? \([^\n]+\)\n[\s\S]*)")))
            << result.err;
    }
    // The misused line's advice works: the command's own help.
    const CliResult help = RunCli({name, "--help"});
    EXPECT_EQ(help.status, 0) << name;
    EXPECT_EQ(help.out.substr(0, 12 + name.size()), "Usage: tarn " + name) << help.out;
  }
  EXPECT_GE(commands, 8);
}

// The words before a command's name wrong: tarn itself answers, the same
// way; a word that is neither a command nor a folder is taken for a
// mistyped command.
TEST(TarnCommandLine, AWordThatIsNoCommandNorFolderNamesTheNearestCommand) {
  const struct {
    std::vector<std::string> arguments;
    std::string problem;
  } cases[] = {
      {{"chek"}, "chek is neither a command nor a folder; did you mean check?"},
      {{"sacn"}, "sacn is neither a command nor a folder; did you mean scan?"},
      {{"add-gmae"}, "add-gmae is neither a command nor a folder; did you mean add-game?"},
      {{"desk"}, "desk is neither a command nor a folder"},
      {{"no/such/folder"}, "no/such/folder is neither a command nor a folder"},
      {{"--hepl"}, "unknown option --hepl; did you mean --help?"},
      {{"--make-demo"}, "--make-demo needs a folder"},
      {{"--make-demo", "a", "b"}, "unexpected argument b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const CliResult result = RunCli(c.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "tarn: " + c.problem + "\nTry 'tarn --help'.\n");
    EXPECT_FALSE(StartsTheMenus(c.arguments));
  }
}

// Each help gives the program folder's default as the code finds it: the
// rule's own words, which name the settings the code reads; and the folder
// tarn init writes into without DIR is the one the rule's words give.
TEST(TarnCommandLine, EveryHelpStatesTheProgramFolderDefaultTheCodeTakes) {
  const auto flat = [](std::string text) {
    std::string words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words += (words.empty() ? "" : " ") + word;
    return words;
  };
  const std::string rule = ProgramFolderRule();
  EXPECT_NE(rule.find("$TARNDECK_HOME, else the current folder when it holds TARNDECK.CFG"), std::string::npos);
  EXPECT_NE(flat(TarnUsage()).find(rule), std::string::npos);
  // The DOSBox log, as the code that opens it names it.
  EXPECT_NE(flat(TarnUsage())
                .find("DOSBox's own messages go to $XDG_STATE_HOME/tarndeck/dosbox.log (without "
                      "XDG_STATE_HOME: ~/.local/state/tarndeck/dosbox.log)."),
            std::string::npos)
      << TarnUsage();
  EXPECT_NE(flat(ImportUsage()).find("--program DIR the program folder; default: " + rule), std::string::npos);
  for (const TarnCommand& command : TarnCommands()) {
    if (command.help == nullptr) continue;
    SCOPED_TRACE(command.name);
    EXPECT_NE(flat(CommandHelp(command)).find("the program folder; default: " + rule), std::string::npos);
    // The usage line is the table's, as tarn --help gives it; the rest fits
    // the terminal.
    std::istringstream lines(CommandHelp(command).substr(UsageOf({&command}).size()));
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
  }

  test::TempFolder root;
  const std::string home = std::filesystem::canonical(root.path()).string();
  const char* ownHome = std::getenv("HOME");
  const std::string keptHome = ownHome == nullptr ? "" : ownHome;
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  unsetenv("TARNDECK_HOME");
  const CliResult init = RunCli({"init"});
  EXPECT_EQ(init.status, 0) << init.err;
  // The rule's last words, with ~ as HOME.
  EXPECT_TRUE(std::filesystem::exists(home + "/.local/share/tarndeck/TARNDECK.CFG")) << init.out;
  EXPECT_NE(rule.find("(~/.local/share/tarndeck without XDG_DATA_HOME)"), std::string::npos) << rule;
  setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
  const CliResult initData = RunCli({"init"});
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", keptHome.c_str(), 1);
  EXPECT_EQ(initData.status, 0) << initData.err;
  EXPECT_TRUE(std::filesystem::exists(home + "/data/tarndeck/TARNDECK.CFG")) << initData.out;
}

// Each command's help describes every option its table row takes, in the
// option column, so that none of the usage line is left unexplained.
TEST(TarnCommandLine, EveryHelpDescribesEachOptionItsCommandTakes) {
  for (const TarnCommand& command : TarnCommands()) {
    if (command.help == nullptr) continue;
    SCOPED_TRACE(command.name);
    const std::string help = CommandHelp(command);
    std::vector<std::string> options = command.flags;
    options.insert(options.end(), command.valued.begin(), command.valued.end());
    for (const std::string& option : options) {
      if (option == "--help") continue;
      EXPECT_TRUE(std::regex_search(help, std::regex("\n  " + option + "[ \n]"))) << option << "\n" << help;
    }
  }
}

// tarn import's help gives the games and the defaults of --id and --title
// from the code that checks and picks them.
TEST(TarnCommandLine, ImportHelpStatesTheGamesAndDefaultsTheImportTakes) {
  const auto flat = [](std::string text) {
    std::string words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words += (words.empty() ? "" : " ") + word;
    return words;
  };
  const std::string help = flat(ImportUsage());
  EXPECT_NE(help.find("TARNDECK.CFG (" + GameIdList() + ")"), std::string::npos) << help;
  EXPECT_NE(help.find("--id ID the patch ID, one to three letters or digits; default: " + FreeIdRule() + " "),
            std::string::npos)
      << help;
  EXPECT_NE(help.find("--title TEXT the title in the lists; default: " + SourceTitleRule() + " "), std::string::npos)
      << help;
  // The rules' words are what the code does: a title's letter with the
  // rule's first number, then A; SOURCE's name without its archive's
  // extension, in any case.
  EXPECT_NE(FreeIdRule().find("X01...X99 (X the title's first letter), then A01...Z99"), std::string::npos);
  const struct {
    std::string title;
    std::vector<std::string> usedIds;
    std::string id;
  } ids[] = {{"castle", {}, "C01"}, {"Castle", {"C01", "C02"}, "C03"}, {"2nd", {}, "A01"}};
  for (const auto& c : ids) {
    SCOPED_TRACE(c.title);
    ImportRequest request{
        "WL6", {{"VSWAP.WL6", "VSWAP.WL6", 10}}, c.title, std::nullopt, std::nullopt, c.usedIds, {}, {"VSWAP.WL6"}};
    EXPECT_EQ(PlanImport(request).id, c.id);
  }
  EXPECT_EQ(SourceTitleRule(), "SOURCE's name without .zip");
  EXPECT_EQ(SourceTitle("downloads/Castle_v2.ZIP"), "Castle_v2");
  EXPECT_EQ(SourceTitle("downloads/castle.rar"), "castle.rar");
}

// The help's Environment lines give the defaults the interpreter takes
// when the settings are not set.
TEST(TarnCommandLine, TheHelpGivesTheShellTheInterpreterTakes) {
  const char* ownShell = std::getenv("SHELL");
  const std::string keptShell = ownShell == nullptr ? "" : ownShell;
  unsetenv("TARNDECK_SHELL");
  setenv("SHELL", "/opt/shells/zsh", 1);
  const std::string fromShell = InterpreterSettings::FromEnvironment().shell;
  unsetenv("SHELL");
  const std::string fallback = InterpreterSettings::FromEnvironment().shell;
  if (ownShell != nullptr) setenv("SHELL", keptShell.c_str(), 1);
  EXPECT_EQ(fromShell, "/opt/shells/zsh");
  EXPECT_NE(TarnUsage().find("  TARNDECK_SHELL        the shell for s (default: $SHELL, else " + fallback + ")\n"),
            std::string::npos)
      << fallback;
}

// A game ID that names no game is answered with the IDs there are, by each
// command that takes one.
TEST(TarnCommandLine, AnUnknownGameIdListsTheGames) {
  test::TempFolder root;
  const std::string program = std::filesystem::canonical(root.path()).string() + "/TD";
  ASSERT_EQ(RunCli({"init", program}).status, 0);
  root.makeFolder("game");
  const std::string games = "WL3 is no game ID; the games are WL6, WL1, WL0, SOD, SDM, BS6 and VSI";
  const std::vector<std::string> lines[] = {
      {"add-game", root.at("game"), "--id", "WL3", "--program", program},
      {"remove", "WL3", "A01", "--program", program},
      {"play", "WL3", "--program", program},
      {"desktop", "WL3", "--program", program},
      {"import", "WL3", root.at("game"), "--program", program},
  };
  for (const std::vector<std::string>& line : lines) {
    SCOPED_TRACE(line[0]);
    const CliResult result = RunCli(line);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(games), std::string::npos) << result.err;
  }
}

// A game ID the installation has no line for is answered, by each command
// that takes one, with the program folder looked in and the way to add it.
TEST(TarnCommandLine, AGameWithNoLineNamesTheFolderAndTheWayToAddIt) {
  test::TempFolder root;
  const std::string program = std::filesystem::canonical(root.path()).string() + "/TD";
  ASSERT_EQ(RunCli({"init", program}).status, 0);
  root.makeFolder("patch");
  root.write("patch/VSWAP.WL6", "patch vswap");
  const std::string said =
      "TARNDECK.CFG in " + program + " has no line for the game WL6; tarn add-game FOLDER adds the game in FOLDER";
  const std::vector<std::string> lines[] = {
      {"remove", "WL6", "A01", "--program", program},
      {"desktop", "WL6", "--program", program},
      {"import", "WL6", root.at("patch"), "--program", program},
      {"play", "WL6", "--program", program},
  };
  for (const std::vector<std::string>& line : lines) {
    SCOPED_TRACE(line[0]);
    const CliResult result = RunCli(line);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(said), std::string::npos) << result.err;
  }
}

// The completion offers, for each command, the options of its table row:
// each of them is one the command's own parser takes (tarn import parses
// in its own room), and the help names every command offered, but not the
// build's --commands.
TEST(TarnCommandLine, EveryOfferedOptionIsOneTheCommandTakes) {
  const std::string help = TarnUsage();
  std::istringstream list(CommandList());
  std::string line;
  int commands = 0;
  while (std::getline(list, line)) {
    std::istringstream words(line);
    std::string name, option;
    words >> name;
    ++commands;
    SCOPED_TRACE(line);
    EXPECT_TRUE(help.find(" " + name + " ") != std::string::npos || help.find(" " + name + "\n") != std::string::npos)
        << "the help names no " << name;
    while (words >> option) {
      const bool valued = std::find(CommandFor(name).valued.begin(), CommandFor(name).valued.end(), option) !=
                          CommandFor(name).valued.end();
      // With --help after it the command only answers: an option it does
      // not know is refused before the help.
      std::vector<std::string> arguments = {name, valued ? option + "=X" : option};
      if (option != "--help") arguments.push_back("--help");
      const CliResult result = RunCli(arguments);
      EXPECT_EQ(result.status, 0) << option << ": " << result.err;
      EXPECT_NE(result.out.find("Usage: tarn "), std::string::npos) << option;
    }
  }
  EXPECT_EQ(commands, static_cast<int>(FirstWords().size()));
  EXPECT_EQ(help.find("--commands"), std::string::npos);
}

// Only a start of the menus needs a terminal: the subcommands, the options
// and a usage error (a word that is no folder) work in a pipe or a script
// too.
TEST(TarnCommandLine, OnlyAStartOfTheMenusNeedsATerminal) {
  test::TempFolder root;
  root.makeFolder("shelf/TARNDECK");
  root.makeFolder("-");
  const std::string shelf = root.at("shelf/TARNDECK");
  const std::pair<std::vector<std::string>, bool> cases[] = {
      {{}, true},
      {{shelf}, true},
      {{root.at("-")}, true},
      {{root.at("shelf/none")}, false},
      {{"chek"}, false},
      {{"check"}, false},
      {{"check", shelf}, false},
      {{"import", "WL6", "patch.zip"}, false},
      {{"--help"}, false},
      {{"--make-demo", "d"}, false},
      {{shelf, "--bogus"}, false},
      {{shelf, shelf}, false},
  };
  for (const auto& [arguments, menus] : cases)
    EXPECT_EQ(StartsTheMenus(arguments), menus) << ::testing::PrintToString(arguments);
}

TEST(TarnCommandLine, MakeDemoWritesOnlyIntoANewFolder) {
  test::TempFolder root;
  const std::string shelf = std::filesystem::canonical(root.path()).string() + "/shelf";

  CliResult made = RunCli({"--make-demo", shelf});
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out.substr(0, made.out.find('\n') + 1), "tarn: wrote a demo installation into " + shelf + "\n");
  EXPECT_EQ(made.out.find("Start it with: "), made.out.find('\n') + 1) << made.out;
  const std::string folderWord = " '" + shelf + "/TARNDECK'\n";
  ASSERT_GE(made.out.size(), folderWord.size());
  EXPECT_EQ(made.out.substr(made.out.size() - folderWord.size()), folderWord) << made.out;
  EXPECT_TRUE(std::filesystem::exists(shelf + "/TARNDECK/TARNDECK.CFG"));

  CliResult again = RunCli({"--make-demo", shelf});
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.err.find("not empty"), std::string::npos) << again.err;
}

// A word the shell reads back as it was, whatever it holds; the shell itself
// is the judge.
TEST(TarnCommandLine, ShellQuotedWordsReadBackAsTheyWere) {
  const struct {
    std::string text;
    std::string quoted;
  } cases[] = {
      {"/home/ann/demo/TARNDECK", "'/home/ann/demo/TARNDECK'"},
      {"/srv/my games/TARNDECK", "'/srv/my games/TARNDECK'"},
      {"/home/ann/it's/TARNDECK", "'/home/ann/it'\\''s/TARNDECK'"},
      {"$HOME `id` \"x\" \\ ; | &", "'$HOME `id` \"x\" \\ ; | &'"},
      {"", "''"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    EXPECT_EQ(ShellQuoted(test.text), test.quoted);
    FILE* shell = popen(("printf '%s' " + ShellQuoted(test.text)).c_str(), "r");
    ASSERT_NE(shell, nullptr);
    std::string echoed;
    char buffer[256];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, shell)) echoed.append(buffer, n);
    EXPECT_EQ(pclose(shell), 0);
    EXPECT_EQ(echoed, test.text);
  }
}

// A word holding a control character is written in $'...', so that the
// printed line shows nothing raw on the terminal; bash still reads back
// every byte of it, UTF-8 kept as it is.
TEST(TarnCommandLine, ShellQuotedControlCharactersAreEscapesBashReadsBack) {
  if (!std::filesystem::exists("/bin/bash")) GTEST_SKIP() << "no bash to read the words back";
  const struct {
    std::string text;
    std::string quoted;
  } cases[] = {
      {"new\nline", "$'new\\nline'"},
      {"it's\x1b]2;x\x07", "$'it\\'s\\x1b]2;x\\x07'"},
      {"tab\there \\ back", "$'tab\\there \\\\ back'"},
      {"lone \x9b and \xc2\x9b", "$'lone \\x9b and \\xc2\\x9b'"},
      {"\xc3\xa9t\xc3\xa9\r", "$'\xc3\xa9t\xc3\xa9\\r'"},
      {"\xc3\xa9t\xc3\xa9 $(x)", "'\xc3\xa9t\xc3\xa9 $(x)'"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.quoted);
    EXPECT_EQ(ShellQuoted(test.text), test.quoted);
    // The line goes to bash as it stands, through a quoted here-document.
    const std::string command = "/bin/bash <<'END'\nprintf '%s' " + ShellQuoted(test.text) + "\nEND\n";
    FILE* shell = popen(command.c_str(), "r");
    ASSERT_NE(shell, nullptr);
    std::string echoed;
    char buffer[256];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, shell)) echoed.append(buffer, n);
    EXPECT_EQ(pclose(shell), 0);
    EXPECT_EQ(echoed, test.text);
  }
}

std::string SourceFile(const std::string& relative) {
  std::ifstream in(std::string(TARNDECK_SOURCE_DIR) + "/" + relative, std::ios::binary);
  EXPECT_TRUE(in) << relative;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The settings as each text names them, one a line: the README's table rows
// ("| `NAME` |"), the help's Environment lines ("  NAME  meaning") and the
// manual page's ENVIRONMENT entries (".B NAME" after ".TP").
std::set<std::string> Names(const std::string& text, const std::regex& line) {
  std::set<std::string> names;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
    names.insert((*it)[1]);
  return names;
}

TEST(TarnCommandLine, HelpReadmeAndManualPageNameTheSameSettings) {
  const std::string manual = SourceFile("docs/tarn.1");
  const std::size_t environment = manual.find(".SH ENVIRONMENT");
  ASSERT_NE(environment, std::string::npos);
  const std::string manualEnvironment = manual.substr(environment, manual.find(".SH", environment + 1) - environment);

  const std::set<std::string> readme = Names(SourceFile("README.md"), std::regex(R"(\n\| `([A-Z_]+)` \|)"));
  const std::set<std::string> help = Names(TarnUsage(), std::regex(R"(\n  ([A-Z][A-Z_]+)  )"));
  const std::set<std::string> page = Names(manualEnvironment, std::regex(R"(\.TP\n\.B ([A-Z_]+)\n)"));
  EXPECT_GE(readme.size(), 7u);
  for (const char* name : {"TARNDECK_HOME", "TARNDECK_DRIVES", "TARNDECK_SHELL", "TARNDECK_DOS_RUNNER", "NO_COLOR"})
    EXPECT_EQ(readme.count(name), 1u) << name;
  EXPECT_EQ(help, readme);
  EXPECT_EQ(page, readme);
}

// The README's list of the commands gives each one's usage line as the
// command table has it, every option included.
TEST(TarnCommandLine, TheReadmeGivesEachCommandsUsageLine) {
  const std::string readme = SourceFile("README.md");
  for (const TarnCommand& command : TarnCommands()) {
    if (command.help == nullptr) continue;
    for (std::string_view usage : command.usage) {
      SCOPED_TRACE(usage);
      const std::string line = "\n    build/tarn " + std::string(usage);
      const std::size_t at = readme.find(line);
      ASSERT_NE(at, std::string::npos);
      EXPECT_TRUE(readme[at + line.size()] == ' ' || readme[at + line.size()] == '\n');
    }
  }
}

// tarn --help says in a line or more what each command does, below the
// usage lines.
TEST(TarnCommandLine, TheHelpDescribesEveryCommand) {
  const std::string help = TarnUsage();
  for (const TarnCommand& command : TarnCommands()) {
    if (command.help == nullptr) continue;
    SCOPED_TRACE(command.name);
    EXPECT_TRUE(std::regex_search(help, std::regex("\n  " + std::string(command.name) + " +[A-Z\\[]")));
  }
}

// What makes a levels patch, as tarn import --help and the manual page say
// it: the header with its maps, in either file (MAPTEMP is no patch alone).
TEST(TarnCommandLine, ImportHelpAndManualPageGiveTheSameLevelsRule) {
  const std::string rule = "MAPHEAD with GAMEMAPS or MAPTEMP";
  EXPECT_NE(ImportUsage().find(rule + " a levels patch"), std::string::npos) << ImportUsage();
  EXPECT_NE(SourceFile("docs/tarn.1").find("levels patch (" + rule + ")"), std::string::npos);
  EXPECT_EQ(ImportUsage().find("MAPTEMP alone"), std::string::npos) << ImportUsage();
}

TEST(TarnCommandLine, ProgramFolderWithoutConfigIsRefused) {
  test::TempFolder root;
  const std::string folder = std::filesystem::canonical(root.path()).string();
  const std::string refusal =
      " holds no TARNDECK.CFG; `tarn init [DIR]` writes a starter installation and `tarn add-game FOLDER` adds a "
      "game to it; `tarn --make-demo <dir>` writes a demo installation\n";

  CliResult given = RunCli({root.path()});
  EXPECT_EQ(given.status, 1);
  EXPECT_EQ(given.err, "tarn: " + folder + refusal);

  // Without DIR the folder comes from TARNDECK_HOME.
  root.makeFolder("home");
  setenv("TARNDECK_HOME", root.at("home").c_str(), 1);
  CliResult fromHome = RunCli({});
  unsetenv("TARNDECK_HOME");
  EXPECT_EQ(fromHome.status, 1);
  EXPECT_EQ(fromHome.err, "tarn: " + folder + "/home" + refusal);

  // A new user's default folder does not exist yet: the same advice.
  setenv("XDG_DATA_HOME", root.at("data").c_str(), 1);
  const char* home = std::getenv("TARNDECK_HOME");
  EXPECT_EQ(home, nullptr);
  CliResult fresh = RunCli({});
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(fresh.status, 1);
  EXPECT_EQ(fresh.err, "tarn: there is no folder " + folder +
                           "/data/tarndeck; `tarn init [DIR]` writes a starter "
                           "installation and `tarn add-game FOLDER` adds a game to it; `tarn --make-demo <dir>` writes "
                           "a demo installation\n");
}

}  // namespace
}  // namespace td
