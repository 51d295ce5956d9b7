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

#include "platform/text/shown_text.h"
#include "support/temp_folder.h"
#include "tarn/cli/command_table.h"
#include "tarn/import/import_command.h"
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
      {{"--version"}, 0, "tarn (TarnDeck) 0.1.0\n", ""},
      {{"--help"}, 0, "Usage: tarn [DIR]\n", ""},
      {{"--frobnicate"}, 2, "", "tarn: unknown option --frobnicate\nTry 'tarn --help'.\n"},
      {{"--make-demo"}, 2, "", "tarn: --make-demo needs a folder\nTry 'tarn --help'.\n"},
      {{"one", "two"}, 2, "", "tarn: only one program folder, please\nTry 'tarn --help'.\n"},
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

// A setup command's usage error and its --help give the setup commands'
// usage lines exactly as tarn --help gives them.
TEST(TarnCommandLine, SetupUsageIsTheHelpsUsageOfTheSetupCommands) {
  const std::string help = RunCli({"--help"}).out;
  std::string setupLines;
  for (const char* command : {"init", "add-game", "scan", "remove", "desktop"}) {
    const std::size_t at = help.find(std::string("tarn ") + command + " ");
    ASSERT_NE(at, std::string::npos) << command;
    setupLines += "       " + help.substr(at, help.find('\n', at) + 1 - at);
  }
  const std::string usage = "Usage: " + setupLines.substr(7);
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string err;
  } cases[] = {
      {{"init", "--bogus"}, 2, "", "tarn init: unknown option --bogus\n" + usage},
      {{"add-game"}, 2, "", "tarn add-game: too few arguments\n" + usage},
      {{"add-game", "a", "--id"}, 2, "", "tarn add-game: --id needs a value\n" + usage},
      {{"scan", "--add=1"}, 2, "", "tarn scan: unknown option --add=1\n" + usage},
      {{"remove", "WL6", "A01", "more"}, 2, "", "tarn remove: too many arguments\n" + usage},
      {{"remove", "--help"}, 0, usage, ""},
      {{"desktop", "WL6", "--levels"}, 2, "", "tarn desktop: --levels needs a value\n" + usage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    CliResult result = RunCli(c.arguments);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
}

// tarn play's line: one game, its own usage on a mistake or --help, and
// nothing started.
TEST(TarnCommandLine, PlayUsageMistakesAreSaidWithItsUsage) {
  const std::string usage = "Usage: tarn play GAME [--graphics ID] [--levels ID] [--engine NAME] [--dry-run] [--program DIR]\n";
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string err;
  } cases[] = {
      {{"play"}, 2, "", "tarn play: which game? (a game ID such as WL6)\n" + usage},
      {{"play", "WL6", "WL1"}, 2, "", "tarn play: too many arguments\n" + usage},
      {{"play", "WL6", "--levels"}, 2, "", "tarn play: --levels needs a value\n" + usage},
      {{"play", "WL6", "--menu"}, 2, "", "tarn play: unknown option --menu\n" + usage},
      {{"play", "--help"}, 0, usage, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    CliResult result = RunCli(c.arguments);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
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

// Only a start of the menus needs a terminal: the subcommands and the
// options work in a pipe or a script too.
TEST(TarnCommandLine, OnlyAStartOfTheMenusNeedsATerminal) {
  const std::pair<std::vector<std::string>, bool> cases[] = {
      {{}, true},          {{"shelf/TARNDECK"}, true},           {{"-"}, true},
      {{"check"}, false},  {{"check", "shelf/TARNDECK"}, false}, {{"import", "WL6", "patch.zip"}, false},
      {{"--help"}, false}, {{"--make-demo", "d"}, false},        {{"shelf", "--bogus"}, false},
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
