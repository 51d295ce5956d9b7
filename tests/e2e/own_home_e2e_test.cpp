// The test programs keep HOME, the XDG folders and less's history inside a
// temporary folder of their own, and the programs a test starts inherit
// them: nothing a test runs reads or writes the user's own files.
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "e2e/pty_terminal.h"
#include "support/own_home.h"
#include "support/syscall_faults.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> EnvironmentOf(const std::string& listing) {
  std::map<std::string, std::string> settings;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);)
    if (const std::size_t equals = line.find('='); equals != std::string::npos)
      settings[line.substr(0, equals)] = line.substr(equals + 1);
  return settings;
}

TEST(OwnHomeE2e, AStartedProgramSeesHomeAndEveryXdgFolderInsideTheTestsOwnFolder) {
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  const fs::path own = fs::path(home).parent_path();
  EXPECT_EQ(own.parent_path(), fs::temp_directory_path());
  EXPECT_EQ(own.filename().string().rfind("tarndeck-test-", 0), 0u) << own;
  if (const passwd* user = getpwuid(getuid())) {
    EXPECT_NE(fs::path(home), fs::path(user->pw_dir));
  }

  const CapturedRun env = RunCaptured({"/usr/bin/env"}, own.string(), {});
  ASSERT_TRUE(env.exited && env.status == 0) << env.err;
  const std::map<std::string, std::string> seen = EnvironmentOf(env.out);
  for (const std::string& name : OwnHomeSettings()) {
    SCOPED_TRACE(name);
    ASSERT_EQ(seen.count(name), 1u);
    const std::string& value = seen.at(name);
    EXPECT_EQ(value.rfind(own.string() + "/", 0), 0u) << value;
    if (name != "LESSHISTFILE") {
      EXPECT_TRUE(fs::is_directory(value)) << value;
    }
  }
  EXPECT_EQ(fs::status(seen.at("XDG_RUNTIME_DIR")).permissions() & fs::perms::all, fs::perms::owner_all);
}

}  // namespace
}  // namespace td::test
