// A game folder left half swapped, with no journal to tell what was
// renamed: recover (the batch command) and tarn check take the same patch
// as the one swapped in, or both say they cannot tell, for a folder with
// one patch that may be it, several, or none.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "install/menu_columns.h"
#include "platform/dos/dos_disk.h"
#include "support/syscall_faults.h"
#include "support/temp_folder.h"
#include "tarn/demo/demo_installation.h"
#include "tarn/loop/recover_command.h"
#include "tarn/run_cli.h"

namespace td {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

const std::vector<std::string> kGraphics = {"vswap", "vgahead", "vgagraph", "vgadict", "audiohed", "audiot"};

Files FolderFiles(const std::string& folder) {
  Files files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().filename().string()] = bytes.str();
  }
  return files;
}

std::string ListLine(const std::string& id, const std::string& title) {
  std::string line = install::BlankMenuLine();
  install::WriteField(line, install::MenuFileKind::kGraphics, install::MenuField::kId, id);
  install::WriteField(line, install::MenuFileKind::kGraphics, install::MenuField::kTitle, title);
  return line + "\r\n";
}

// The demo in SHELF of a temporary folder that is drive D:.
class SwappedInAgreement : public ::testing::Test {
 protected:
  SwappedInAgreement() : root_(fs::canonical(temp_.path()).string()) {
    setenv("TARNDECK_DRIVES", ("D=" + root_).c_str(), 1);
    const tarn::Outcome made = WriteDemoInstallation(root_ + "/SHELF");
    EXPECT_TRUE(made.ok()) << made.message();
  }
  ~SwappedInAgreement() override { unsetenv("TARNDECK_DRIVES"); }

  std::string at(const std::string& relative) const { return root_ + "/SHELF/" + relative; }
  std::string wolf() const { return at("GAMES/WOLF3D"); }
  // A launch with A01 (every graphics family) cut off during the game.
  void swapInA01() const {
    for (const std::string& name : kGraphics) {
      fs::rename(wolf() + "/" + name + ".wl6", wolf() + "/" + name + ".org");
      fs::rename(wolf() + "/" + name + ".a01", wolf() + "/" + name + ".wl6");
    }
  }
  void addListEntry(const std::string& id) const {
    const std::string list = at("TARNDECK/GRAPHICS.WL6");
    std::ifstream in(list, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    in.close();
    temp_.write("SHELF/TARNDECK/GRAPHICS.WL6", bytes.str() + ListLine(id, "Another patch"));
  }
  std::string recover() const {
    DosDisk disk({{'D', root_}}, root_);
    return RecoverGameFolder(disk, at("TARNDECK"), "D:\\SHELF\\GAMES\\WOLF3D");
  }

  test::TempFolder temp_;
  std::string root_;
};

// The mv commands of check's finding, one a line, as a shell script.
std::string RenamesOf(const std::string& report) {
  std::string script;
  for (std::size_t at = report.find("    mv -n -- "); at != std::string::npos;
       at = report.find("    mv -n -- ", at + 1))
    script += report.substr(at + 4, report.find('\n', at) - at - 4) + "\n";
  return script;
}

TEST_F(SwappedInAgreement, RecoverAndCheckTakeTheSamePatchAsSwappedIn) {
  struct State {
    const char* name;
    std::function<void()> make;
    bool putBack;                          // recover puts the folder back as before the launch
    std::vector<std::string> sentences;    // in recover's report and in check's, both
    std::vector<std::string> recoverSays;  // in recover's report
  };
  const std::vector<State> states = {
      // A01 has no README, A02 (which ACTIVE names) all its files: A01 is
      // the one listed patch none of whose files are left.
      {"one candidate",
       [this] {
         swapInA01();
         fs::remove(wolf() + "/readme.a01");
         temp_.write("SHELF/GAMES/WOLF3D/ACTIVE.WL6", "\"A02\",\"B01\"\r\n");
       },
       true,
       {},
       {"vswap.a02 shows that A02 is not the patch swapped in; A01 is the only graphics patch listed whose files "
        "are not here, so it is the one swapped in"}},
      // A03 is listed but has no files at all: it may as well be the one.
      {"several candidates",
       [this] {
         swapInA01();
         addListEntry("A03");
         temp_.write("SHELF/GAMES/WOLF3D/ACTIVE.WL6", "\"A02\",\"B01\"\r\n");
       },
       false,
       {"if A01 was swapped in, these renames put it back:", "if A03 was swapped in, these renames put it back:",
        "mv -n -- '" + at("GAMES/WOLF3D/vswap.wl6") + "' '" + at("GAMES/WOLF3D/vswap.a01") + "'",
        "mv -n -- '" + at("GAMES/WOLF3D/vswap.wl6") + "' '" + at("GAMES/WOLF3D/vswap.a03") + "'"},
       {"left vswap.wl6, vswap.org as they are: A01 and A03 may each be the graphics patch swapped in"}},
      // Every listed patch still has its files: which one stands under WL6
      // cannot be told.
      {"no candidate",
       [this] {
         swapInA01();
         for (const std::string& name : kGraphics) temp_.write("SHELF/GAMES/WOLF3D/" + name + ".a01", "a copy");
         temp_.write("SHELF/GAMES/WOLF3D/ACTIVE.WL6", "\"A02\",\"B01\"\r\n");
       },
       false,
       {"no graphics patch listed lacks its files here: which one stands under WL6 cannot be told"},
       {}},
  };
  for (const State& state : states) {
    SCOPED_TRACE(state.name);
    fs::remove_all(at(""));
    ASSERT_TRUE(WriteDemoInstallation(root_ + "/SHELF").ok());
    const Files before = FolderFiles(wolf());
    state.make();
    const Files swapped = FolderFiles(wolf());
    Files expected = swapped;
    if (state.putBack) {
      expected = before;
      expected["ACTIVE.WL6"] = swapped.at("ACTIVE.WL6");
      expected.erase("readme.a01");
    }

    const test::CliResult check = test::RunCli({"check", at("TARNDECK")});
    // The files of a patch that may be the one swapped in stand under WL6:
    // check does not send the user to import them again.
    EXPECT_EQ(check.out.find("no file in the game folder carries A01"), std::string::npos) << check.out;
    EXPECT_EQ(check.out.find("no file in the game folder carries A03"), std::string::npos) << check.out;
    if (state.putBack) {
      // Check's renames do what recover does.
      const test::CapturedRun shell = test::RunCaptured({"/bin/sh", "-e", "-c", RenamesOf(check.out)}, root_);
      EXPECT_EQ(shell.status, 0) << shell.err << check.out;
      EXPECT_EQ(FolderFiles(wolf()), expected) << check.out;
      fs::remove_all(at(""));
      ASSERT_TRUE(WriteDemoInstallation(root_ + "/SHELF").ok());
      state.make();
    }

    const std::string report = recover();
    for (const std::string& sentence : state.sentences) {
      EXPECT_NE(report.find(sentence), std::string::npos) << sentence << "\n" << report;
      EXPECT_NE(check.out.find(sentence), std::string::npos) << sentence << "\n" << check.out;
    }
    for (const std::string& sentence : state.recoverSays)
      EXPECT_NE(report.find(sentence), std::string::npos) << sentence << "\n" << report;
    EXPECT_EQ(FolderFiles(wolf()), expected) << report;
  }
}

}  // namespace
}  // namespace td
