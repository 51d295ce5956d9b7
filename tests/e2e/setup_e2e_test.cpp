// From a game folder to a game played, with the real tarn: tarn init, tarn
// add-game on a folder whose name has blanks and more than eight
// characters, then tarn, the game's menu and "Play the game", which starts
// the game's DOS program in that folder through a stand-in DOS runner.
#include <sys/stat.h>

#include <filesystem>

#include "e2e/pty_keys.h"
#include "e2e/pty_terminal.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

const std::string kGameFolder = "games/My Wolfenstein 3-D";
const std::string kTitle = "Wolfenstein 3-D (registered v1.4)";

bool TitleShown(const std::string& row) { return row.find(kTitle) != std::string::npos; }

class SetupE2e : public ::testing::Test {
 protected:
  SetupE2e() : root_(fs::canonical(folder_.path()).string()) {}

  std::unique_ptr<PtyTerminal> run(const std::vector<std::string>& arguments) const {
    PtyOptions options;
    options.argv = {BuiltProgram("tarn")};
    options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
    options.workingDirectory = root_;
    options.unset = {"NO_COLOR",       "TARNDECK_DRIVES",     "TARNDECK_HOME", "TARNDECK_PROGRAM",
                     "TARNDECK_SHELL", "TARNDECK_PARENT_PID", "XDG_DATA_HOME"};
    options.environment = {{"TARNDECK_DOS_RUNNER", root_ + "/runner"}, {"HOME", root_ + "/home"}};
    return std::make_unique<PtyTerminal>(options);
  }

  TempFolder folder_;
  std::string root_;
};

TEST_F(SetupE2e, AFolderWithBlanksAndALongNamePlaysAfterInitAndAddGame) {
  for (const char* part : {"vswap", "vgahead", "vgagraph", "vgadict", "audiohed", "audiot", "maphead", "gamemaps"})
    folder_.write(kGameFolder + "/" + part + ".wl6", "own\r\n");
  folder_.write(kGameFolder + "/WOLF3D.EXE", "MZ");
  // The stand-in runner notes its three arguments and the folder it runs in.
  folder_.write("runner",
                "#!/bin/sh\nprintf '%s|%s|%s|%s\\n' \"$1\" \"$2\" \"$3\" \"$(pwd)\" > \"$HOME/../ran.txt\"\n");
  ASSERT_EQ(chmod(folder_.at("runner").c_str(), 0755), 0);
  folder_.makeFolder("home");

  auto init = run({"init"});
  ASSERT_EQ(init->waitForExit(), std::optional<int>(0)) << init->dump();
  const std::string program = root_ + "/home/.local/share/tarndeck";
  ASSERT_TRUE(fs::exists(program + "/TARNDECK.CFG"));
  auto add = run({"add-game", kGameFolder});
  ASSERT_EQ(add->waitForExit(), std::optional<int>(0)) << add->dump();

  auto tarn = run({});
  ASSERT_TRUE(tarn->waitForRow(5, TitleShown, "the main menu")) << tarn->dump();
  tarn->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(tarn->waitForText("Original graphics")) << tarn->dump();
  EXPECT_TRUE(tarn->screenHolds("Original levels"));
  EXPECT_FALSE(tarn->screenHolds("corrupt"));
  ASSERT_TRUE(MoveToEntry(*tarn, "Play the game"));
  tarn->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(tarn->waitFor([&] { return folder_.exists("ran.txt"); }, "the game started")) << tarn->dump();
  ASSERT_TRUE(tarn->waitForText("Play the game")) << tarn->dump();
  const std::string game = root_ + "/" + kGameFolder;
  // The launch line is the command, a blank and the levels extension (none).
  EXPECT_EQ(folder_.read("ran.txt"), game + "|WOLF3D.EXE| |" + game + "\n");
  tarn->sendKeys(pty_key::kEsc);
  ASSERT_TRUE(tarn->waitForRow(5, TitleShown, "the main menu again")) << tarn->dump();
  tarn->sendKeys(pty_key::kEsc);
  EXPECT_EQ(tarn->waitForExit(), std::optional<int>(0)) << tarn->dump();
}

}  // namespace
}  // namespace td::test
