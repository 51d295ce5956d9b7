// The folder lock outlives the tarn that took it while a program it started
// still runs: the lock belongs to the descriptor the program inherited.
#include "platform/process/folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace td {
namespace {

using State = FolderLock::State;

// Starts `sleep` and returns once it has been exec'd (the close-on-exec end
// of a pipe closes then), so that what it holds is what survives an exec.
pid_t StartedSleeper(const std::string& program = "/bin/sleep") {
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return -1;
  const std::string name = program.substr(program.rfind('/') + 1);
  const pid_t child = fork();
  if (child == 0) {
    execl(program.c_str(), name.c_str(), "30", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ready[1]);
  char byte;
  while (read(ready[0], &byte, 1) > 0) {
  }
  close(ready[0]);
  return child;
}

TEST(FolderLockTest, AProgramStartedUnderTheLockHoldsItAfterTheLockerIsGone) {
  test::TempFolder folder;
  pid_t program = -1;
  {
    FolderLock lock(folder.path());
    ASSERT_EQ(lock.state(), State::kHeld);
    EXPECT_EQ(FolderLock(folder.path()).state(), State::kTaken);
    program = StartedSleeper();
    ASSERT_GT(program, 0);
  }
  EXPECT_EQ(FolderLock(folder.path()).state(), State::kTaken);

  kill(program, SIGKILL);
  int status = 0;
  waitpid(program, &status, 0);
  EXPECT_EQ(FolderLock(folder.path()).state(), State::kHeld);
}

// Who holds the lock is told from /proc: the program left running, by its
// pid and command line, not a tarn; once it is gone, no one.
TEST(FolderLockTest, TheHolderLeftRunningIsNamedByPidAndCommandLine) {
  test::TempFolder folder;
  pid_t program = -1;
  {
    FolderLock lock(folder.path());
    ASSERT_EQ(lock.state(), State::kHeld);
    // This very process is never the holder named: it is the one asking.
    EXPECT_FALSE(FolderLock::HolderOf(folder.path()).has_value());
    program = StartedSleeper();
    ASSERT_GT(program, 0);
  }
  const std::optional<LockHolder> holder = FolderLock::HolderOf(folder.path());
  ASSERT_TRUE(holder.has_value());
  EXPECT_EQ(holder->pid, program);
  EXPECT_EQ(holder->command, "sleep 30");
  EXPECT_FALSE(holder->isTarn);
  EXPECT_EQ(FolderLock::HeldBy(folder.path(), "leave it first"), "a program left running by an earlier tarn (pid " +
                                                                     std::to_string(program) + ", `sleep 30`) holds " +
                                                                     folder.path() + "; try again once it has ended");

  kill(program, SIGKILL);
  int status = 0;
  waitpid(program, &status, 0);
  EXPECT_FALSE(FolderLock::HolderOf(folder.path()).has_value());
  EXPECT_EQ(FolderLock::HeldBy(folder.path(), "leave it first"),
            "another tarn is running in " + folder.path() + "; leave it first");
}

// A tarn whose program file was replaced while it runs (an upgrade of the
// package, a rebuild) is still a tarn, not a program left running.
TEST(FolderLockTest, ATarnWhoseProgramWasReplacedIsStillATarn) {
  test::TempFolder folder;
  test::TempFolder programs;
  const std::string tarn = programs.at("tarn");
  std::filesystem::copy_file("/bin/sleep", tarn);
  std::filesystem::permissions(tarn, std::filesystem::perms::owner_all);
  pid_t program = -1;
  {
    FolderLock lock(folder.path());
    ASSERT_EQ(lock.state(), State::kHeld);
    program = StartedSleeper(tarn);
    ASSERT_GT(program, 0);
  }
  std::filesystem::remove(tarn);
  const std::optional<LockHolder> holder = FolderLock::HolderOf(folder.path());
  ASSERT_TRUE(holder.has_value());
  EXPECT_TRUE(holder->isTarn);
  EXPECT_EQ(FolderLock::HeldBy(folder.path(), "leave it first"), "another tarn (pid " + std::to_string(program) +
                                                                     ", `tarn 30`) is running in " + folder.path() +
                                                                     "; leave it first");
  kill(program, SIGKILL);
  int status = 0;
  waitpid(program, &status, 0);
}

}  // namespace
}  // namespace td
