// What destroys or repeats asks first when someone can answer: the real
// tarn remove in a pseudo-terminal lists what it would remove and waits for
// a yes, and tarn import of files a listed patch already has names it and
// asks; with standard input not a terminal (a script) both go on at once,
// remove saying what it removed and import warning.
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

// Every test works on a demo installation made anew under one temporary folder, then runs the real
// program either through a pseudo-terminal, where keys can be typed, or as a captured child whose
// two output streams are kept apart. Both ways start in root_ with the same HOME and data folder,
// so their results can be compared. Exit status, text and the files on disk are checked together,
// since a right message alone would not show that the files were left or removed. Terminal runs
// must be waited on, first for the question and then for the exit, before the files are looked at.
class QuestionsE2e : public ::testing::Test {
 protected:
  void SetUp() override { freshDemo(); }

  // Can be called again in mid-test: only the demo folder is deleted, and remove_all takes a
  // missing folder as no error, so the first call works too. A failed ASSERT here returns from
  // this helper, not from the test that called it.
  void freshDemo() {
    root_ = fs::canonical(folder_.path()).string();
    fs::remove_all(root_ + "/demo");
    const CapturedRun demo = RunCaptured({BuiltProgram("tarn"), "--make-demo", root_ + "/demo"}, root_, environment());
    ASSERT_TRUE(demo.exited && demo.status == 0) << demo.err;
  }

  std::map<std::string, std::optional<std::string>> environment() const {
    return {{"HOME", root_ + "/home"}, {"XDG_DATA_HOME", root_ + "/data"}, {"TARNDECK_HOME", std::nullopt}};
  }

  // The program is still running when this returns, so callers wait for a text or for the exit.
  // The caller owns the terminal.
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
  // A plain substring search of the whole list file, so the ID must not occur there for another
  // reason.
  bool listed(const std::string& id) const {
    return folder_.read("demo/TARNDECK/GRAPHICS.WL6").find(id) != std::string::npos;
  }

  TempFolder folder_;
  std::string root_;
};

TEST_F(QuestionsE2e, RemoveOnATerminalListsWhatGoesAndRemovesOnlyOnYes) {
  // The typed strings are raw key bytes: "\r" is the Enter key and "\x04" is Ctrl-D, the end of
  // input on an empty line. Anything but a yes counts as no, Enter alone included.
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
    // The cases that answer yes delete the patch, so each case needs its own demo.
    freshDemo();
    auto remove = onTerminal({"remove", "WL6", "A02", "--program", program()});
    // Once the question is on the screen the list above it is too, so the lines below are checked
    // without further waiting.
    ASSERT_TRUE(remove->waitForText("Remove A02 of WL6? [y/N]")) << remove->dump();
    for (const char* line : {"would remove readme.a02", "would remove vswap.a02",
                             "would remove GRAPHICS.WL6 line 3, A02 Brick walls only"})
      EXPECT_TRUE(remove->screenHolds(line)) << line << "\n" << remove->dump();
    // Nothing is gone while the question waits.
    EXPECT_TRUE(fs::exists(wolf("vswap.a02")));
    remove->sendKeys(c.typed);
    // Waiting for the exit also makes the file checks below see the finished state. A refusal ends
    // with 1, so a caller can tell it from a removal.
    EXPECT_EQ(remove->waitForExit(), std::optional<int>(c.removed ? 0 : 1)) << remove->dump();
    EXPECT_EQ(fs::exists(wolf("vswap.a02")), !c.removed);
    EXPECT_EQ(fs::exists(wolf("readme.a02")), !c.removed);
    EXPECT_EQ(listed("A02"), !c.removed);
    // The text cannot match the list shown before the question: "would remove vswap.a02" has no
    // "removed" in it.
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

  // The run above has already taken A02 away; without a new demo the script run would have nothing
  // to remove.
  freshDemo();
  const CapturedRun script =
      RunCaptured({BuiltProgram("tarn"), "remove", "WL6", "A02", "--program", program()}, root_, environment());
  ASSERT_TRUE(script.exited);
  EXPECT_EQ(script.status, 0) << script.err;
  // The whole output is compared, so a question printed there, or another order of lines, would
  // fail.
  EXPECT_EQ(script.out, "removed readme.a02\nremoved vswap.a02\nremoved GRAPHICS.WL6 line 3, A02 Brick walls only\n");
  EXPECT_FALSE(fs::exists(wolf("vswap.a02")));
  EXPECT_FALSE(listed("A02"));
}

TEST_F(QuestionsE2e, ImportOfFilesAPatchHasIsAskedOnATerminalAndWarnedInAScript) {
  folder_.write("castle/VSWAP.WL6", "castle walls");
  folder_.write("castle/README.TXT", "about the castle");
  const std::vector<std::string> import = {BuiltProgram("tarn"), "import",    "WL6",
                                           root_ + "/castle",    "--program", program()};
  const CapturedRun first = RunCaptured(import, root_, environment());
  ASSERT_TRUE(first.exited && first.status == 0) << first.err;
  // The later C02 and C03 rest on this first import having taken C01.
  ASSERT_NE(first.out.find("patch ID C01"), std::string::npos) << first.out;
  const std::string said = "the patch C01 of GRAPHICS.WL6 already has these files (the same sizes and checksums)";

  const std::string listed = folder_.read("demo/TARNDECK/GRAPHICS.WL6");
  auto asked = onTerminal({"import", "WL6", root_ + "/castle", "--program", program()});
  // C02 is offered because C01 is taken. The refusal below leaves it free, so the next run offers
  // C02 once more.
  ASSERT_TRUE(asked->waitForText("Import them again as C02? [y/N]")) << asked->dump();
  // The line wraps at the terminal's edge: its start names the patch.
  EXPECT_TRUE(asked->screenHolds("tarn import: the patch C01 of GRAPHICS.WL6 already has these files"))
      << asked->dump();
  asked->sendKeys("n\r");
  EXPECT_EQ(asked->waitForExit(), std::optional<int>(1)) << asked->dump();
  EXPECT_TRUE(asked->screenHolds("Nothing was imported.")) << asked->dump();
  // Compared with the text read before the question, so a refused import may not change even one
  // byte of the list.
  EXPECT_EQ(folder_.read("demo/TARNDECK/GRAPHICS.WL6"), listed);
  EXPECT_FALSE(fs::exists(wolf("vswap.c02")));

  auto yes = onTerminal({"import", "WL6", root_ + "/castle", "--program", program()});
  ASSERT_TRUE(yes->waitForText("Import them again as C02? [y/N]")) << yes->dump();
  yes->sendKeys("y\r");
  EXPECT_EQ(yes->waitForExit(), std::optional<int>(0)) << yes->dump();
  EXPECT_TRUE(fs::exists(wolf("vswap.c02")));

  // C01 and C02 now both hold these files, so this import becomes C03, while the warning still
  // names C01.
  const CapturedRun script = RunCaptured(import, root_, environment());
  ASSERT_TRUE(script.exited);
  EXPECT_EQ(script.status, 0) << script.err;
  EXPECT_NE(script.err.find("tarn import: a warning: " + said + "\n"), std::string::npos) << script.err;
  EXPECT_TRUE(fs::exists(wolf("vswap.c03")));
}

}  // namespace
}  // namespace td::test
