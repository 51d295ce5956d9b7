// What tarn says when something stands in its way, with the real binaries in
// a pseudo-terminal: a play killed while its game still runs leaves a
// program holding the folder, and the next tarn names it by pid and command
// line; the game had left the terminal raw, and the next start's report
// still begins each line at the left edge; a game folder that cannot be
// written is refused naming the file and the folder.
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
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

// Processes of the terminal session `session` whose name is `name`, and not
// ended.
std::vector<pid_t> ProcessesNamed(const std::string& name, pid_t session) {
  std::vector<pid_t> found;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator("/proc", ignored)) {
    const std::string pid = entry.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in("/proc/" + pid + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 2));
    char state;
    long parent, group, sessionId;
    if (!(rest >> state >> parent >> group >> sessionId)) continue;
    if (stat.substr(open + 1, close - open - 1) == name && sessionId == session && state != 'Z')
      found.push_back(static_cast<pid_t>(std::stol(pid)));
  }
  return found;
}

// The screen's rows as one text: a line longer than the terminal goes on
// in the next row.
std::string ScreenText(const PtyTerminal& term) {
  std::string text;
  for (int row = 1; row <= 25; ++row) text += term.rowText(row);
  return text;
}

class MessagesE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.makeFolder("home");
    const CapturedRun maker = RunCaptured({BuiltProgram("tarn"), "--make-demo", folder.at("demo")}, folder.path(),
                                          {{"HOME", folder.at("home")}});
    ASSERT_EQ(maker.status, 0) << maker.err;
  }

  std::string program() const { return folder.at("demo/TARNDECK"); }
  std::string wolf() const { return folder.at("demo/GAMES/WOLF3D"); }

  // A shell line in a terminal, $0 being tarn, $1 the program folder and
  // $2 a pipe whose line goes() sends (a raw terminal may give a shell's
  // read an end of file at once); HOME and the XDG folders inside the
  // test's folder.
  std::unique_ptr<PtyTerminal> shell(const std::string& line) const {
    mkfifo(folder.at("go").c_str(), 0600);
    return inTerminal({"/bin/sh", "-c", line, BuiltProgram("tarn"), program(), folder.at("go")});
  }

  std::unique_ptr<PtyTerminal> inTerminal(const std::vector<std::string>& argv) const {
    PtyOptions options;
    options.argv = argv;
    options.workingDirectory = folder.path();
    options.unset = {"NO_COLOR",       "TARNDECK_DRIVES",     "TARNDECK_HOME",       "TARNDECK_PROGRAM",
                     "TARNDECK_SHELL", "TARNDECK_DOS_RUNNER", "TARNDECK_PARENT_PID", "TARNDECK_DEMO_NOWAIT"};
    for (const auto& [name, value] : environment())
      if (value) options.environment.emplace_back(name, *value);
    return std::make_unique<PtyTerminal>(options);
  }

  std::map<std::string, std::optional<std::string>> environment() const {
    return {{"HOME", folder.at("home")},
            {"XDG_DATA_HOME", folder.at("home/data")},
            {"XDG_CONFIG_HOME", folder.at("home/config")},
            {"XDG_STATE_HOME", folder.at("home/state")},
            {"XDG_CACHE_HOME", folder.at("home/cache")},
            {"TARNDECK_HOME", std::nullopt},
            {"TARNDECK_DRIVES", std::nullopt}};
  }

  // A game's eight data files with `extension` in `relative`, but `without`.
  void gameFiles(const std::string& relative, const std::string& extension, const std::string& without = "") const {
    for (const char* part : {"vswap", "vgahead", "vgagraph", "vgadict", "audiohed", "audiot", "maphead", "gamemaps"})
      if (part != without) folder.write(relative + "/" + part + "." + extension, "own\r\n");
  }

  // The shell's `read line < "$2"` goes on.
  void go() const { std::ofstream(folder.at("go")) << "\n"; }

  // The stand-in game sets the terminal raw, as a full-screen game does,
  // and then sleeps in its place: a game that does not end by itself.
  void gameLeavesTheTerminalRawAndSleeps() const {
    folder.write("demo/GAMES/WOLF3D/wolf3d", "#!/bin/sh\nstty raw -echo\nexec sleep 600\n");
  }

  // `tarn play WL6` run by `line`, its game up and the terminal raw; then
  // tarn killed. Answers the game's pid, 0 when it did not get that far.
  pid_t playKilledWithTheGameLeftRunning(PtyTerminal& term) const {
    pid_t game = 0;
    EXPECT_TRUE(term.waitFor(
        [&] {
          const std::vector<pid_t> sleeping = ProcessesNamed("sleep", term.pid());
          game = sleeping.size() == 1 ? sleeping[0] : 0;
          return game != 0 && !term.inLineMode();
        },
        "the game running, the terminal raw"));
    const std::vector<pid_t> tarns = ProcessesNamed("tarn", term.pid());
    EXPECT_EQ(tarns.size(), 1u);
    if (tarns.size() != 1) return 0;
    kill(tarns[0], SIGKILL);
    EXPECT_TRUE(term.waitFor([&] { return ProcessesNamed("tarn", term.pid()).empty(); }, "tarn gone"));
    return game;
  }

  TempFolder folder;
};

TEST_F(MessagesE2e, ThePlayAfterAKilledOneNamesTheGameLeftHoldingTheFolder) {
  gameLeavesTheTerminalRawAndSleeps();
  // The shell stays, so that the terminal does not hang up (which would
  // end the game) when the second play ends.
  auto term = shell(
      "\"$0\" play WL6 --program \"$1\"; read line < \"$2\"; \"$0\" play WL6 --program \"$1\"; "
      "echo \"play status $?\"; read line < \"$2\"");
  const pid_t game = playKilledWithTheGameLeftRunning(*term);
  ASSERT_GT(game, 0) << term->dump();

  go();

  // The game holds the terminal still, raw: tarn, in the background, leaves
  // it as it is, and the lines run on where the last one ended.
  EXPECT_TRUE(
      term->waitFor([&] { return ScreenText(*term).find("play status 1") != std::string::npos; }, "the play's status"));
  EXPECT_NE(ScreenText(*term).find("tarn: a program left running by an earlier tarn (pid " + std::to_string(game) +
                                   ", `sleep 600`) holds " + program() + "; try again once it has ended"),
            std::string::npos)
      << term->dump();
  EXPECT_TRUE(folder.exists("demo/TARNDECK/MENUFLAG.WL6"));
  // Every command that writes into the folder names the game the same way.
  const std::vector<std::vector<std::string>> writers = {
      {"add-game", wolf()},
      {"remove", "WL6", "A01"},
      {"import", "WL6", wolf()},
  };
  for (std::vector<std::string> argv : writers) {
    SCOPED_TRACE(argv[0]);
    argv.insert(argv.begin(), BuiltProgram("tarn"));
    argv.insert(argv.end(), {"--program", program()});
    const CapturedRun run = RunCaptured(argv, folder.path(), environment());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("a program left running by an earlier tarn (pid " + std::to_string(game) +
                           ", `sleep 600`) holds " + program() + "; try again once it has ended"),
              std::string::npos)
        << run.err;
  }
  EXPECT_EQ(ProcessesNamed("sleep", term->pid()), std::vector<pid_t>{game}) << "the game ran all along";
  kill(game, SIGKILL);
  go();
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
}

// The game killed too: the next start puts the folder in order, and its
// report and prompt each begin at the left edge although the terminal was
// raw when it started; it leaves the terminal reading lines.
TEST_F(MessagesE2e, TheStartAfterAKilledPlaySpeaksInLinesThoughTheGameLeftTheTerminalRaw) {
  gameLeavesTheTerminalRawAndSleeps();
  auto term = shell("\"$0\" play WL6 --program \"$1\"; read line < \"$2\"; exec \"$0\" \"$1\"");
  const pid_t game = playKilledWithTheGameLeftRunning(*term);
  ASSERT_GT(game, 0) << term->dump();
  kill(game, SIGKILL);
  // Gone, not only ended: until its orphan is reaped, a sandbox's kernel
  // may keep its descriptors, the lock with them.
  ASSERT_TRUE(term->waitFor([&] { return !fs::exists("/proc/" + std::to_string(game)); }, "the game gone",
                            PtyTerminal::kDefaultWaitMs * 4));
  ASSERT_FALSE(term->inLineMode()) << "the game's raw mode is gone before the next start";

  go();

  const std::string report = "Putting WL6 back in order after an interrupted launch...";
  const std::string prompt = "Press any key to go on to TarnDeck . . .";
  ASSERT_TRUE(term->waitForText(prompt)) << term->dump();
  for (const std::string& line : {report, prompt}) {
    const int row = term->findRow(line);
    ASSERT_GT(row, 0) << line << "\n" << term->dump();
    EXPECT_EQ(term->rowText(row).substr(0, line.size()), line) << term->dump();
  }
  EXPECT_EQ(term->findRow(report) + 1, term->findRow(prompt)) << term->dump();
  term->sendKeys(pty_key::kSpace);
  ASSERT_TRUE(term->waitForText("TarnDeck demo shelf")) << term->dump();
  term->sendKeys(pty_key::kEsc);
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
  EXPECT_TRUE(term->inLineMode());
}

// A folder of the play on a file system of its own, mounted read-only: the
// refusal names the file that could not be renamed and the folder it is
// in, and the game is not started.
TEST_F(MessagesE2e, AReadOnlyFolderAtPlayIsRefusedNamingTheFolderAndTheFile) {
  struct Case {
    std::string what;
    std::string folder;  // below the test's folder
    std::string expected;
  };
  const Case cases[] = {
      {"game folder", "demo/GAMES/WOLF3D", "; the game was not started."},
      {"program folder", "demo/TARNDECK", " (read-only or access denied)"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    const fs::path target = folder.at(test.folder);
    const fs::path saved = folder.at("saved");
    fs::create_directory(saved);
    for (const auto& entry : fs::directory_iterator(target)) fs::rename(entry.path(), saved / entry.path().filename());
    if (mount("tmpfs", target.c_str(), "tmpfs", 0, "size=1m") != 0)
      GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    for (const auto& entry : fs::directory_iterator(saved))
      fs::copy(entry.path(), target / entry.path().filename(), fs::copy_options::copy_symlinks);
    ASSERT_EQ(mount(nullptr, target.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=1m"), 0) << std::strerror(errno);

    auto term = shell("exec \"$0\" play WL6 --graphics A01 --program \"$1\"");
    const std::optional<int> status = term->waitForExit();
    const std::string said = ScreenText(*term);
    umount2(target.c_str(), MNT_DETACH);
    for (const auto& entry : fs::directory_iterator(saved)) fs::rename(entry.path(), target / entry.path().filename());
    fs::remove(saved);

    EXPECT_EQ(status, std::optional<int>(1)) << term->dump();
    const std::string start = "cannot rename ";
    const std::size_t at = said.find(start);
    ASSERT_NE(at, std::string::npos) << term->dump();
    const std::size_t to = said.find(" to ", at);
    const std::size_t in = said.find(" in " + target.string(), to);
    ASSERT_NE(in, std::string::npos) << term->dump();
    const std::string file = said.substr(at + start.size(), to - at - start.size());
    EXPECT_TRUE(fs::exists(target / file)) << file;
    EXPECT_EQ(said.substr(in + 4 + target.string().size(), test.expected.size()), test.expected) << term->dump();
    EXPECT_FALSE(term->screenHolds("Arguments:")) << "the game started\n" << term->dump();
  }
}

// tarn scan --add over folders each left for a reason of its own: the
// report names the one added, and each other with why, the same in a
// terminal and in a pipe.
TEST_F(MessagesE2e, ScanAddSaysWhatItAddedAndWhyItSkippedEachOther) {
  const std::string shelf = folder.at("shelf");
  gameFiles("shelf/complete", "wl6");
  folder.write("shelf/complete/WOLF3D.EXE", "MZ");
  gameFiles("shelf/incomplete", "sod", "vswap");
  folder.write("shelf/incomplete/SPEAR.EXE", "MZ");
  gameFiles("shelf/port", "wl1");
  gameFiles("shelf/two", "wl6");
  gameFiles("shelf/two", "sod");
  const std::vector<std::string> report = {
      "tarn scan --add: added 1 game, skipped 3 folders",
      "  added " + shelf + "/complete as WL6",
      "  skipped " + shelf + "/incomplete: not all of SOD's data files are there",
      "  skipped " + shelf + "/port: it holds no program of WL1 tarn knows; add-game --command names the one to run",
      "  skipped " + shelf +
          "/two: it holds the data files of WL6 Wolfenstein 3-D (registered v1.4) and SOD Spear of "
          "Destiny; add-game --id chooses one",
  };
  for (const bool terminal : {true, false}) {
    SCOPED_TRACE(terminal ? "in a terminal" : "in a pipe");
    const std::string td = folder.at(terminal ? "TD1" : "TD2");
    ASSERT_EQ(RunCaptured({BuiltProgram("tarn"), "init", td}, folder.path(), environment()).status, 0);
    const std::vector<std::string> argv = {BuiltProgram("tarn"), "scan", shelf, "--add", "--program", td};
    std::string out;
    if (terminal) {
      auto term = inTerminal(argv);
      EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
      out = ScreenText(*term);
      // Each line of the report starts a row of its own.
      const int first = term->findRow(report[0]);
      ASSERT_GT(first, 0) << term->dump();
      EXPECT_EQ(term->rowText(first).substr(0, report[0].size()), report[0]);
      EXPECT_EQ(term->rowText(first + 1).substr(0, 8), "  added ") << term->dump();
    } else {
      const CapturedRun run = RunCaptured(argv, folder.path(), environment());
      EXPECT_EQ(run.status, 0) << run.err;
      out = run.out;
    }
    std::size_t at = 0;
    for (const std::string& line : report) {
      at = out.find(line, at);
      EXPECT_NE(at, std::string::npos) << line << "\n" << out;
      if (at == std::string::npos) break;
    }
    EXPECT_NE(folder.read((terminal ? "TD1" : "TD2") + std::string("/TARNDECK.CFG")).find("WL6 "), std::string::npos);
  }
}

}  // namespace
}  // namespace td::test
