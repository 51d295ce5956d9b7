// A put-back after the game that fails, with the real tarn in a
// pseudo-terminal on a demo installation: a fault injected (EIO, ENOSPC) at
// each rename and each folder read tarn makes in the game folder after the
// game started, and a game folder made read-only for real while the game
// runs. Every time the journal stays, tarn names the files left renamed and
// why, a play of the game meanwhile is refused with the renames that finish
// the journal, and the next start of tarn puts the folder back exactly.
#include <sys/mount.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "e2e/folder_snapshot.h"
#include "e2e/pty_keys.h"
#include "e2e/pty_terminal.h"
#include "support/syscall_faults.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

const std::string kMainTitle = "TarnDeck demo shelf";
const std::string kWolfTitle = "Wolfenstein 3-D (registered v1.4)";
const std::string kWaiting = "Press Enter to quit the game.";
const std::string kReturnPrompt = "Press any key to return to TarnDeck . . .";
const std::string kStartPrompt = "Press any key to go on to TarnDeck . . .";
const std::string kJournal = "demo/TARNDECK/TARNDECK.JNL";

bool Lit(const PtyTerminal& term, int row) { return term.cell(row, 4).background == 7; }

::testing::AssertionResult MenuShown(PtyTerminal& term, const std::string& heading, const std::string& firstItem,
                                     int litRow) {
  return term.waitFor(
      [&] {
        const std::string title = term.trimmedRow(1);
        if (title.find(heading) == std::string::npos || title.find(heading + " ") != std::string::npos) return false;
        if (term.rowText(5).find(firstItem) == std::string::npos) return false;
        for (int row = 5; row <= 23; ++row)
          if (Lit(term, row) != (row == litRow)) return false;
        return true;
      },
      "\"" + heading + "\" with the highlight on row " + std::to_string(litRow));
}

::testing::AssertionResult MainMenu(PtyTerminal& term) { return MenuShown(term, kMainTitle, kWolfTitle, 5); }
::testing::AssertionResult WolfMenu(PtyTerminal& term, const std::string& litEntry) {
  return MenuLitOn(term, kWolfTitle, {"Graphics", "Levels", "Play the game"}, litEntry);
}

// A line of strace's log: the process and the call.
struct TracedCall {
  long pid = 0;
  std::string text;
};

std::vector<TracedCall> ReadTrace(const std::string& path) {
  std::vector<TracedCall> calls;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    TracedCall call;
    if (!(words >> call.pid)) continue;
    std::getline(words >> std::ws, call.text);
    calls.push_back(call);
  }
  return calls;
}

// Where a fault goes: the n-th call of a system call in tarn's own process.
struct FaultPoint {
  std::string syscall;
  int nth = 0;
  std::string call;  // as strace showed it, for the failure message
};

class PutBackE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    const CapturedRun maker = RunCaptured({BuiltProgram("tarn"), "--make-demo", folder.at("demo")}, folder.path());
    ASSERT_EQ(maker.status, 0) << maker.err;
  }

  std::string wolfFolder() const { return folder.at("demo/GAMES/WOLF3D"); }

  // tarn (its argv after `prefix`, strace's) in the terminal, its standard
  // error into stderr.txt.
  std::unique_ptr<PtyTerminal> startTarn(const std::vector<std::string>& prefix = {}) const {
    PtyOptions options;
    options.argv = {"/bin/sh", "-c", "f=$1; shift; exec \"$@\" 2>\"$f\"", "sh", folder.at("stderr.txt")};
    options.argv.insert(options.argv.end(), prefix.begin(), prefix.end());
    options.argv.push_back(BuiltProgram("tarn"));
    options.argv.push_back(folder.at("demo/TARNDECK"));
    options.workingDirectory = folder.path();
    options.unset = {"NO_COLOR",       "TARNDECK_DRIVES",     "TARNDECK_HOME",       "TARNDECK_PROGRAM",
                     "TARNDECK_SHELL", "TARNDECK_DOS_RUNNER", "TARNDECK_PARENT_PID", "TARNDECK_DEMO_NOWAIT"};
    options.environment = {{"HOME", folder.at("home")}, {"XDG_CONFIG_HOME", folder.at("home/.config")}};
    return std::make_unique<PtyTerminal>(options);
  }

  // From the main menu to "Play the game" and into the game.
  void playWolf(PtyTerminal& term) const {
    ASSERT_TRUE(MainMenu(term));
    term.sendKeys(pty_key::kEnter);
    ASSERT_TRUE(WolfMenu(term, "Graphics"));
    ASSERT_TRUE(MoveToEntry(term, "Play the game"));
    term.sendKeys(pty_key::kEnter);
    ASSERT_TRUE(term.waitForText(kWaiting));
  }

  void quitFromTheGameMenu(PtyTerminal& term) const {
    term.sendKeys(pty_key::kEsc);
    ASSERT_TRUE(MainMenu(term));
    term.sendKeys(pty_key::kEsc);
    EXPECT_TRUE(term.waitForExit().has_value()) << term.dump();
  }

  // The game ended: either tarn says what it could not put back, or the
  // game menu is back at once. Answers whether tarn stopped to say it.
  bool afterTheGame(PtyTerminal& term) const {
    term.sendKeys(pty_key::kEnter);
    EXPECT_TRUE(term.waitFor([&] { return term.screenHolds(kReturnPrompt) || EntryLit(term, "Play the game"); },
                             "the game menu or tarn's word on the put-back"))
        << term.dump();
    return term.screenHolds(kReturnPrompt);
  }

  // A clean play under strace, logged: the calls of tarn's own process in
  // the game folder from the start of the game to the end of the batch.
  std::vector<FaultPoint> putBackPoints(const std::vector<std::string>& syscalls) const {
    const std::string log = folder.at("trace.log");
    std::string set = "execve,unlink";
    for (const std::string& name : syscalls) set += "," + name;
    std::vector<std::string> traced = UnderStrace({"-f", "-y", "-qq", "-o", log, "-e", "trace=" + set}, {"tarn"});
    auto term = startTarn(std::vector<std::string>(traced.begin(), traced.end() - 1));
    playWolf(*term);
    EXPECT_FALSE(afterTheGame(*term));
    quitFromTheGameMenu(*term);
    std::vector<TracedCall> calls = ReadTrace(log);
    if (calls.empty()) return {};
    const long tarn = calls.front().pid;
    std::map<std::string, int> counts;
    std::vector<FaultPoint> points;
    bool gameStarted = false;
    for (const TracedCall& call : calls) {
      const std::string name = call.text.substr(0, call.text.find('('));
      if (call.pid != tarn) {
        gameStarted = gameStarted || (name == "execve" && call.text.find("/wolf3d\"") != std::string::npos);
        continue;
      }
      const int nth = ++counts[name];
      if (name == "unlink" && call.text.find("TARNDECK.JNL") != std::string::npos && gameStarted) break;
      const bool inGameFolder = call.text.find("/GAMES/WOLF3D") != std::string::npos;
      const bool folderRead = name != "openat" || call.text.find("O_DIRECTORY") != std::string::npos;
      if (gameStarted && inGameFolder && folderRead && name != "execve" && name != "unlink")
        points.push_back({name, nth, call.text.substr(0, 160)});
    }
    return points;
  }

  // After a put-back that failed: the journal is there, tarn named the
  // files and why, and the next start of tarn gives back `before`.
  void nextStartPutsItBack(const fs::path& stderrCopy, const Snapshot& before) const {
    EXPECT_TRUE(folder.exists(kJournal));
    auto term = startTarn();
    EXPECT_TRUE(term->waitForText(kStartPrompt)) << term->dump();
    term->sendKeys(pty_key::kSpace);
    ASSERT_TRUE(MainMenu(*term));
    EXPECT_EQ(TakeSnapshot(wolfFolder()), before) << stderrCopy;
    EXPECT_FALSE(folder.exists(kJournal));
    term->sendKeys(pty_key::kEsc);
    EXPECT_EQ(term->waitForExit(), std::optional<int>(0));
  }

  // One play with a fault at `point`; then the next start.
  // Answers whether files were left renamed.
  bool playWithFault(const FaultPoint& point, const std::string& error, bool mustFail) const {
    SCOPED_TRACE(point.syscall + " #" + std::to_string(point.nth) + " (" + point.call + ") " + error);
    const Snapshot before = TakeSnapshot(wolfFolder());
    SyscallFault fault;
    fault.syscalls = point.syscall;
    fault.nth = point.nth;
    fault.error = error;
    const std::vector<std::string> traced = UnderFault(fault, {"tarn"});
    auto term = startTarn(std::vector<std::string>(traced.begin(), traced.end() - 1));
    playWolf(*term);
    const bool said = afterTheGame(*term);
    if (mustFail) {
      EXPECT_TRUE(said) << term->dump();
    }
    if (!said) {
      // The fault hit a read the put-back could do without.
      EXPECT_EQ(TakeSnapshot(wolfFolder()), before);
      EXPECT_FALSE(folder.exists(kJournal));
      quitFromTheGameMenu(*term);
      return false;
    }
    EXPECT_TRUE(term->screenHolds("is not back as")) << term->dump();
    term->sendKeys(pty_key::kSpace);
    EXPECT_TRUE(WolfMenu(*term, "Play the game"));
    quitFromTheGameMenu(*term);
    const std::string account = folder.read("stderr.txt");
    EXPECT_NE(account.find("TARNDECK.JNL stays"), std::string::npos) << account;
    EXPECT_NE(account.find("is not back as"), std::string::npos) << account;
    if (point.syscall == "renameat2") {
      EXPECT_NE(account.find("renaming it back failed ("), std::string::npos) << account;
    }
    EXPECT_NE(TakeSnapshot(wolfFolder()), before);
    nextStartPutsItBack(account, before);
    return true;
  }

  TempFolder folder;
};

struct Walk {
  std::vector<std::string> syscalls;
  std::string error;
  bool everyOneFails;  // each fault there leaves files renamed
};

void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.syscalls.front() << " " << walk.error; }

class PutBackFaults : public PutBackE2e, public ::testing::WithParamInterface<Walk> {};

// Every rename and folder read of the put-back, one at a time.
TEST_P(PutBackFaults, AFailedPutBackKeepsTheJournalAndTheNextStartFinishesIt) {
  if (!CanInjectFaults()) GTEST_SKIP() << "strace cannot trace here";
  const std::vector<FaultPoint> points = putBackPoints(GetParam().syscalls);
  ASSERT_FALSE(HasFailure());
  ASSERT_FALSE(points.empty());
  if (GetParam().syscalls.front() == "renameat2") {
    EXPECT_EQ(points.size(), 16u);
  }
  int leftRenamed = 0;
  for (const FaultPoint& point : points) {
    leftRenamed += playWithFault(point, GetParam().error, GetParam().everyOneFails) ? 1 : 0;
    if (HasFailure()) return;
  }
  // A read the put-back needs is among them.
  EXPECT_GT(leftRenamed, 0);
}

INSTANTIATE_TEST_SUITE_P(Walks, PutBackFaults,
                         ::testing::Values(Walk{{"renameat2"}, "EIO", true}, Walk{{"renameat2"}, "ENOSPC", true},
                                           Walk{{"getdents64"}, "EIO", false}, Walk{{"getdents64"}, "ENOSPC", false},
                                           Walk{{"openat"}, "EIO", false}, Walk{{"openat"}, "ENOSPC", false}),
                         [](const auto& info) { return info.param.syscalls.front() + "_" + info.param.error; });

// The renames keep failing: the put-back fails, and so does tarn's retry
// when the game is chosen again; the game is refused, with the renames
// that finish the journal, and the folder stays as the journal knows it.
TEST_F(PutBackE2e, AGameWhoseFolderStillNeedsAPutBackIsRefused) {
  if (!CanInjectFaults()) GTEST_SKIP() << "strace cannot trace here";
  const std::vector<FaultPoint> renames = putBackPoints({"renameat2"});
  ASSERT_FALSE(HasFailure());
  ASSERT_FALSE(renames.empty());
  const Snapshot before = TakeSnapshot(wolfFolder());
  SyscallFault fault;
  fault.syscalls = "renameat2";
  fault.nth = renames.front().nth;
  fault.error = "EIO";
  fault.once = false;
  const std::vector<std::string> traced = UnderFault(fault, {"tarn"});
  auto term = startTarn(std::vector<std::string>(traced.begin(), traced.end() - 1));
  playWolf(*term);
  ASSERT_TRUE(afterTheGame(*term)) << term->dump();
  const Snapshot swapped = TakeSnapshot(wolfFolder());
  term->sendKeys(pty_key::kSpace);
  ASSERT_TRUE(WolfMenu(*term, "Play the game"));
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term->waitForText(kReturnPrompt)) << term->dump();
  EXPECT_TRUE(term->screenHolds("WL6 is not started:")) << term->dump();
  EXPECT_TRUE(term->screenHolds("start tarn again")) << term->dump();
  EXPECT_TRUE(term->screenHolds("could not put back")) << term->dump();
  EXPECT_FALSE(term->screenHolds(kWaiting));
  EXPECT_EQ(TakeSnapshot(wolfFolder()), swapped);
  term->sendKeys(pty_key::kSpace);
  ASSERT_TRUE(WolfMenu(*term, "Play the game"));
  quitFromTheGameMenu(*term);
  nextStartPutsItBack(folder.read("stderr.txt"), before);
}

// The mv commands tarn gives for a folder it cannot put back themselves
// put it back.
TEST_F(PutBackE2e, TheRenamesOfTheRefusalPutTheFolderBack) {
  if (!CanInjectFaults()) GTEST_SKIP() << "strace cannot trace here";
  const std::vector<FaultPoint> renames = putBackPoints({"renameat2"});
  ASSERT_FALSE(HasFailure());
  ASSERT_FALSE(renames.empty());
  const Snapshot before = TakeSnapshot(wolfFolder());
  SyscallFault fault;
  fault.syscalls = "renameat2";
  fault.nth = renames.front().nth;
  fault.error = "EIO";
  fault.once = false;
  const std::vector<std::string> traced = UnderFault(fault, {"tarn"});
  auto term = startTarn(std::vector<std::string>(traced.begin(), traced.end() - 1));
  playWolf(*term);
  ASSERT_TRUE(afterTheGame(*term)) << term->dump();
  term->sendKeys(pty_key::kSpace);
  ASSERT_TRUE(WolfMenu(*term, "Play the game"));
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term->waitForText(kReturnPrompt)) << term->dump();
  term->sendKeys(pty_key::kSpace);
  ASSERT_TRUE(WolfMenu(*term, "Play the game"));
  quitFromTheGameMenu(*term);
  const std::string said = folder.read("stderr.txt");
  std::string script;
  for (std::size_t at = said.find("  mv -n -- "); at != std::string::npos; at = said.find("  mv -n -- ", at + 1))
    script += said.substr(at + 2, said.find('\n', at) - at - 2) + "\n";
  ASSERT_FALSE(script.empty()) << said;
  // tarn check gives the same renames.
  const CapturedRun check = RunCaptured({BuiltProgram("tarn"), "check", folder.at("demo/TARNDECK")}, folder.path(),
                                        {{"TARNDECK_DRIVES", std::nullopt}, {"HOME", folder.at("home")}});
  std::string advice;
  std::istringstream lines(check.out.substr(std::min(check.out.find("do it by hand:"), check.out.size())));
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line) && line.rfind("    mv -n -- ", 0) == 0) advice += line.substr(4) + "\n";
  EXPECT_EQ(advice, script) << check.out;
  const CapturedRun shell = RunCaptured({"/bin/sh", "-e", "-c", script}, folder.path());
  EXPECT_EQ(shell.status, 0) << shell.err;
  EXPECT_EQ(TakeSnapshot(wolfFolder()), before) << script;
}

// The game folder on a file system of its own, remounted read-only by the
// stand-in game while it runs: nothing goes back, the journal stays, a play
// meanwhile is refused, and once the folder can be written again the next
// start puts it back.
TEST_F(PutBackE2e, AGameFolderMadeReadOnlyDuringTheGameIsPutBackByTheNextStart) {
  const fs::path game = wolfFolder();
  const fs::path saved = folder.at("saved");
  fs::create_directory(saved);
  for (const auto& entry : fs::directory_iterator(game)) fs::rename(entry.path(), saved / entry.path().filename());
  if (mount("tmpfs", game.c_str(), "tmpfs", 0, "size=1m") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  struct Unmount {
    std::string path;
    ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
  } unmount{game.string()};
  for (const auto& entry : fs::directory_iterator(saved)) fs::copy_file(entry.path(), game / entry.path().filename());
  std::string script = folder.read("demo/GAMES/WOLF3D/wolf3d");
  script.insert(script.find('\n') + 1, "mount -o remount,ro \"$(pwd)\" || echo 'remount failed'\n");
  folder.write("demo/GAMES/WOLF3D/wolf3d", script);
  fs::permissions(game / "wolf3d", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  const Snapshot before = TakeSnapshot(game);

  auto term = startTarn();
  playWolf(*term);
  ASSERT_FALSE(term->screenHolds("remount failed")) << term->dump();
  ASSERT_TRUE(afterTheGame(*term)) << term->dump();
  EXPECT_TRUE(term->screenHolds("is not back as")) << term->dump();
  term->sendKeys(pty_key::kSpace);
  ASSERT_TRUE(WolfMenu(*term, "Play the game"));
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term->waitForText(kReturnPrompt)) << term->dump();
  EXPECT_TRUE(term->screenHolds("WL6 is not started:")) << term->dump();
  term->sendKeys(pty_key::kSpace);
  ASSERT_TRUE(WolfMenu(*term, "Play the game"));
  quitFromTheGameMenu(*term);
  const std::string said = folder.read("stderr.txt");
  EXPECT_NE(said.find("renaming it back failed ("), std::string::npos) << said;
  ASSERT_NE(TakeSnapshot(game), before);

  ASSERT_EQ(mount(nullptr, game.c_str(), nullptr, MS_REMOUNT, "size=1m"), 0) << std::strerror(errno);
  nextStartPutsItBack(said, before);
}

}  // namespace
}  // namespace td::test
