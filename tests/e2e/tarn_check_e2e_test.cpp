// tarn check as the user runs it: the real binary in a pseudo-terminal on
// a demo installation the binary wrote, in the program folder without DIR,
// and with DIR once a patch has lost a file.
#include <filesystem>
#include <memory>
#include <optional>

#include "e2e/pty_terminal.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

class TarnCheckE2e : public ::testing::Test {
 protected:
  std::unique_ptr<PtyTerminal> run(const std::vector<std::string>& argv, const std::string& workingDirectory) const {
    PtyOptions options;
    options.argv = argv;
    options.workingDirectory = workingDirectory;
    options.unset = {"TARNDECK_DRIVES", "TARNDECK_HOME", "TARNDECK_PROGRAM"};
    return std::make_unique<PtyTerminal>(options);
  }

  TempFolder folder;
  const std::string demo = fs::canonical(folder.path()).string() + "/demo";
};

TEST_F(TarnCheckE2e, CleanDemoThenAPatchMissingAFile) {
  auto maker = run({BuiltProgram("tarn"), "--make-demo", demo}, folder.path());
  ASSERT_EQ(maker->waitForExit(), std::optional<int>(0)) << maker->dump();

  auto clean = run({BuiltProgram("tarn"), "check"}, demo + "/TARNDECK");
  EXPECT_EQ(clean->waitForExit(), std::optional<int>(0)) << clean->rawOutput();
  EXPECT_EQ(clean->rawOutput(), "tarn check: no findings in " + demo + "/TARNDECK (3 games, 2 add-ons)\r\n");

  fs::remove(demo + "/GAMES/WOLF3D/vgahead.a01");
  auto broken = run({BuiltProgram("tarn"), "check", demo + "/TARNDECK"}, folder.path());
  EXPECT_EQ(broken->waitForExit(), std::optional<int>(1)) << broken->rawOutput();
  const std::string line =
      "  GRAPHICS.WL6 line 2, A01 \"Blue stone castle\": VGAHEAD.A01 is missing (VGAHEAD, VGAGRAPH and VGADICT go "
      "together)\r\n";
  EXPECT_NE(broken->rawOutput().find(line), std::string::npos) << broken->rawOutput();
  EXPECT_NE(broken->rawOutput().find("tarn check: 1 finding in " + demo + "/TARNDECK"), std::string::npos);
}

}  // namespace
}  // namespace td::test
