// A Spear of Destiny folder in Steam's mission state, played with mission 2
// through the real tarn: tarn init and add-game, the game's graphics list
// in a pseudo-terminal, mission 2 chosen there (and so in the levels list
// too), the game started. A stand-in game notes the files it finds under
// the names it reads; afterwards the folder holds exactly the store's files
// again, with the ACTIVE file the choice wrote.
#include <sys/stat.h>

#include <filesystem>

#include "e2e/folder_snapshot.h"
#include "e2e/pty_keys.h"
#include "e2e/pty_terminal.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

const std::string kBase = "steam/steamapps/common/Spear of Destiny/base";
const std::string kWaiting = "Press Enter to quit the game.";

class SpearMissionsE2e : public ::testing::Test {
 protected:
  SpearMissionsE2e() : root_(fs::canonical(folder_.path()).string()) {}

  std::unique_ptr<PtyTerminal> tarn(const std::vector<std::string>& arguments) const {
    PtyOptions options;
    options.argv = {BuiltProgram("tarn")};
    options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
    options.workingDirectory = root_;
    options.unset = {"NO_COLOR",       "TARNDECK_DRIVES",     "TARNDECK_HOME", "TARNDECK_PROGRAM",
                     "TARNDECK_SHELL", "TARNDECK_PARENT_PID", "XDG_DATA_HOME", "TARNDECK_DOS_RUNNER"};
    options.environment = {{"HOME", root_ + "/home"}};
    return std::make_unique<PtyTerminal>(options);
  }
  std::string program() const { return root_ + "/td"; }

  // Steam's state: mission 3 in place as *.SOD, missions 1 and 2 beside it.
  void steamFolder() const {
    for (const char* part : {"VGAHEAD", "VGAGRAPH", "VGADICT", "AUDIOHED", "AUDIOT"})
      folder_.write(kBase + "/" + part + ".SOD", std::string(part) + " shared\r\n");
    for (const char* part : {"VSWAP", "MAPHEAD", "GAMEMAPS"}) {
      folder_.write(kBase + "/" + part + ".SOD", std::string(part) + " of mission 3\r\n");
      for (const char* mission : {"1", "2"})
        folder_.write(kBase + "/" + part + ".SD" + mission, std::string(part) + " of mission " + mission + "\r\n");
    }
    // The stand-in notes the first line of each file it would read, then
    // waits for Enter as a game does.
    folder_.write(kBase + "/spear",
                  "#!/bin/sh\n"
                  "for file in *.SOD; do printf '%s %s\\n' \"$file\" \"$(head -n 1 \"$file\" | tr -d '\\r')\"; done "
                  "> \"$HOME/seen.txt\"\n"
                  "cat \"$HOME/seen.txt\"\n"
                  "echo '" +
                      kWaiting +
                      "'\n"
                      "read reply || true\n");
    chmod(folder_.at(kBase + "/spear").c_str(), 0755);
  }

  TempFolder folder_;
  std::string root_;
};

::testing::AssertionResult Heading(PtyTerminal& term, const std::string& heading) {
  return term.waitForRow(
      1, [&](const std::string& row) { return row.find(heading) != std::string::npos; }, "the heading " + heading);
}

TEST_F(SpearMissionsE2e, MissionTwoIsPlayedAndTheFolderIsPutBackExactly) {
  steamFolder();
  folder_.makeFolder("home");
  auto init = tarn({"init", program()});
  ASSERT_EQ(init->waitForExit(), std::optional<int>(0)) << init->dump();
  auto add = tarn({"add-game", root_ + "/" + kBase, "--command", "spear", "--program", program()});
  ASSERT_EQ(add->waitForExit(), std::optional<int>(0)) << add->dump();
  const Snapshot store = TakeSnapshot(root_ + "/" + kBase);

  auto term = tarn({program()});
  ASSERT_TRUE(term->waitForRow(
      5, [](const std::string& row) { return row.find("Spear of Destiny") != std::string::npos; }, "the main menu"))
      << term->dump();
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term->waitForText("Mission in place")) << term->dump();
  ASSERT_TRUE(MoveToEntry(*term, "Graphics"));
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(Heading(*term, "Spear of Destiny graphics")) << term->dump();
  EXPECT_TRUE(term->screenHolds("Mission 1"));
  ASSERT_TRUE(term->screenHolds("Mission 2: Return to Danger")) << term->dump();
  ASSERT_TRUE(MoveToEntry(*term, "Mission 2: Return to Danger"));
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term->waitFor([&] { return folder_.read(kBase + "/ACTIVE.SOD") == "\"SD2\",\"SD2\"\r\n"; },
                            "mission 2 chosen in both lists"))
      << folder_.read(kBase + "/ACTIVE.SOD");
  ASSERT_TRUE(Heading(*term, "Spear of Destiny")) << term->dump();
  ASSERT_TRUE(term->waitForText("Levels :")) << term->dump();
  const Snapshot before = TakeSnapshot(root_ + "/" + kBase);

  ASSERT_TRUE(MoveToEntry(*term, "Play the game"));
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term->waitForText(kWaiting)) << term->dump();
  // The game reads mission 2 under the names of the mission in place, with
  // the files the missions share.
  const std::string seen = folder_.read("home/seen.txt");
  for (const char* line : {"VSWAP.SOD VSWAP of mission 2", "MAPHEAD.SOD MAPHEAD of mission 2",
                           "GAMEMAPS.SOD GAMEMAPS of mission 2", "VGAHEAD.SOD VGAHEAD shared"})
    EXPECT_NE(seen.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << seen;
  EXPECT_EQ(seen.find("mission 3"), std::string::npos) << seen;
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(Heading(*term, "Spear of Destiny")) << term->dump();
  ASSERT_TRUE(term->waitForText("Play the game")) << term->dump();

  Snapshot after = TakeSnapshot(root_ + "/" + kBase);
  EXPECT_EQ(after, before);
  // The store's files, each with its bytes; only ACTIVE.SOD has changed.
  after.erase("ACTIVE.SOD");
  Snapshot stored = store;
  stored.erase("ACTIVE.SOD");
  EXPECT_EQ(after, stored);
  term->sendKeys(pty_key::kEsc);
  term->settle();
  term->sendKeys(pty_key::kEsc);
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
}

}  // namespace
}  // namespace td::test
