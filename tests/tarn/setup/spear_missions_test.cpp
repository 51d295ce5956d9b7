// Spear of Destiny's missions as the stores lay them out: a Steam folder
// (the mission in place as *.SOD, the others beside it as *.SD1 ...) gets
// an entry of each whole mission in both lists from add-game, with 000
// named for the mission in place; tarn check finds nothing in it; tarn
// remove keeps a mission; GOG's older M1/M2/M3 layout is one game from M1,
// and the import lines scan prints bring M2 and M3 in as SD2 and SD3.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>

#include "install/menu_file_text.h"
#include "install/releases.h"
#include "platform/digest/file_digest.h"
#include "platform/text/text.h"
#include "tarn/run_cli.h"
#include "tarn/setup/add_game_command.h"
#include "tarn/setup/init_command.h"
#include "tarn/setup/setup_fixture.h"
#include "tarn/setup/spear_folders.h"

namespace td::setup {
namespace {

namespace fs = std::filesystem;
using test::RunCli;
using test::TempFolder;

std::string Records(const std::vector<std::string>& texts) {
  std::string bytes;
  for (const std::string& text : texts) bytes += install::MenuRecord(text) + "\r\n";
  return bytes;
}

// The words of a line as a POSIX shell splits it, for the quoting scan uses
// ('...', with '\'' for a quote).
std::vector<std::string> ShellWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '\'')
        quoted = false;
      else
        word += c;
    } else if (c == '\'') {
      quoted = inWord = true;
    } else if (c == '\\' && i + 1 < line.size()) {
      word += line[++i];
      inWord = true;
    } else if (c == ' ') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

class SpearMissionsTest : public ::testing::Test {
 protected:
  SpearMissionsTest() : root_(fs::canonical(temp_.path()).string()) {
    std::ostringstream out, err;
    EXPECT_EQ(InitInstallation({program(), "", "tarn add-game", {}}, out, err), 0) << err.str();
    setenv("TARNDECK_DRIVES", ("C=" + root_).c_str(), 1);
  }
  ~SpearMissionsTest() override { unsetenv("TARNDECK_DRIVES"); }

  std::string program() const { return root_ + "/TD"; }
  // Spear's files in `folder`, with its program.
  void spear(const std::string& folder, const std::string& mission = "in place") const {
    test::WriteGameFiles(temp_, folder, "SOD");
    for (const char* part : {"VSWAP", "MAPHEAD", "GAMEMAPS"})
      temp_.write(folder + "/" + part + ".SOD", std::string(part) + " of the mission " + mission + "\r\n");
    temp_.write(folder + "/SPEAR.EXE", "MZ");
  }
  // A mission's three files beside the one in place, `without` left out.
  void mission(const std::string& folder, const std::string& id, const std::string& without = "") const {
    for (const char* part : {"VSWAP", "MAPHEAD", "GAMEMAPS"})
      if (part != without) temp_.write(folder + "/" + part + "." + id, std::string(part) + " of " + id + "\r\n");
  }
  test::CliResult cli(std::vector<std::string> words) const {
    words.insert(words.end(), {"--program", program()});
    return RunCli(words);
  }

  TempFolder temp_;
  std::string root_;
};

TEST_F(SpearMissionsTest, ASteamFolderGetsItsMissionsInBothLists) {
  const std::string base = "steam/Spear of Destiny/base";
  spear(base);
  mission(base, "SD1");
  mission(base, "sd2");              // any case
  mission(base, "SD3", "GAMEMAPS");  // not whole: no entry
  const std::map<std::string, std::string> store = test::TreeSnapshot(root_ + "/steam");
  const test::CliResult added = cli({"add-game", root_ + "/" + base});
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_NE(added.out.find("wrote GRAPHICS.SOD: 000 \"Mission in place\", SD1 \"Mission 1\", SD2 \"Mission 2: Return "
                           "to Danger\"\n"),
            std::string::npos)
      << added.out;
  const std::string entries = Records({"000 Mission in place", "SD1 Mission 1", "SD2 Mission 2: Return to Danger"});
  EXPECT_EQ(temp_.read("TD/GRAPHICS.SOD"), entries);
  EXPECT_EQ(temp_.read("TD/LEVELS.SOD"), entries);
  EXPECT_EQ(temp_.read(base + "/ACTIVE.SOD"), "\"000\",\"000\"\r\n");
  // Nothing else is written in the store's folder.
  std::map<std::string, std::string> after = test::TreeSnapshot(root_ + "/steam");
  after.erase("/Spear of Destiny/base/ACTIVE.SOD");
  EXPECT_EQ(after, store);

  // The missions are the game's own files: no document is missing.
  const test::CliResult checked = RunCli({"check", program()});
  EXPECT_EQ(checked.status, 0) << checked.out;
  EXPECT_EQ(checked.out, "tarn check: no findings in " + program() + " (1 game, 0 add-ons)\n");
}

TEST_F(SpearMissionsTest, ASpearFolderWithoutMissionsKeepsTheOriginalEntries) {
  spear("games/spear");
  mission("games/spear", "SD2", "VSWAP");
  ASSERT_EQ(cli({"add-game", root_ + "/games/spear"}).status, 0);
  EXPECT_EQ(temp_.read("TD/GRAPHICS.SOD"), Records({"000 Original graphics"}));
  EXPECT_EQ(temp_.read("TD/LEVELS.SOD"), Records({"000 Original levels"}));
}

TEST_F(SpearMissionsTest, RemoveKeepsAMissionEntry) {
  const std::string base = "steam/base";
  spear(base);
  mission(base, "SD2");
  ASSERT_EQ(cli({"add-game", root_ + "/" + base}).status, 0);
  const std::map<std::string, std::string> before = test::TreeSnapshot(root_);
  for (const char* id : {"SD2", "sd2"}) {
    const test::CliResult removed = cli({"remove", "SOD", id});
    EXPECT_EQ(removed.status, 1);
    EXPECT_EQ(removed.err, "tarn remove: cannot remove " + std::string(id) +
                               " of SOD: SD2 is a mission of Spear of Destiny: its files are the game's own; it stays\n"
                               "Nothing was changed.\n");
    EXPECT_EQ(test::TreeSnapshot(root_), before);
  }
}

TEST_F(SpearMissionsTest, GogsOlderLayoutIsOneGameWithImportLinesForItsMissions) {
  const std::string shelf = root_ + "/gog/Spear of Destiny";
  spear("gog/Spear of Destiny/M1", "1");
  spear("gog/Spear of Destiny/M2", "2");
  spear("gog/Spear of Destiny/m3", "3");
  const std::string program = " --program '" + this->program() + "'";
  const std::string expected =
      shelf + "/M1: SOD Spear of Destiny, new\n  SOD release: unknown release\n  tarn add-game" + program + " '" +
      shelf + "/M1'\n" + shelf +
      "/M2: Spear of Destiny Mission 2: Return to Danger, a mission of the game in M1\n"
      "  tarn import" +
      program + " SOD '" + shelf + "/M2' --id SD2 --title 'Mission 2: Return to Danger'\n" + shelf +
      "/m3: Spear of Destiny Mission 3: Ultimate Challenge, a mission of the game in M1\n"
      "  tarn import" +
      program + " SOD '" + shelf + "/m3' --id SD3 --title 'Mission 3: Ultimate Challenge'\n" +
      "tarn scan: 1 game folder, 1 new\n";
  const test::CliResult scanned = cli({"scan", root_ + "/gog"});
  EXPECT_EQ(scanned.status, 0) << scanned.err;
  EXPECT_EQ(scanned.out, expected);

  const test::CliResult added = cli({"scan", "--add", root_ + "/gog"});
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(temp_.read("TD/GRAPHICS.SOD"), Records({"000 Mission in place"}));
  std::istringstream lines(added.out);
  int imports = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  tarn import", 0) != 0) continue;
    std::vector<std::string> words = ShellWords(line);
    words.erase(words.begin());  // tarn
    const test::CliResult imported = RunCli(words);
    EXPECT_EQ(imported.status, 0) << line << "\n" << imported.err;
    ++imports;
  }
  EXPECT_EQ(imports, 2);
  const std::string entries =
      Records({"000 Mission in place", "SD2 Mission 2: Return to Danger", "SD3 Mission 3: Ultimate Challenge"});
  EXPECT_EQ(temp_.read("TD/GRAPHICS.SOD"), entries);
  EXPECT_EQ(temp_.read("TD/LEVELS.SOD"), entries);
  EXPECT_EQ(temp_.read("gog/Spear of Destiny/M1/VSWAP.SD2"), "VSWAP of the mission 2\r\n");
  EXPECT_EQ(temp_.read("gog/Spear of Destiny/M1/GAMEMAPS.SD3"), "GAMEMAPS of the mission 3\r\n");
  EXPECT_EQ(temp_.read("gog/Spear of Destiny/M1/VSWAP.SOD"), "VSWAP of the mission 1\r\n");
  // Scanned again: the missions are in, and no import line is left to run.
  const test::CliResult again = cli({"scan", root_ + "/gog"});
  EXPECT_EQ(again.out,
            shelf + "/M1: SOD Spear of Destiny, listed\n  SOD release: unknown release\n" + shelf +
                "/M2: Spear of Destiny Mission 2: Return to Danger, a mission of the game in M1, imported as "
                "SD2\n" +
                shelf +
                "/m3: Spear of Destiny Mission 3: Ultimate Challenge, a mission of the game in M1, imported "
                "as SD3\n"
                "tarn scan: 1 game folder, 0 new\n");
}

// Folders named M1 to M3 that do not all hold Spear are no GOG layout.
TEST_F(SpearMissionsTest, MissionFoldersNeedSpearBesideThem) {
  test::WriteGameFiles(temp_, "shelf/M1", "WL6");
  spear("shelf/M2", "2");
  spear("other/M1", "1");
  test::WriteGameFiles(temp_, "other/M3", "WL1");
  EXPECT_FALSE(GogMissionOf(root_ + "/shelf/M2"));
  EXPECT_FALSE(IsGogFirstMission(root_ + "/other/M1"));
  EXPECT_FALSE(GogMissionOf(root_ + "/other/M3"));
  spear("other/M2", "2");
  EXPECT_TRUE(IsGogFirstMission(root_ + "/other/M1"));
  ASSERT_TRUE(GogMissionOf(root_ + "/other/M2"));
  EXPECT_EQ(GogMissionOf(root_ + "/other/M2")->mission->id, "SD2");
}

// The mission in place told by its files' sizes and checksums, here against
// a releases table of small fixture files.
TEST_F(SpearMissionsTest, TheMissionInPlaceIsToldByItsChecksums) {
  const std::string vswap = "vswap of mission two\r\n", maphead = "maphead of mission two\r\n",
                    gamemaps = "gamemaps of mission two\r\n";
  // Mission 1 differs from 2 in its VSWAP's checksum alone, at the same size.
  const install::ReleaseTable table = install::ParseReleaseTable(
      "spear-of-destiny-mission1\tMission 1\tvswap.sd1\t22\t00000000000000000000000000000000\t-\t-\n"
      "spear-of-destiny-mission1\tMission 1\tmaphead.sd1\t24\t543cb2d86be95f15296ceb2ce87cee46\t-\t-\n"
      "spear-of-destiny-mission1\tMission 1\tgamemaps.sd1\t25\tb90e5f9c8f640b152e5a7e749c8c6781\t-\t-\n"
      "spear-of-destiny-mission2\tMission 2\tvswap.sd2\t22\tc38d515608dae3c92764effe044cdba1\t-\t-\n"
      "spear-of-destiny-mission2\tMission 2\tmaphead.sd2\t24\t543cb2d86be95f15296ceb2ce87cee46\t-\t-\n"
      "spear-of-destiny-mission2\tMission 2\tgamemaps.sd2\t25\tb90e5f9c8f640b152e5a7e749c8c6781\t-\t-\n",
      false);
  ASSERT_EQ(table.problems, std::vector<std::string>{});
  const struct {
    std::string name, vswap, maphead, gamemaps;
    const char* found;
  } cases[] = {
      {"the files", vswap, maphead, gamemaps, "SD2"},
      {"lower-case names", vswap, maphead, gamemaps, "SD2"},
      {"a truncated file", vswap, maphead, gamemaps.substr(0, 24), nullptr},
      {"a changed byte", "Vswap of mission two\r\n", maphead, gamemaps, nullptr},
      {"a file missing", vswap, "", gamemaps, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = "spear " + c.name;
    const bool lower = c.name == "lower-case names";
    const std::pair<std::string, std::string> files[] = {
        {"VSWAP", c.vswap}, {"MAPHEAD", c.maphead}, {"GAMEMAPS", c.gamemaps}};
    temp_.makeFolder(folder);
    for (const auto& [part, bytes] : files) {
      if (bytes.empty()) continue;
      temp_.write(folder + "/" + (lower ? text::LowerCased(part) + ".sod" : part + ".SOD"), bytes);
    }
    const install::SpearMission* found = MissionIn(root_ + "/" + folder, "SOD", table);
    EXPECT_EQ(found == nullptr ? "none" : std::string(found->id), c.found == nullptr ? "none" : c.found);
  }
  // The fixture's checksums are those of its bytes.
  EXPECT_EQ(digest::OfBytes(vswap, digest::Kind::kMd5), table.find("spear-of-destiny-mission2")->files[0].md5);
  EXPECT_EQ(digest::OfBytes(maphead, digest::Kind::kMd5), table.find("spear-of-destiny-mission2")->files[1].md5);
  EXPECT_EQ(digest::OfBytes(gamemaps, digest::Kind::kMd5), table.find("spear-of-destiny-mission2")->files[2].md5);
}

}  // namespace
}  // namespace td::setup
