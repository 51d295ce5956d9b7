// The releases table: the shipped table holds every line of the facts file
// it is built from, and the reader of a user's table keeps the good lines
// and names each faulty one by its number.
#include "install/releases.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "install/games.h"

namespace td::install {
namespace {

// Splits the facts file without the table's own reader, so that a fault in that reader can't hide
// itself. A file that doesn't open gives no rows, which the caller's check for more than 100 rows
// catches.
std::vector<std::vector<std::string>> FactsRows() {
  std::ifstream file(std::string(TARNDECK_SOURCE_DIR) + "/data/known-data-files.tsv");
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("release\t", 0) == 0) continue;
    std::vector<std::string> fields;
    std::stringstream in(line);
    // getline gives no field after a tab that ends the line, so a row with an empty last column
    // comes out one short and fails the count of seven.
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

std::string Upper(std::string text) {
  // toupper is defined only for EOF and the values of an unsigned char; a negative char passed
  // directly would be undefined behaviour.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The comparison runs both ways: the equal totals catch a file the table has beyond the facts, and
// the loop catches a row that the table lacks or holds with other values.
TEST(ShippedReleases, HoldEveryLineOfTheFactsFileAndParseWithoutFault) {
  const ReleaseTable& table = ShippedReleases();
  EXPECT_EQ(table.problems, std::vector<std::string>{});
  const auto rows = FactsRows();
  ASSERT_GT(rows.size(), 100u);
  std::size_t files = 0;
  for (const Release& release : table.releases) files += release.files.size();
  EXPECT_EQ(files, rows.size());
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 7u);
    const Release* release = table.find(row[0]);
    ASSERT_NE(release, nullptr) << row[0];
    EXPECT_EQ(release->label, row[1]);
    bool found = false;
    for (const ReleaseFile& file : release->files) {
      // The table keeps its file names in upper case whatever the case in the facts file, so the
      // row's name is raised before comparing.
      if (file.name != Upper(row[2])) continue;
      found = true;
      EXPECT_EQ(std::to_string(file.size), row[3]) << row[0] << " " << row[2];
      // A checksum that isn't known is a dash in the facts file and an empty string in the table.
      EXPECT_EQ(file.md5, row[4] == "-" ? "" : row[4]);
      EXPECT_EQ(file.sha1, row[5] == "-" ? "" : row[5]);
      EXPECT_EQ(file.sha256, row[6] == "-" ? "" : row[6]);
    }
    EXPECT_TRUE(found) << row[0] << " " << row[2];
  }
}

// The edition is a game's ID, not the extension of the release's files: mission 2 comes under SOD,
// the game it is played in. Each edition must be known to GameById.
TEST(ShippedReleases, EachHasAnEditionAndATitleForTheMenus) {
  const std::pair<const char*, const char*> editions[] = {
      {"wolf3d-demo", "WL1"},           {"wolf3d-v12", "WL6"},       {"wolf3d-v14-id", "WL6"},
      {"wolf3d-v14-apogee", "WL6"},     {"spear-of-destiny", "SOD"}, {"spear-of-destiny-mission2", "SOD"},
      {"spear-of-destiny-demo", "SDM"}, {"blakestone", "BS6"},       {"planetstrike", "VSI"}};
  for (const auto& [key, edition] : editions) {
    const Release* release = ShippedReleases().find(key);
    ASSERT_NE(release, nullptr) << key;
    EXPECT_EQ(release->edition, edition) << key;
  }
  EXPECT_EQ(ShippedReleases().find("wolf3d-v14-apogee")->title, "Wolfenstein 3-D v1.4 (Apogee)");
  // The program or port build, where it is known.
  EXPECT_EQ(ShippedReleases().find("planetstrike")->program, "bstone --ps");
  EXPECT_EQ(ShippedReleases().find("wolf3d-v14-id")->program, "Wolf4SDL's id/GT/Activision v1.4 build");
  EXPECT_EQ(ShippedReleases().find("wolf3d-v14-alt")->program, "");
  for (const Release& release : ShippedReleases().releases) {
    EXPECT_FALSE(release.title.empty()) << release.key;
    // The heading of a game's list is its title with " graphics" or " levels".
    EXPECT_LE(release.title.size(), 40u) << release.key;
    EXPECT_NE(GameById(release.edition), nullptr) << release.key;
  }
}

TEST(ReleaseTableReader, KeepsGoodLinesAndNamesEachFaultyOne) {
  const std::string md5(32, 'a');
  const std::string text =
      "# a comment\n"
      "release\tlabel\tfile\tsize\tmd5\tsha1\tsha256\n"
      "mine\tMy release\tvswap.wl6\t10\t" +
      md5 +
      "\t-\t-\r\n"
      "mine\tMy release\tVGAHEAD.WL6\t12a\t-\t-\t-\n"
      "mine\tMy release\tvgahead.wl6\t12\t" +
      md5.substr(1) +
      "\t-\t-\n"
      "mine\tMy release\tvgahead.wl6\t12\t-\tnot-hex-at-all-but-forty-characters-long\t-\n"
      "mine\tMy release\treadme.txt\t12\t-\t-\t-\n"
      "mine\tMy release\tvswap.WL6\t10\t-\t-\t-\n"
      "mine\tAnother label\tvgadict.wl6\t12\t-\t-\t-\n"
      "mine\tMy release\tvswap.sod\t12\t-\t-\t-\n"
      "wolf3d-v12\tMine too\tvswap.wl6\t1\t-\t-\t-\n"
      "short\tline\n"
      "mine\tMy release\tmaphead.wl6\t402\t-\t-\t" +
      std::string(64, 'F') + "\n";
  const ReleaseTable table = ParseReleaseTable(text, true, &ShippedReleases());
  EXPECT_EQ(table.problems,
            (std::vector<std::string>{
                "line 4: the size \"12a\" is no number",
                "line 5: the md5 \"" + md5.substr(1) + "\" is neither - nor 32 hex digits",
                "line 6: the sha1 \"not-hex-at-all-but-forty-characters-long\" is neither - nor 40 hex digits",
                "line 7: the file README.TXT carries no game's data extension",
                "line 8: VSWAP.WL6 is in the release mine twice",
                "line 9: the label differs from the release's first line",
                "line 10: VSWAP.SOD is of another game than the release's first file",
                "line 11: the release wolf3d-v12 is in the shipped table already",
                "line 12: 2 columns, not 7",
            }));
  ASSERT_EQ(table.releases.size(), 1u);
  const Release& mine = table.releases.front();
  EXPECT_TRUE(mine.fromUser);
  EXPECT_EQ(mine.edition, "WL6");
  EXPECT_EQ(mine.title, "My release");
  ASSERT_EQ(mine.files.size(), 2u);
  EXPECT_EQ(mine.files[0].name, "VSWAP.WL6");
  EXPECT_EQ(mine.files[0].md5, md5);
  // Checksums are kept in lower case, so the 64 capital F of the text come back as small ones.
  EXPECT_EQ(mine.files[1].sha256, std::string(64, 'f'));
  EXPECT_EQ(mine.files[1].size, 402u);
}

// An .sd2 file belongs to SOD and is named VSWAP.SOD once in place. The .wl1 extension serves two
// editions: the v1.0 release with its MAPTEMP file is WL0, the later one WL1.
TEST(ReleaseTableReader, TellsTheEditionByTheFilesExtension) {
  const ReleaseTable table = ParseReleaseTable(
      "cd-mission\tA mission of a CD pack\tvswap.sd2\t1\t-\t-\t-\n"
      "old-shareware\tShareware v1.0\tmaphead.wl1\t1\t-\t-\t-\n"
      "old-shareware\tShareware v1.0\tmaptemp.wl1\t1\t-\t-\t-\n"
      "new-shareware\tShareware v1.4 found later, with a label far too long for a menu "
      "heading\tvswap.wl1\t1\t-\t-\t-\n",
      true);
  ASSERT_EQ(table.releases.size(), 3u);
  EXPECT_EQ(table.releases[0].edition, "SOD");
  EXPECT_EQ(InPlaceName(table.releases[0].files[0]), "VSWAP.SOD");
  EXPECT_EQ(table.releases[1].edition, "WL0");
  EXPECT_EQ(table.releases[2].edition, "WL1");
  // A label too long for a menu heading isn't cut; a title made for the edition takes its place.
  EXPECT_EQ(table.releases[2].title, "Wolfenstein 3-D (shareware v1.4)");
}

// The GAMEMAPS checksum is in capitals to show that the case of the hex digits doesn't matter.
// VGAHEAD.SOD is no mission file, and its presence doesn't prevent the match.
TEST(MissionWithChecksums, TellsTheMissionInPlaceByItsFilesMd5) {
  const ReleaseTable& shipped = ShippedReleases();
  const std::map<std::string, std::string> mission2 = {{"VSWAP.SOD", "25d92ac0ba012a1e9335c747eb4ab177"},
                                                       {"GAMEMAPS.SOD", "FA5752C5B1E25EE5C4A9EC0E9D4013A9"},
                                                       {"MAPHEAD.SOD", "d55508cd58e2e61076ac81b98aeb9269"},
                                                       {"VGAHEAD.SOD", "fb75007a1167bba05c4acadf90bc30d8"}};
  const Release* found = MissionWithChecksums(shipped, mission2);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->key, "spear-of-destiny-mission2");
  // One file of another mission, or one that is absent, is enough for no mission to be told; the
  // remaining matches don't outvote it.
  std::map<std::string, std::string> mixed = mission2;
  mixed["MAPHEAD.SOD"] = "a8b24dd3d3271e0b7fc6f2f995915f27";  // mission 3's
  EXPECT_EQ(MissionWithChecksums(shipped, mixed), nullptr);
  mixed.erase("MAPHEAD.SOD");
  EXPECT_EQ(MissionWithChecksums(shipped, mixed), nullptr);
}

}  // namespace
}  // namespace td::install
