// Usage errors of the real tarn, for every command it offers (as its own
// --commands and --help tell them), in a pipe and in a pseudo-terminal:
// one line naming the problem, then the way to the command's help, exit
// status 2, nothing on standard output. A word that is neither a command
// nor a folder is one too, naming the nearest command; tarn DIR still
// starts the menus in DIR.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/pty_keys.h"
#include "e2e/pty_terminal.h"
#include "support/syscall_faults.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

struct Misuse {
  std::vector<std::string> arguments;  // after tarn
  std::string called;                  // "tarn check", or "tarn"
  std::string problem;                 // the first line after "CALLED: "; empty: any
};

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

class UsageE2e : public ::testing::Test {
 protected:
  void SetUp() override { folder.makeFolder("home"); }

  std::map<std::string, std::optional<std::string>> environment() const {
    return {{"HOME", folder.at("home")},
            {"XDG_DATA_HOME", folder.at("home/data")},
            {"XDG_CONFIG_HOME", folder.at("home/config")},
            {"XDG_STATE_HOME", folder.at("home/state")},
            {"XDG_CACHE_HOME", folder.at("home/cache")},
            {"TARNDECK_HOME", std::nullopt},
            {"TARNDECK_PROGRAM", std::nullopt},
            {"TARNDECK_DRIVES", std::nullopt}};
  }

  CapturedRun tarn(const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv = {BuiltProgram("tarn")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunCaptured(argv, folder.path(), environment());
  }

  std::unique_ptr<PtyTerminal> inTerminal(const std::vector<std::string>& arguments) const {
    PtyOptions options;
    options.argv = {BuiltProgram("tarn")};
    options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
    options.workingDirectory = folder.path();
    for (const auto& [name, value] : environment()) {
      if (value)
        options.environment.emplace_back(name, *value);
      else
        options.unset.push_back(name);
    }
    return std::make_unique<PtyTerminal>(options);
  }

  // The misuses of each command, made from what the real tarn says of it:
  // its usage line (the words it needs, at most, and its valued options)
  // and its options.
  std::vector<Misuse> misuses() const {
    std::vector<Misuse> found;
    const CapturedRun list = tarn({"--commands"});
    EXPECT_EQ(list.status, 0) << list.err;
    std::istringstream lines(list.out);
    for (std::string line; std::getline(lines, line);) {
      const std::vector<std::string> words = Words(line);
      const std::string name = words.at(0);
      if (name[0] == '-') continue;
      const CapturedRun help = tarn({name, "--help"});
      EXPECT_EQ(help.status, 0) << name << ": " << help.err;
      const std::string usage = help.out.substr(0, help.out.find('\n'));
      const std::vector<std::string> usageWords = Words(usage);  // Usage: tarn NAME ...
      EXPECT_GE(usageWords.size(), 3u) << usage;
      if (usageWords.size() < 3 || usageWords[2] != name) {
        ADD_FAILURE() << "the help of " << name << " begins " << usage;
        continue;
      }
      std::vector<std::string> needed, valued;
      std::size_t most = 0;
      bool unbounded = false;
      for (std::size_t at = 3; at < usageWords.size(); ++at) {
        const std::string& word = usageWords[at];
        if (word[0] != '[') {
          needed.push_back("W" + std::to_string(needed.size()));
          ++most;
        } else if (word.rfind("[--", 0) == 0) {
          if (word.back() != ']') {
            valued.push_back(word.substr(1));
            ++at;  // its value's name
          }
        } else {
          ++most;
          unbounded = unbounded || word.find("...") != std::string::npos;
        }
      }
      const std::string called = "tarn " + name;
      auto with = [&](std::vector<std::string> after) {
        std::vector<std::string> arguments = {name};
        arguments.insert(arguments.end(), needed.begin(), needed.end());
        arguments.insert(arguments.end(), after.begin(), after.end());
        return arguments;
      };
      found.push_back({with({"--bogus"}), called, "unknown option --bogus"});
      for (const std::string& option : valued) found.push_back({with({option}), called, option + " needs a value"});
      if (!needed.empty()) found.push_back({{name}, called, ""});
      if (!unbounded) {
        std::vector<std::string> extra(most + 1, "X");
        extra.insert(extra.begin(), name);
        found.push_back({extra, called, ""});
      }
    }
    found.push_back({{"chek"}, "tarn", "chek is neither a command nor a folder; did you mean check?"});
    found.push_back(
        {{"improt", "WL6", "x.zip"}, "tarn", "improt is neither a command nor a folder; did you mean import?"});
    found.push_back({{".", "again"}, "tarn", "only one program folder, please"});
    found.push_back({{"--bogus"}, "tarn", "unknown option --bogus"});
    return found;
  }

  TempFolder folder;
};

// The two lines of a usage error, checked.
void ExpectUsageError(const Misuse& misuse, const std::string& said) {
  const std::string first = said.substr(0, said.find('\n'));
  EXPECT_EQ(first.rfind(misuse.called + ": ", 0), 0u) << said;
  EXPECT_GT(first.size(), misuse.called.size() + 6) << "the line names no problem: " << said;
  if (!misuse.problem.empty()) {
    EXPECT_EQ(first, misuse.called + ": " + misuse.problem);
  }
  EXPECT_EQ(said.substr(first.size()), "\nTry '" + misuse.called + " --help'.\n") << said;
}

TEST_F(UsageE2e, EveryCommandsMisuseInAPipeIsOneLineAndTheWayToItsHelp) {
  const std::vector<Misuse> cases = misuses();
  EXPECT_GE(cases.size(), 30u);
  for (const Misuse& misuse : cases) {
    SCOPED_TRACE(::testing::PrintToString(misuse.arguments));
    const CapturedRun run = tarn(misuse.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    ExpectUsageError(misuse, run.err);
  }
}

// In a terminal the same two lines, each from the left edge, and nothing
// else on the screen: no menu started, no screen switched.
TEST_F(UsageE2e, EveryCommandsMisuseInATerminalIsTheSameTwoLines) {
  for (const Misuse& misuse : misuses()) {
    SCOPED_TRACE(::testing::PrintToString(misuse.arguments));
    auto term = inTerminal(misuse.arguments);
    EXPECT_EQ(term->waitForExit(), std::optional<int>(2)) << term->dump();
    EXPECT_FALSE(term->alternateScreen());
    // What reached the terminal, each newline gone out as CR LF.
    std::string said = term->rawOutput();
    for (std::size_t at; (at = said.find("\r\n")) != std::string::npos;) said.replace(at, 2, "\n");
    ExpectUsageError(misuse, said);
    // On the screen: the advice begins a row at the left edge, below the line.
    const int advice = term->findRow("Try '" + misuse.called + " --help'.");
    EXPECT_GT(advice, 1) << term->dump();
    EXPECT_EQ(term->rowText(advice).rfind("Try '", 0), 0u) << term->dump();
    EXPECT_EQ(term->rowText(1).rfind(misuse.called + ": ", 0), 0u) << term->dump();
  }
}

// A word that names a folder is a start in it, whatever it looks like: the
// menus in a relative DIR, and a folder that happens to be named like a
// mistyped command is taken as a folder.
TEST_F(UsageE2e, AFolderWordStillStartsTheMenusInIt) {
  const CapturedRun maker = tarn({"--make-demo", "demo"});
  ASSERT_EQ(maker.status, 0) << maker.err;
  auto term = inTerminal({"demo/TARNDECK"});
  ASSERT_TRUE(term->waitForText("TarnDeck demo shelf")) << term->dump();
  term->sendKeys(pty_key::kEsc);
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();

  folder.makeFolder("chek");
  auto named = inTerminal({"chek"});
  EXPECT_EQ(named->waitForExit(), std::optional<int>(1)) << named->dump();
  EXPECT_TRUE(named->screenHolds("chek holds no TARNDECK.CFG")) << named->dump();
}

}  // namespace
}  // namespace td::test
