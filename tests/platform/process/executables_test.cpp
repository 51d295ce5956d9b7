// The host's executables as tarn sees them: its own file, telling a program
// from a plain file or a folder, making a written file a program, finding a
// program installed with this one, and running one in this one's place.
#include "platform/process/executables.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace td {
namespace {

TEST(Executables, OwnPathIsThisRunningProgram) {
  const std::string self = executables::OwnPath();
  ASSERT_FALSE(self.empty());
  EXPECT_EQ(std::filesystem::path(self).filename(), "platform_process_tests");
  EXPECT_TRUE(executables::IsExecutableFile(self));
}

TEST(Executables, OnlyARegularFileWithAnExecuteBitIsAProgram) {
  test::TempFolder folder;
  folder.write("game", "#!/bin/sh\n");
  folder.makeFolder("GAMES");
  EXPECT_FALSE(executables::IsExecutableFile(folder.at("game")));
  EXPECT_FALSE(executables::IsExecutableFile(folder.at("GAMES")));
  EXPECT_FALSE(executables::IsExecutableFile(folder.at("missing")));

  ASSERT_TRUE(executables::MakeExecutable(folder.at("game")));
  EXPECT_TRUE(executables::IsExecutableFile(folder.at("game")));
  EXPECT_EQ(std::filesystem::status(folder.at("game")).permissions(), std::filesystem::perms(0755));
  EXPECT_FALSE(executables::MakeExecutable(folder.at("missing")));
}

// This test program stands in for a program installed with another: it is
// found at its installed place before the one beside, and named at the
// installed place when it is at neither.
TEST(Executables, ACompanionIsTheInstalledProgramElseTheOneBesideElseTheInstalledPath) {
  const std::filesystem::path self = executables::OwnPath();
  const std::string name = self.filename().string();
  const std::filesystem::path folder = self.parent_path();
  const std::filesystem::path notInstalled = (folder / "../libexec/missing" / name).lexically_normal();
  const struct {
    std::string installed, name;
    std::filesystem::path found;
  } cases[] = {
      {"../" + folder.filename().string() + "/" + name, "missing", self},
      {"./" + name, name, self},
      {"../libexec/missing/" + name, name, self},
      {"../libexec/missing/" + name, "missing", notInstalled},
      {"../libexec/missing/" + name, ".", notInstalled},  // a folder is no program
  };
  for (const auto& c : cases) EXPECT_EQ(executables::Companion(c.installed, c.name), c.found.string()) << c.installed;
}

TEST(Executables, AProgramRunsInThisProcesssPlaceAndAMissingOneIsReported) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    executables::ReplaceProcess({"/bin/sh", "-c", "exit \"$0\"", "7"});
    _exit(99);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);

  test::TempFolder folder;
  folder.write("plain", "#!/bin/sh\n");
  EXPECT_EQ(executables::ReplaceProcess({folder.at("missing")}), "No such file or directory");
  EXPECT_EQ(executables::ReplaceProcess({folder.at("plain")}), "Permission denied");
}

}  // namespace
}  // namespace td
