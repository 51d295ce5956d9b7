// Every text file the programs parse, swollen to one line of 256 MB (all
// 'A', no line end), read by the real commands: tarn check, tarn's start in
// a pseudo-terminal (the menus read there too), tarn add-game, import and
// remove. Each stays under 32 MB at its peak (the peak of the programs it
// ran, from getrusage of their parent), says what is wrong with the file the
// way it reports any bad file, and leaves the installation as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e/pty_terminal.h"
#include "install/file_bounds.h"
#include "support/child_process.h"
#include "support/syscall_faults.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

constexpr long kMostKb = 32 * 1024;
constexpr std::uintmax_t kBigBytes = 256u << 20;

// The largest of the programs a body ran and waited for, in KB.
long ChildrenPeakKb() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss;
}

// What a command printed and how it ended, with the peak memory it took.
struct Measured {
  long peakKb = -1;
  int status = -1;
  std::string output;  // its standard output, then its standard error
};

// Runs `body` in a child of its own, so that only what the body starts is
// measured; the body answers its exit status and its output.
Measured MeasuredRun(const std::function<std::pair<int, std::string>()>& body) {
  const ChildResult child = RunInChild([&body] {
    const auto [status, output] = body();
    return std::to_string(ChildrenPeakKb()) + "|" + std::to_string(status) + "|" + output;
  });
  EXPECT_TRUE(child.exited) << child.signal;
  Measured measured;
  const std::size_t first = child.report.find('|');
  const std::size_t second = first == std::string::npos ? first : child.report.find('|', first + 1);
  if (second == std::string::npos) {
    measured.output = child.report;
    return measured;
  }
  measured.peakKb = std::stol(child.report.substr(0, first));
  measured.status = std::stoi(child.report.substr(first + 1, second - first - 1));
  measured.output = child.report.substr(second + 1);
  return measured;
}

// Each file of a folder tree by its path: its size, its time of change and
// its inode, and its bytes when small (the big one is not read again).
using TreeState = std::map<std::string, std::string>;

TreeState StateOf(const std::string& root) {
  TreeState state;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string path = entry.path().string();
    struct stat info {};
    stat(path.c_str(), &info);
    std::string facts = std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
                        std::to_string(info.st_mtim.tv_nsec) + " " + std::to_string(info.st_ino);
    if (info.st_size < (1 << 20)) {
      std::ifstream in(path, std::ios::binary);
      facts += " " + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    state[fs::relative(path, root).string()] = facts;
  }
  return state;
}

class BigFilesE2e : public ::testing::Test {
 protected:
  // One big file for all the cases of a test, linked in where a case puts it.
  static void SetUpTestSuite() {
    big_ = new TempFolder;
    std::ofstream out(big_->at("big"), std::ios::binary);
    const std::string piece(1 << 20, 'A');
    for (std::uintmax_t written = 0; written < kBigBytes; written += piece.size()) out << piece;
  }
  static void TearDownTestSuite() {
    delete big_;
    big_ = nullptr;
  }

  const std::map<std::string, std::optional<std::string>> environment() const {
    return {{"HOME", folder_.path()},
            {"XDG_DATA_HOME", folder_.at("data")},
            {"XDG_CONFIG_HOME", folder_.at("config")},
            {"TARNDECK_DEMO_NOWAIT", "1"},
            {"TARNDECK_DRIVES", std::nullopt},
            {"TARNDECK_HOME", std::nullopt},
            {"TARNDECK_PROGRAM", std::nullopt}};
  }

  // A demo installation of its own for a case, the file at `relative`
  // (below the demo folder) replaced by the big one.
  std::string installation(const std::string& name, const std::string& relative) const {
    const std::string demo = fs::canonical(folder_.path()).string() + "/" + name;
    const CapturedRun made = RunCaptured({BuiltProgram("tarn"), "--make-demo", demo}, folder_.path(), environment());
    EXPECT_EQ(made.status, 0) << made.err;
    fs::remove(demo + "/" + relative);
    fs::create_hard_link(big_->at("big"), demo + "/" + relative);
    return demo;
  }

  // A command of tarn run to its end on `demo`'s program folder.
  Measured tarnCommand(const std::string& demo, const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv = {BuiltProgram("tarn")};
    for (const std::string& argument : arguments) argv.push_back(argument == "@P" ? demo + "/TARNDECK" : argument);
    return MeasuredRun([&] {
      const CapturedRun run = RunCaptured(argv, demo + "/TARNDECK", environment());
      return std::pair{run.status, run.out + run.err};
    });
  }

  TempFolder folder_;
  static TempFolder* big_;
};

TempFolder* BigFilesE2e::big_ = nullptr;

// tarn check gives a finding for a file it takes whole; the menu files it
// reads as the menus do, cut to the table (as the same file cut to its first
// 256 characters reads).
// The longest line a patch journal may have, as its messages give it.
const std::string kPatchJournalLine = std::to_string(install::kPatchJournalBound.longestLine);

TEST_F(BigFilesE2e, CheckReportsTheFileAndStaysSmall) {
  const struct {
    std::string file;
    std::string finding;  // empty: what the file cut to 256 characters gives
  } cases[] = {
      {"TARNDECK/TARNDECK.JNL",
       "  TARNDECK.JNL has a line too long (over 4608 characters): tarn writes no such journal, so the next tarn "
       "here leaves it as it is"},
      {"TARNDECK/PATCHES.JNL",
       "  PATCHES.JNL has a line too long (over " + kPatchJournalLine + " characters): tarn writes no such"},
      {"GAMES/WOLF3D/ACTIVE.WL6",
       "  ACTIVE.WL6 has a line too long (over 256 characters): choosing a patch in the game's lists writes it anew"},
      {"TARNDECK/COLOR.CFG",
       "  COLOR.CFG has a line too long (over 256 characters); choose other colours in the colour editor"},
      {"TARNDECK/TARNDECK.CFG", ""},
      {"TARNDECK/ADDON.CFG", ""},
      {"TARNDECK/LEVELS.WL6", ""},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string demo = installation("check" + std::to_string(++n), c.file);
    const TreeState before = StateOf(demo);
    const Measured checked = tarnCommand(demo, {"check"});
    EXPECT_EQ(StateOf(demo), before);
    EXPECT_EQ(checked.status, 1) << checked.output;
    if (!c.finding.empty()) {
      EXPECT_NE(checked.output.find(c.finding), std::string::npos) << checked.output;
    } else {
      const std::string cut = installation("cut" + std::to_string(n), c.file);
      fs::remove(cut + "/" + c.file);
      std::ofstream(cut + "/" + c.file, std::ios::binary) << std::string(256, 'A') << "\r\n";
      std::string expected = tarnCommand(cut, {"check"}).output;
      // The two differ in their folder's name alone, in host and in DOS spelling.
      const std::string cutName = "cut" + std::to_string(n), name = "check" + std::to_string(n);
      for (std::size_t at; (at = expected.find(cutName)) != std::string::npos;)
        expected.replace(at, cutName.size(), name);
      EXPECT_EQ(checked.output, expected);
    }
    if (kMemoryFiguresTell) {
      EXPECT_GT(checked.peakKb, 0);
      EXPECT_LT(checked.peakKb, kMostKb) << checked.output.substr(0, 2000);
    }
  }
}

// A command that rewrites a file refuses one past its bound, and changes
// nothing.
TEST_F(BigFilesE2e, SetupCommandsRefuseTheFileAndStaySmall) {
  const struct {
    std::string file;
    std::vector<std::string> arguments;
    std::string refusal;
  } cases[] = {
      {"TARNDECK/TARNDECK.CFG",
       {"add-game", "@GAME", "--program", "@P"},
       "TARNDECK.CFG has a line too long (over 256 characters); opening it in the editor and saving it cuts its "
       "lines to 256 characters"},
      {"TARNDECK/TARNDECK.CFG", {"import", "WL6", "@CASTLE", "--program", "@P"}, "TARNDECK.CFG has a line too long"},
      {"TARNDECK/GRAPHICS.WL6",
       {"import", "WL6", "@CASTLE", "--program", "@P"},
       "GRAPHICS.WL6 has a line too long (over 256 characters); opening it in the editor and saving it cuts"},
      {"TARNDECK/TARNDECK.CFG", {"remove", "WL6", "B02", "--program", "@P"}, "TARNDECK.CFG has a line too long"},
      {"TARNDECK/LEVELS.WL6",
       {"remove", "WL6", "B02", "--program", "@P"},
       "LEVELS.WL6 has a line too long (over 256 characters); opening it in the editor and saving it cuts"},
      {"GAMES/WOLF3D/ACTIVE.WL6",
       {"remove", "WL6", "B02", "--program", "@P"},
       "ACTIVE.WL6 has a line too long (over 256 characters); choose a patch in the game's menu first"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + " " + c.arguments.front());
    const std::string demo = installation("setup" + std::to_string(++n), c.file);
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments)
      arguments.push_back(argument == "@GAME"     ? demo + "/GAMES/WOLF3D"
                          : argument == "@CASTLE" ? demo + "/ADDONS/CASTLE"
                                                  : argument);
    const TreeState before = StateOf(demo);
    const Measured run = tarnCommand(demo, arguments);
    EXPECT_EQ(StateOf(demo), before);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(c.refusal), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Nothing was changed."), std::string::npos) << run.output;
    if (kMemoryFiguresTell) {
      EXPECT_GT(run.peakKb, 0);
      EXPECT_LT(run.peakKb, kMostKb) << run.output.substr(0, 2000);
    }
  }
}

// tarn's start: a journal past its bound is said and left alone; the menus
// take a record file past its bound as they take any bad one, on the error
// screen; a menu file they read cut to its table.
TEST_F(BigFilesE2e, StartSaysWhatIsWrongAndStaysSmall) {
  const struct {
    std::string file;
    std::string said;  // in what the terminal was sent
  } cases[] = {
      {"TARNDECK/TARNDECK.JNL",
       "TARNDECK.JNL has a line too long (over 4608 characters) to be a journal tarn wrote; it is left as it is"},
      {"TARNDECK/PATCHES.JNL", "PATCHES.JNL has a line too long (over " + kPatchJournalLine +
                                   " characters) to be a patch journal tarn wrote; it is left"},
      {"TARNDECK/COLOR.CFG", "Input past end of file"},
      {"TARNDECK/MENUFLAG.TRN", "Input past end of file"},
      {"TARNDECK/TARNDECK.CFG", "Enter Choose  Esc Quit"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string demo = installation("start" + std::to_string(++n), c.file);
    const TreeState before = StateOf(demo);
    const Measured run = MeasuredRun([&] {
      PtyOptions options;
      options.argv = {BuiltProgram("tarn"), demo + "/TARNDECK"};
      options.workingDirectory = folder_.path();
      for (const auto& [name, value] : environment())
        if (value)
          options.environment.emplace_back(name, *value);
        else
          options.unset.push_back(name);
      PtyTerminal terminal(options);
      const bool said = static_cast<bool>(terminal.waitFor(
          [&] { return terminal.rawOutput().find(c.said) != std::string::npos || terminal.screenHolds(c.said); },
          c.said, 20000));
      terminal.hangUp();
      terminal.waitForExit(20000);
      return std::pair{said ? 0 : 1, terminal.dump()};
    });
    EXPECT_EQ(run.status, 0) << run.output;
    // The big file is where it was, as it was; the journals stay.
    const TreeState after = StateOf(demo);
    if (after.count(c.file) == 1)
      EXPECT_EQ(after.at(c.file), before.at(c.file));
    else
      ADD_FAILURE() << c.file << " is gone";
    if (kMemoryFiguresTell) {
      EXPECT_GT(run.peakKb, 0);
      EXPECT_LT(run.peakKb, kMostKb) << run.output;
    }
  }
}

}  // namespace
}  // namespace td::test
