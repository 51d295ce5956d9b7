// What destroys asks first when someone can answer: the real tarn remove in
// a pseudo-terminal lists what it would remove and waits for a yes; with
// standard input not a terminal (a script) it goes on at once and says what
// it removed.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "e2e/pty_keys.h"
#include "e2e/pty_terminal.h"
#include "support/syscall_faults.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

class QuestionsE2e : public ::testing::Test {
 protected:
  void SetUp() override { freshDemo(); }

  void freshDemo() {
    root_ = fs::canonical(folder_.path()).string();
    fs::remove_all(root_ + "/demo");
    const CapturedRun demo = RunCaptured({BuiltProgram("tarn"), "--make-demo", root_ + "/demo"}, root_, environment());
    ASSERT_TRUE(demo.exited && demo.status == 0) << demo.err;
  }

  std::map<std::string, std::optional<std::string>> environment() const {
    return {{"HOME", root_ + "/home"}, {"XDG_DATA_HOME", root_ + "/data"}, {"TARNDECK_HOME", std::nullopt}};
  }

  std::unique_ptr<PtyTerminal> onTerminal(const std::vector<std::string>& arguments) const {
    PtyOptions options;
    options.argv = {BuiltProgram("tarn")};
    options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
    options.workingDirectory = root_;
    options.unset = {"TARNDECK_HOME", "TARNDECK_DRIVES"};
    options.environment = {{"HOME", root_ + "/home"}, {"XDG_DATA_HOME", root_ + "/data"}};
    return std::make_unique<PtyTerminal>(options);
  }

  std::string program() const { return root_ + "/demo/TARNDECK"; }
  std::string wolf(const std::string& name) const { return root_ + "/demo/GAMES/WOLF3D/" + name; }
  bool listed(const std::string& id) const {
    return folder_.read("demo/TARNDECK/GRAPHICS.WL6").find(id) != std::string::npos;
  }

  TempFolder folder_;
  std::string root_;
};

TEST_F(QuestionsE2e, RemoveOnATerminalListsWhatGoesAndRemovesOnlyOnYes) {
  const struct {
    const char* name;
    std::string typed;
    bool removed;
  } cases[] = {
      {"y", "y\r", true},           {"yes in capitals", "YES\r", true}, {"n", "n\r", false},
      {"Enter alone", "\r", false}, {"another word", "sure\r", false},  {"end of input", "\x04", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    freshDemo();
    auto remove = onTerminal({"remove", "WL6", "A02", "--program", program()});
    ASSERT_TRUE(remove->waitForText("Remove A02 of WL6? [y/N]")) << remove->dump();
    for (const char* line : {"would remove readme.a02", "would remove vswap.a02",
                             "would remove GRAPHICS.WL6 line 3, A02 Brick walls only"})
      EXPECT_TRUE(remove->screenHolds(line)) << line << "\n" << remove->dump();
    // Nothing is gone while the question waits.
    EXPECT_TRUE(fs::exists(wolf("vswap.a02")));
    remove->sendKeys(c.typed);
    EXPECT_EQ(remove->waitForExit(), std::optional<int>(c.removed ? 0 : 1)) << remove->dump();
    EXPECT_EQ(fs::exists(wolf("vswap.a02")), !c.removed);
    EXPECT_EQ(fs::exists(wolf("readme.a02")), !c.removed);
    EXPECT_EQ(listed("A02"), !c.removed);
    EXPECT_EQ(remove->screenHolds("removed vswap.a02"), c.removed) << remove->dump();
    EXPECT_EQ(remove->screenHolds("Nothing was removed."), !c.removed) << remove->dump();
  }
}

// --yes on a terminal, and any run without one, remove at once.
TEST_F(QuestionsE2e, RemoveWithYesOrWithoutATerminalGoesOnAndSaysWhatItRemoved) {
  auto told = onTerminal({"remove", "WL6", "A02", "--yes", "--program", program()});
  EXPECT_EQ(told->waitForExit(), std::optional<int>(0)) << told->dump();
  EXPECT_FALSE(told->screenHolds("[y/N]")) << told->dump();
  EXPECT_TRUE(told->screenHolds("removed vswap.a02")) << told->dump();
  EXPECT_FALSE(fs::exists(wolf("vswap.a02")));

  freshDemo();
  const CapturedRun script =
      RunCaptured({BuiltProgram("tarn"), "remove", "WL6", "A02", "--program", program()}, root_, environment());
  ASSERT_TRUE(script.exited);
  EXPECT_EQ(script.status, 0) << script.err;
  EXPECT_EQ(script.out, "removed readme.a02\nremoved vswap.a02\nremoved GRAPHICS.WL6 line 3, A02 Brick walls only\n");
  EXPECT_FALSE(fs::exists(wolf("vswap.a02")));
  EXPECT_FALSE(listed("A02"));
}

}  // namespace
}  // namespace td::test
