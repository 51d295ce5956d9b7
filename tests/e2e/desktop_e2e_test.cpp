// The real tarn's desktop entry runs that very tarn: the Exec line names it
// by its absolute path with links resolved, even when tarn was started
// through a link; with no XDG_DATA_HOME the entry goes below HOME.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/pty_terminal.h"
#include "support/desktop_entry_reader.h"
#include "support/syscall_faults.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

TEST(DesktopE2e, TheEntryRunsThisTarnResolvedAndGoesBelowHome) {
  TempFolder folder;
  const std::string root = fs::canonical(folder.path()).string();
  const std::string tarn = fs::canonical(BuiltProgram("tarn")).string();
  const std::map<std::string, std::optional<std::string>> environment = {
      {"HOME", root + "/home"}, {"XDG_DATA_HOME", std::nullopt}, {"TARNDECK_HOME", std::nullopt}};
  const CapturedRun demo = RunCaptured({tarn, "--make-demo", root + "/demo"}, root, environment);
  ASSERT_TRUE(demo.exited && demo.status == 0) << demo.err;
  folder.makeFolder("link dir");
  fs::create_symlink(tarn, root + "/link dir/tarn");

  const std::string program = root + "/demo/TARNDECK";
  const CapturedRun made = RunCaptured(
      {root + "/link dir/tarn", "desktop", "wl6", "--graphics", "A02", "--program", program}, root, environment);
  const std::string path = root + "/home/.local/share/applications/tarndeck-wl6-a02-active.desktop";
  ASSERT_TRUE(made.exited && made.status == 0) << made.out << made.err;
  EXPECT_EQ(made.out, "wrote " + path + "\n");
  EXPECT_EQ(ExecArguments(EntryValue(path, "Exec").value_or("")),
            (std::vector<std::string>{tarn, "play", "WL6", "--graphics", "A02", "--program", program}));

  const CapturedRun gone = RunCaptured({tarn, "remove", "WL6", "A02", "--program", program}, root, environment);
  ASSERT_TRUE(gone.exited && gone.status == 0) << gone.out << gone.err;
  EXPECT_NE(gone.out.find("removed desktop entry " + path + "\n"), std::string::npos) << gone.out;
  EXPECT_FALSE(fs::exists(path));
}

// A write that fails at its rename leaves no entry and no hidden half of one,
// and says which file it could not write.
TEST(DesktopE2e, AFailedWriteLeavesNoFileBehind) {
  if (!CanInjectFaults()) GTEST_SKIP() << "strace cannot trace here";
  TempFolder folder;
  const std::string root = fs::canonical(folder.path()).string();
  const std::string tarn = BuiltProgram("tarn");
  const std::map<std::string, std::optional<std::string>> environment = {{"HOME", root + "/home"},
                                                                         {"XDG_DATA_HOME", root + "/data"}};
  ASSERT_EQ(RunCaptured({tarn, "--make-demo", root + "/demo"}, root, environment).status, 0);
  const CapturedRun failed = RunCaptured(UnderFault(SyscallFault{"rename,renameat,renameat2", 1, "EIO", ""},
                                                    {tarn, "desktop", "WL6", "--program", root + "/demo/TARNDECK"}),
                                         root, environment);
  ASSERT_TRUE(failed.exited);
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, "tarn desktop: cannot write " + root + "/data/applications/tarndeck-wl6.desktop\n");
  EXPECT_TRUE(fs::is_empty(root + "/data/applications"));
}

}  // namespace
}  // namespace td::test
