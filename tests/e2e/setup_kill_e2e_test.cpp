// tarn init, tarn add-game and tarn scan --add killed at every file call
// they make (the real tarn under strace, SIGKILL at the n-th call): each
// kill leaves the installation as it was, as the command leaves it, or
// with PATCHES.JNL beside it, and once the next command has run it is
// exactly the one or the other, with no hidden temporary file anywhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "e2e/pty_terminal.h"
#include "support/syscall_faults.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

// Every call that creates, writes, moves or removes a file or a folder.
const std::vector<std::string> kFileCalls = {
    "openat", "open",     "creat", "write",   "pwrite64", "rename",    "renameat",        "renameat2", "link", "linkat",
    "unlink", "unlinkat", "mkdir", "mkdirat", "fsync",    "fdatasync", "sync_file_range", "ftruncate", "flock"};

using Tree = std::map<std::string, std::string>;

// Every file below `root` with its bytes; folders as "(folder)".
Tree TreeOf(const std::string& root) {
  Tree tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    if (entry.is_directory()) {
      tree[name] = "(folder)";
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    tree[name] = bytes.str();
  }
  return tree;
}

// A writer's hidden temporary file: "." + name + ".~td" + process id.
bool IsTemporary(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  return name.size() > 1 && name[0] == '.' && name.find(".~td") != std::string::npos;
}

std::vector<std::string> Temporaries(const Tree& tree) {
  std::vector<std::string> found;
  for (const auto& [name, bytes] : tree)
    if (IsTemporary(name)) found.push_back(name);
  return found;
}

// The files alone: the folders init makes on the way are no installation
// yet, whether they are there or not.
Tree FilesOf(Tree tree) {
  std::erase_if(tree, [](const auto& entry) { return IsTemporary(entry.first) || entry.second == "(folder)"; });
  return tree;
}

std::string Names(const Tree& tree) {
  std::string names;
  for (const auto& [name, bytes] : tree) names += name + "\n";
  return names;
}

class SetupKills : public ::testing::Test {
 protected:
  SetupKills() : root_(fs::canonical(folder_.path()).string()) {}

  // A game folder to add, and a HOME with no installation yet.
  void startAfresh() const {
    fs::remove_all(root_ + "/home");
    fs::remove_all(root_ + "/found");
    for (const char* part : {"vswap", "vgahead", "vgagraph", "vgadict", "audiohed", "audiot", "maphead", "gamemaps"})
      folder_.write("found/games/wolf/" + std::string(part) + ".wl6", "own\r\n");
    folder_.write("found/games/wolf/WOLF3D.EXE", "MZ");
    folder_.makeFolder("home");
  }

  std::vector<std::string> tarn(const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv = {BuiltProgram("tarn")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
  }

  CapturedRun run(const std::vector<std::string>& argv) const { return RunCaptured(argv, root_, environment()); }

  std::map<std::string, std::optional<std::string>> environment() const {
    return {{"HOME", root_ + "/home"},         {"XDG_DATA_HOME", std::nullopt},    {"TARNDECK_HOME", std::nullopt},
            {"TARNDECK_DRIVES", std::nullopt}, {"TARNDECK_PROGRAM", std::nullopt}, {"NO_COLOR", std::nullopt}};
  }

  std::string program() const { return root_ + "/home/.local/share/tarndeck"; }

  // The state `prepare` makes from a fresh start, checked to be `old`.
  void again(const std::function<void()>& prepare, const Tree& old) const {
    startAfresh();
    prepare();
    ASSERT_EQ(TreeOf(root_), old);
  }

  // `command` killed at each of its file calls, from a fresh copy of the
  // state `prepare` makes; `next` is the command run after each kill.
  // strace counts each call of the set on its own, so the series goes
  // call by call, each to its last.
  void killEverywhere(const std::vector<std::string>& command, const std::function<void()>& prepare,
                      const std::vector<std::string>& next) {
    faultEverywhere(command, prepare, next, {"", 0, "", "SIGKILL"});
  }

  // The same with `fault` (its calls and count set here) at each call: a
  // failure the command meets leaves the installation as it was, unless
  // the journal is there for the next command.
  void faultEverywhere(const std::vector<std::string>& command, const std::function<void()>& prepare,
                       const std::vector<std::string>& next, SyscallFault fault) {
    if (!CanInjectFaults()) GTEST_SKIP() << "strace cannot trace a child here";
    if (!kEveryCallIsTheProgramsOwn)
      GTEST_SKIP() << "the sanitizer runtime makes file calls of its own: the n-th is not always tarn's";
    startAfresh();
    prepare();
    const Tree old = TreeOf(root_);
    const CapturedRun clean = run(tarn(command));
    ASSERT_EQ(clean.status, 0) << clean.err;
    const Tree fresh = TreeOf(root_);
    ASSERT_NE(fresh, old);
    int journals = 0;
    for (const std::string& call : kFileCalls) {
      // The count is of a whole run, which leaves the new state.
      again(prepare, old);
      const int calls = CountSyscalls(call, tarn(command), root_, environment());
      ASSERT_GE(calls, 0) << call;
      for (int nth = 1; nth <= calls; ++nth) {
        SCOPED_TRACE((fault.error.empty() ? "killed at " : "failed at ") + call + " " + std::to_string(nth) + " of " +
                     std::to_string(calls));
        again(prepare, old);
        fault.syscalls = call;
        fault.nth = nth;
        const CapturedRun faulted = run(UnderFault(fault, tarn(command)));
        const Tree left = FilesOf(TreeOf(root_));
        const bool journal = left.count("home/.local/share/tarndeck/PATCHES.JNL") > 0;
        journals += journal ? 1 : 0;
        if (fault.error.empty()) {
          EXPECT_FALSE(faulted.exited && faulted.status == 0) << "not killed: " << faulted.out;
          EXPECT_TRUE(left == FilesOf(old) || left == FilesOf(fresh) || journal)
              << "neither old nor new, and no journal:\n"
              << Names(left);
          // tarn check changes nothing and says what the next tarn does.
          const CapturedRun checked = run(tarn({"check", program()}));
          EXPECT_EQ(checked.out.find("PATCHES.JNL is left by a change that was cut off") != std::string::npos, journal)
              << checked.out;
          if (journal) {
            EXPECT_NE(checked.out.find("the next tarn here completes it"), std::string::npos) << checked.out;
          }
          EXPECT_EQ(FilesOf(TreeOf(root_)), left);
        } else if (!journal) {
          EXPECT_EQ(left, FilesOf(faulted.status == 0 ? fresh : old)) << faulted.err << "\n" << Names(left);
        }
        const CapturedRun settled = run(tarn(next));
        const Tree after = TreeOf(root_);
        EXPECT_TRUE(after == old || after == fresh) << faulted.err << settled.err << "\n" << Names(after);
        EXPECT_EQ(Temporaries(after), std::vector<std::string>{}) << settled.err;
        if (HasFailure()) return;
      }
    }
    // Some kill came while the command was changing the installation.
    if (fault.error.empty()) {
      EXPECT_GT(journals, 0);
    }
  }

  TempFolder folder_;
  std::string root_;
};

// The next init settles a cut-off one (it is completed) or starts afresh.
TEST_F(SetupKills, InitKilledAtAnyFileCallEndsWholeAfterTheNextInit) {
  killEverywhere({"init"}, [] {}, {"init"});
}

// tarn remove settles what was cut off before it finds nothing to remove.
TEST_F(SetupKills, AddGameKilledAtAnyFileCallIsSettledByTheNextCommand) {
  killEverywhere({"add-game", "found/games/wolf"}, [this] { ASSERT_EQ(run(tarn({"init"})).status, 0); },
                 {"remove", "WL6", "ZZZ"});
}

TEST_F(SetupKills, ScanAddKilledAtAnyFileCallIsSettledByTheNextCommand) {
  killEverywhere({"scan", "--add", "found"}, [this] { ASSERT_EQ(run(tarn({"init"})).status, 0); },
                 {"remove", "WL6", "ZZZ"});
}

// An engine added to a listed game: its engines file is the one change.
TEST_F(SetupKills, AnEngineAddedKilledAtAnyFileCallIsSettledByTheNextCommand) {
  killEverywhere({"add-game", "found/games/wolf", "--engine", "command", "--command", "true --port"},
                 [this] {
                   ASSERT_EQ(run(tarn({"init"})).status, 0);
                   ASSERT_EQ(run(tarn({"add-game", "found/games/wolf"})).status, 0);
                 },
                 {"remove", "WL6", "ZZZ"});
}

// A call that fails (EIO) instead: the command fails with the folders as
// they were, or, where the failure hit only the journal's removal or
// nothing that matters, ends as it would.
TEST_F(SetupKills, InitAndAddGameFailingAtAnyFileCallLeaveTheInstallationAsItWas) {
  faultEverywhere({"init"}, [] {}, {"init"}, {"", 0, "EIO", ""});
  if (HasFailure()) return;
  faultEverywhere({"add-game", "found/games/wolf"}, [this] { ASSERT_EQ(run(tarn({"init"})).status, 0); },
                  {"remove", "WL6", "ZZZ"}, {"", 0, "EIO", ""});
}

}  // namespace
}  // namespace td::test
