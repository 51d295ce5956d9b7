// The real programs under a file-size limit (ulimit -f): a save that would
// pass the limit is a write error like a full disk, shown once on the error
// screen, while the run goes on, the old file whole and no temporary file
// left beside it. Without the programs' own set-up the kernel would end the
// menu program with SIGXFSZ half-way through the save.
#include <memory>

#include "e2e/pty_keys.h"
#include "e2e/pty_terminal.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

// Room for the flag files tarn and the menu program write, not for the
// sixteen bytes of a COLOR.CFG.
constexpr unsigned long kLimit = 12;

class FileSizeLimitE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto maker = start({BuiltProgram("tarn"), "--make-demo", folder.at("demo")}, 0);
    ASSERT_EQ(maker->waitForExit(), std::optional<int>(0)) << maker->dump();
  }
  std::unique_ptr<PtyTerminal> start(const std::vector<std::string>& argv, unsigned long limit) const {
    PtyOptions options;
    options.argv = argv;
    options.workingDirectory = folder.path();
    options.unset = {"NO_COLOR", "TARNDECK_DRIVES", "TARNDECK_HOME", "TARNDECK_PROGRAM", "TARNDECK_SHELL"};
    options.fileSizeLimit = limit;
    return std::make_unique<PtyTerminal>(options);
  }
  void press(PtyTerminal& term, const std::string& keys, const std::string& text) {
    term.sendKeys(keys);
    ASSERT_TRUE(term.waitForText(text)) << term.dump();
  }

  TempFolder folder;
};

TEST_F(FileSizeLimitE2e, AColourSavePastTheLimitIsOneErrorAndTheOldFileStays) {
  const std::string before = folder.read("demo/TARNDECK/COLOR.CFG");
  ASSERT_GT(before.size(), kLimit);
  const std::vector<std::string> filesBefore = folder.list("demo/TARNDECK");
  auto term = start({BuiltProgram("tarn"), folder.at("demo/TARNDECK")}, kLimit);
  ASSERT_TRUE(term->waitForText("TarnDeck demo shelf")) << term->dump();
  // The menu colour one column right, then Esc and "Save current settings".
  ASSERT_TRUE(MoveToEntry(*term, "Edit menus and colours"));
  press(*term, pty_key::kEnter, "TarnDeck Editor");
  press(*term, pty_key::kEnter, "Color Editor");
  press(*term, pty_key::kEnter, "Menu color 31");
  term->sendKeys(pty_key::kRight);
  press(*term, pty_key::kEnter, "Menu color 50");
  press(*term, pty_key::kEsc, "Save current settings");
  ASSERT_TRUE(MoveToEntry(*term, "Save current settings"));
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term->waitForRow(
      3, [](const std::string& row) { return row.find("Error =  61") != std::string::npos; },
      "error 61 on the error screen"))
      << term->dump();
  EXPECT_FALSE(term->screenHolds("Settings saved")) << term->dump();

  // The run goes on: a key leaves the error screen, and the menus leave as
  // always.
  press(*term, pty_key::kSpace, "Save current settings");
  press(*term, pty_key::kEsc, "TarnDeck Editor");
  press(*term, pty_key::kEsc, "TarnDeck demo shelf");
  term->sendKeys(pty_key::kEsc);
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
  EXPECT_FALSE(term->screenHolds("signal")) << term->dump();

  EXPECT_EQ(folder.read("demo/TARNDECK/COLOR.CFG"), before);
  EXPECT_EQ(folder.list("demo/TARNDECK"), filesBefore);
}

}  // namespace
}  // namespace td::test
