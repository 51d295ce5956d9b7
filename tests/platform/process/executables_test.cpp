// The host's executables as tarn sees them: its own file, telling a program
// from a plain file or a folder, and making a written file a program.
#include "platform/process/executables.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace td
