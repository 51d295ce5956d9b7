// Symbolic links that lead out of the installation, with the real tarn: a
// folder import does not copy what a link in the patch names elsewhere (a
// link to the user's secrets carrying the name VSWAP.WL6), and no file
// tarn writes (a list, the patch journal) is written through a link.
#include <filesystem>
#include <map>
#include <optional>

#include "e2e/pty_keys.h"
#include "e2e/pty_terminal.h"
#include "support/syscall_faults.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

const std::string kSecret = "root:x:0:0:root:/root:/bin/bash\n";

class OutsideLinksE2e : public ::testing::Test {
 protected:
  OutsideLinksE2e() : top_(fs::canonical(root_.path()).string()) {
    root_.makeFolder("home");
    root_.write("outside/passwd", kSecret);
    const CapturedRun made = tarn({"--make-demo", top_ + "/demo"});
    EXPECT_EQ(made.status, 0) << made.err;
    // A levels patch of two files, and one more that is a link to a file
    // outside the patch folder, named as a graphics file of the game.
    root_.write("castle/gamemaps.wl6", "castle maps");
    root_.write("castle/maphead.wl6", "castle head");
  }

  CapturedRun tarn(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), BuiltProgram("tarn"));
    return RunCaptured(arguments, top_,
                       {{"HOME", top_ + "/home"},
                        {"TARNDECK_HOME", std::nullopt},
                        {"XDG_DATA_HOME", std::nullopt},
                        {"TARNDECK_DRIVES", std::nullopt},
                        {"TARNDECK_PROGRAM", std::nullopt}});
  }

  CapturedRun import() const {
    return tarn({"import", "WL6", top_ + "/castle", "--id", "C09", "--program", top_ + "/demo/TARNDECK"});
  }

  // Whether any file of the game folder holds the outside file's bytes.
  bool secretCopied() const {
    for (const std::string& name : root_.list("demo/GAMES/WOLF3D"))
      if (fs::is_regular_file(top_ + "/demo/GAMES/WOLF3D/" + name) &&
          root_.read("demo/GAMES/WOLF3D/" + name) == kSecret)
        return true;
    return false;
  }

  TempFolder root_;
  std::string top_;
};

TEST_F(OutsideLinksE2e, AFolderImportSkipsAndNamesALinkToOutsideTheFolder) {
  fs::create_symlink(top_ + "/outside/passwd", top_ + "/castle/VSWAP.WL6");
  // A link to a file inside the patch folder is the file.
  root_.write("castle/docs/readme.txt", "castle readme");
  fs::create_symlink("docs/readme.txt", top_ + "/castle/README");
  const CapturedRun run = import();
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.err.find("skipped VSWAP.WL6, a link to outside " + top_ + "/castle"), std::string::npos) << run.err;
  EXPECT_FALSE(secretCopied()) << run.out;
  EXPECT_EQ(root_.read("demo/GAMES/WOLF3D/gamemaps.c09"), "castle maps") << run.out << run.err;
  EXPECT_EQ(root_.read("demo/GAMES/WOLF3D/readme.c09"), "castle readme") << run.out << run.err;
  EXPECT_EQ(root_.read("outside/passwd"), kSecret);
}

// A list tarn writes that is a link elsewhere is refused and named; the
// file the link names stays as it was, and so does the game folder.
TEST_F(OutsideLinksE2e, ALinkedListIsRefusedAndNamedAndWhatItNamesStays) {
  const struct {
    const char* list;  // in the program folder
    std::vector<std::string> arguments;
  } cases[] = {
      {"LEVELS.WL6", {"import", "WL6", top_ + "/castle", "--id", "C09", "--program", top_ + "/demo/TARNDECK"}},
      {"GRAPHICS.WL6", {"remove", "WL6", "A02", "--program", top_ + "/demo/TARNDECK"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    const std::string program = top_ + "/demo/TARNDECK/";
    const std::string outside = top_ + "/outside/" + c.list;
    fs::rename(program + c.list, outside);
    fs::create_symlink(outside, program + c.list);
    const std::string before = root_.read(std::string("outside/") + c.list);
    const auto game = root_.list("demo/GAMES/WOLF3D");
    const CapturedRun run = tarn(c.arguments);
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.err.find(std::string("cannot write ") + c.list), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_symlink(program + c.list));
    EXPECT_EQ(root_.read(std::string("outside/") + c.list), before);
    EXPECT_EQ(root_.list("demo/GAMES/WOLF3D"), game) << run.out;
  }
}

// The rename journal of a launch is a link to a file not there yet,
// outside the installation: the launch must not make that file.
TEST_F(OutsideLinksE2e, ALaunchDoesNotWriteItsJournalThroughALink) {
  const std::string outside = top_ + "/outside/renames.jnl";
  fs::create_symlink(outside, top_ + "/demo/TARNDECK/TARNDECK.JNL");
  PtyOptions options;
  options.argv = {BuiltProgram("tarn"), top_ + "/demo/TARNDECK"};
  options.workingDirectory = top_;
  options.unset = {"NO_COLOR",       "TARNDECK_DRIVES",     "TARNDECK_HOME",       "TARNDECK_PROGRAM",
                   "TARNDECK_SHELL", "TARNDECK_DOS_RUNNER", "TARNDECK_PARENT_PID", "TARNDECK_DEMO_NOWAIT"};
  options.environment = {{"HOME", top_ + "/home"}};
  PtyTerminal term(options);
  ASSERT_TRUE(term.waitForText("Wolfenstein 3-D")) << term.dump();
  term.sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term.waitForText("Play the game")) << term.dump();
  ASSERT_TRUE(MoveToEntry(term, "Play the game"));
  term.sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term.waitFor(
      [&] { return term.screenHolds("which records the renames") || term.screenHolds("Press Enter"); }, "the launch"))
      << term.dump();
  EXPECT_FALSE(fs::exists(outside)) << term.dump();
  EXPECT_TRUE(fs::is_symlink(top_ + "/demo/TARNDECK/TARNDECK.JNL"));
  EXPECT_EQ(root_.read("outside/passwd"), kSecret);
}

}  // namespace
}  // namespace td::test
