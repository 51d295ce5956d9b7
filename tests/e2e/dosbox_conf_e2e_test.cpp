// tarn add-game --dosbox-conf with the real tarn: a readable file goes on
// the game's DOSBox line by its absolute path; a file that cannot be read
// (its open refused under strace) is refused, named, and nothing changes.
#include <filesystem>
#include <fstream>

#include "e2e/folder_snapshot.h"
#include "e2e/pty_terminal.h"
#include "install/engine_record.h"
#include "support/syscall_faults.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

// Copies a fixture release into a fresh temporary folder, runs add-game there with a settings file
// given by a relative path, and checks the exit status, the printed text and what is left on disk.
// The constructor also runs init, so the tests start from an installation that has no game yet.
// The success case parses the recorded engine back, while the refusal case compares snapshots of
// the whole folder.
const std::string kFixtures = std::string(TARNDECK_SOURCE_DIR) + "/tests/fixtures/releases/wolf-a";

class DosBoxConfE2e : public ::testing::Test {
 protected:
  // The tests compare whole paths as text, so a symbolic link in the temporary folder's path is
  // resolved first.
  DosBoxConfE2e() : root_(fs::canonical(temp_.path()).string()) {
    temp_.makeFolder("home");
    for (const fs::directory_entry& entry : fs::directory_iterator(kFixtures)) {
      std::ifstream file(entry.path(), std::ios::binary);
      temp_.write("wolf/" + entry.path().filename().string(),
                  std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    }
    temp_.write("wolf/WOLF3D.EXE", "MZ");
    temp_.write("settings/wolf 3d.conf", "[cpu]\ncycles=fixed 20000\n");
    // ASSERT_EQ returns from its function and cannot be used in a constructor, so a failed init is
    // recorded and the test body still runs.
    EXPECT_EQ(RunCaptured({BuiltProgram("tarn"), "init", "TD"}, root_, environment()).status, 0);
  }

  std::map<std::string, std::optional<std::string>> environment() const {
    return {{"HOME", root_ + "/home"},
            {"XDG_DATA_HOME", root_ + "/home/data"},
            {"XDG_CONFIG_HOME", root_ + "/home/config"},
            {"XDG_STATE_HOME", root_ + "/home/state"},
            {"TARNDECK_DRIVES", std::nullopt},
            {"TARNDECK_HOME", std::nullopt},
            {"TARNDECK_PROGRAM", std::nullopt}};
  }

  std::vector<std::string> addGame() const {
    // Both paths are relative to root_, the working folder of the runs, and the space in the
    // settings name must survive as part of one argument.
    return {BuiltProgram("tarn"), "add-game", "--program", "TD", "--dosbox-conf", "settings/wolf 3d.conf", "wolf"};
  }

  // Must stay declared before root_, which is initialised from its path.
  TempFolder temp_;
  std::string root_;
};

TEST_F(DosBoxConfE2e, AReadableFileGoesOnTheGamesDosBoxLine) {
  const CapturedRun added = RunCaptured(addGame(), root_, environment());
  ASSERT_EQ(added.status, 0) << added.err;
  const std::string conf = root_ + "/settings/wolf 3d.conf";
  EXPECT_EQ(install::ParseEngines(temp_.read("TD/ENGINES.WL6")),
            (std::vector<install::EngineChoice>{{install::EngineKind::kDosBox, "WOLF3D", conf}}));
  EXPECT_NE(added.out.find("wrote ENGINES.WL6: 1 dosbox WOLF3D with the settings of " + conf + "\n"), std::string::npos)
      << added.out;
}

TEST_F(DosBoxConfE2e, AFileThatCannotBeReadIsRefusedAndNothingChanges) {
  if (!CanInjectFaults()) GTEST_SKIP() << "strace cannot trace here";
  const std::string conf = root_ + "/settings/wolf 3d.conf";
  const Snapshot before = TakeSnapshot(root_);
  // Only the opens of that file are traced, and each is refused.
  const std::vector<std::string> argv = UnderStrace(
      {"-f", "-qq", "-P", conf, "-e", "trace=open,openat", "-e", "inject=open,openat:error=EACCES", "-o", "/dev/null"},
      addGame());
  const CapturedRun refused = RunCaptured(argv, root_, environment());
  EXPECT_EQ(refused.status, 1) << refused.out << refused.err;
  EXPECT_NE(refused.err.find("cannot read the DOSBox configuration file " + conf + ": Permission denied"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(refused.out, "");
  // root_ holds TD and home too, so a half-written engines file or a stray state file would show
  // up here.
  EXPECT_EQ(TakeSnapshot(root_), before);
}

}  // namespace
}  // namespace td::test
