// A folder's release told by its files, over the fixture releases of
// tests/fixtures/releases (a user's table of small files): two releases
// whose files differ only in bytes told apart by checksum, an unknown
// release with its nearest and the files that differ, Spear's shared files
// with the mission in place, and the record of a folder compared later.
#include "tarn/common/release_identification.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"
#include "tarn/common/graphics_match.h"
#include "tarn/common/release_tables.h"

namespace td::releases {
namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(TARNDECK_FIXTURES) + "/releases";

// GoogleTest makes a new fixture object for each TEST_F, so every test has its own temporary
// folder and its own reading of the table, and what one test writes or removes can't reach the
// next.
class ReleaseIdentification : public ::testing::Test {
 protected:
  ReleaseIdentification() : known_(ReadKnownReleases(kFixtures + "/releases.tsv")) {}

  // A game folder made of fixture folders copied in order, later ones over
  // earlier ones.
  std::string folder(const std::vector<std::string>& sources) const {
    // Nothing here empties the folder: a second call in the same test copies over what the first
    // one left.
    const std::string at = temp_.at("game");
    fs::create_directories(at);
    // The iterator doesn't go down into subfolders, so "spear" brings only the files directly in
    // it, and a mission's files come only when its own folder is listed too. Within one source the
    // order is unspecified, which does no harm as its names differ.
    for (const std::string& source : sources)
      for (const fs::directory_entry& entry : fs::directory_iterator(kFixtures + "/" + source))
        if (entry.is_regular_file())
          fs::copy_file(entry.path(), at + "/" + entry.path().filename().string(),
                        fs::copy_options::overwrite_existing);
    return at;
  }

  Identity identify(const std::string& at, const std::string& edition) const {
    // The contents are built anew on each call, so a test can change the folder and identify it
    // again.
    FolderContents contents(at);
    return Identify(contents, known_.table, edition);
  }

  test::TempFolder temp_;
  KnownReleases known_;
};

TEST_F(ReleaseIdentification, TheFixtureTableReadsWhole) {
  EXPECT_TRUE(known_.userTableFound);
  EXPECT_EQ(known_.userProblems, std::vector<std::string>{});
  // ASSERT, not EXPECT, as the next line follows the pointer.
  ASSERT_NE(known_.table.find("fixture-wolf-b"), nullptr);
  EXPECT_TRUE(known_.table.find("fixture-wolf-b")->fromUser);
  EXPECT_NE(known_.table.find("wolf3d-v14-apogee"), nullptr) << "the shipped releases come first";
}

TEST_F(ReleaseIdentification, ReleasesOfTheSameSizesAreToldApartByChecksum) {
  // The second case lays wolf-b over wolf-a: files of the same name are replaced, and any that
  // wolf-b lacks stay from wolf-a.
  const struct {
    std::vector<std::string> sources;
    const char* key;
  } cases[] = {{{"wolf-a"}, "fixture-wolf-a"}, {{"wolf-a", "wolf-b"}, "fixture-wolf-b"}};
  for (const auto& c : cases) {
    // Clears what the case before left, as folder() only adds and overwrites. In the first case
    // there is no folder yet, which remove_all accepts.
    fs::remove_all(temp_.at("game"));
    const Identity identity = identify(folder(c.sources), "WL6");
    ASSERT_TRUE(identity.release) << c.key << ": " << IdentityText(identity);
    EXPECT_EQ(identity.release->key(), c.key);
  }
}

TEST(ReleaseIdentificationChoice, OfTwoWholeReleasesTheLargerIsTheFolders) {
  test::TempFolder temp;
  temp.write("game/VSWAP.WL6", "walls");
  temp.write("game/VGAHEAD.WL6", "head");
  // The sizes are the lengths of the texts written above: "walls" is 5 bytes, "head" 4. All three
  // releases are thus whole in the folder, and "both" stands between the two smaller ones, so
  // neither the first nor the last match would give the right answer. The table's names are in
  // lower case and the folder's in capitals, so the match must ignore case.
  temp.write("releases.tsv",
             "vswap-only\tOne file\tvswap.wl6\t5\t-\t-\t-\n"
             "both\tTwo files\tvswap.wl6\t5\t-\t-\t-\nboth\tTwo files\tvgahead.wl6\t4\t-\t-\t-\n"
             "later\tOne file too\tvgahead.wl6\t4\t-\t-\t-\n");
  const KnownReleases known = ReadKnownReleases(temp.at("releases.tsv"));
  FolderContents folder(temp.at("game"));
  const Identity identity = Identify(folder, known.table, "WL6");
  ASSERT_TRUE(identity.release);
  EXPECT_EQ(identity.release->key(), "both");
  EXPECT_FALSE(identity.nearest);
}

TEST_F(ReleaseIdentification, AnUnknownReleaseNamesItsNearestAndWhatDiffers) {
  const std::string at = folder({"wolf-a"});
  // Same size, other bytes; and one file cut short.
  std::string vswap = temp_.read("game/VSWAP.WL6");
  // The length stays the same, so only the checksum can tell this file from the release's.
  vswap[0] = 'X';
  temp_.write("game/VSWAP.WL6", vswap);
  fs::resize_file(at + "/VGADICT.WL6", 10);
  fs::remove(at + "/AUDIOT.WL6");
  const Identity identity = identify(at, "WL6");
  EXPECT_FALSE(identity.release);
  ASSERT_TRUE(identity.nearest);
  EXPECT_EQ(identity.nearest->key(), "fixture-wolf-a");
  // Eight data files less the three spoiled above: VSWAP changed, VGADICT cut short, AUDIOT
  // removed.
  EXPECT_EQ(identity.nearestMatching, 5);
  EXPECT_EQ(IdentityText(identity),
            "unknown release (nearest: Fixture Wolfenstein A; AUDIOT.WL6 is missing, VGADICT.WL6 is 10 bytes, not 60, "
            "VSWAP.WL6 differs (its md5))");
}

TEST(ReleaseIdentificationText, NamesAtMostTwelveDifferences) {
  test::TempFolder temp;
  std::string text;
  // Twenty parts that the folder lacks. VSWAP.WL6, added to the table below, is the one file that
  // matches; without it the release would share nothing with the folder and not be named as
  // nearest.
  for (int file = 0; file < 20; ++file) text += "many\tMany files\tpart" + std::to_string(file) + ".wl6\t1\t-\t-\t-\n";
  temp.write("releases.tsv", text + "many\tMany files\tvswap.wl6\t5\t-\t-\t-\n");
  temp.write("game/VSWAP.WL6", "walls");
  const KnownReleases known = ReadKnownReleases(temp.at("releases.tsv"));
  FolderContents folder(temp.at("game"));
  const std::string said = IdentityText(Identify(folder, known.table, "WL6"));
  EXPECT_EQ(said.substr(0, 50), "unknown release (nearest: Many files; PART0.WL6 is");
  // Twenty files differ and twelve are named, PART0 to PART11, which leaves 8 more. They come in
  // the table's order: sorted as text, PART12 would follow PART11 after PART1 and be among the
  // twelve.
  EXPECT_NE(said.find("PART11.WL6 is missing and 8 more)"), std::string::npos) << said;
  EXPECT_EQ(said.find("PART12.WL6"), std::string::npos) << said;
}

TEST_F(ReleaseIdentification, AFolderSharingNoFileWithAReleaseIsNearNone) {
  // VSWAP.WL6 is a name the fixture releases use, but a name alone doesn't count as a shared file;
  // its contents have to match.
  temp_.write("game/VSWAP.WL6", "nothing of any release");
  const Identity identity = identify(temp_.at("game"), "WL6");
  EXPECT_FALSE(identity.release);
  EXPECT_EQ(IdentityText(identity), "unknown release");
}

// Steam's state: mission 3 in place as .SOD, the others beside it.
TEST_F(ReleaseIdentification, SpearIsItsSharedFilesWithTheMissionInPlace) {
  const std::string at = folder({"spear", "spear/mission1", "spear/mission2"});
  // copy_file without options fails if the target exists, so the shared files must not include
  // these three as .SOD.
  for (const char* part : {"VSWAP", "GAMEMAPS", "MAPHEAD"})
    fs::copy_file(kFixtures + "/spear/mission3/" + part + ".SD3", at + "/" + part + ".SOD");
  const Identity identity = identify(at, "SOD");
  ASSERT_TRUE(identity.release) << IdentityText(identity);
  EXPECT_EQ(identity.release->key(), "fixture-spear+fixture-spear-mission3");
  EXPECT_EQ(identity.release->label(), "Fixture Spear mission 3");
  // The empty last argument names no program, so the count is of data files alone.
  const std::vector<std::string> own = OwnFileNames(FolderContents(at), known_.table, "SOD", "");
  EXPECT_EQ(own.size(), 14u) << "five shared, three in place, six of the missions beside them";
}

TEST_F(ReleaseIdentification, TheRecordTellsEachFileChangedSince) {
  const std::string at = folder({"wolf-a"});
  temp_.write("game/WOLF3D.EXE", "MZ program");
  temp_.write("game/CONFIG.WL6", "settings the game writes");
  FolderContents contents(at);
  const Identity identity = Identify(contents, known_.table, "WL6");
  const install::ReleaseRecord record =
      RecordOf(identity, contents, OwnFileNames(contents, known_.table, "WL6", "WOLF3D.EXE"));
  EXPECT_EQ(record.key, "fixture-wolf-a");
  ASSERT_EQ(record.files.size(), 9u) << "the eight data files and the program, not CONFIG.WL6";
  // The record goes through its text form and back, and the comparisons below use what was parsed,
  // so a field lost in writing or reading would show there.
  const std::optional<install::ReleaseRecord> read = install::ParseReleaseRecord(install::ReleaseRecordText(record));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->label, "Fixture Wolfenstein A");
  ASSERT_EQ(read->files.size(), 9u);
  // Index 7 rests on the files being in name order: VSWAP.WL6 is the last of the eight data files,
  // with WOLF3D.EXE after it at 8.
  EXPECT_EQ(read->files[7].name, "VSWAP.WL6");
  EXPECT_EQ(read->files[7].checksum, "b0fa4ba8c6a9b86c43cc66559716206a");
  {
    FolderContents unchanged(at);
    EXPECT_EQ(ChangesSince(*read, unchanged), std::vector<std::string>{});
  }
  // CONFIG.WL6 is not in the record, so this change must add no line to the list expected below.
  temp_.write("game/CONFIG.WL6", "other settings");
  std::string vswap = temp_.read("game/VSWAP.WL6");
  // Same size again, so this one is found by its md5, while GAMEMAPS.WL6 is told by its size and
  // the program by its absence.
  vswap[3] = '!';
  temp_.write("game/VSWAP.WL6", vswap);
  fs::resize_file(at + "/GAMEMAPS.WL6", 0);
  fs::remove(at + "/WOLF3D.EXE");
  FolderContents changed(at);
  EXPECT_EQ(ChangesSince(*read, changed),
            (std::vector<std::string>{"GAMEMAPS.WL6 is 0 bytes, 61 when the game was added",
                                      "VSWAP.WL6 has changed since the game was added (its md5 differs)",
                                      "WOLF3D.EXE is missing"}));
}

TEST_F(ReleaseIdentification, AGraphicsPatchOfAnotherReleasesVgaheadIsNamed) {
  // The patch's size comes first, then the game's own. Equal sizes give an empty answer, meaning
  // no mismatch.
  EXPECT_EQ(VgaheadMismatch(60, 60, "WL6", known_.table), "");
  EXPECT_EQ(VgaheadMismatch(65, 60, "WL6", known_.table),
            "its VGAHEAD is 65 bytes and the game's own 60, so its pictures will not match this game's program; it "
            "seems made for Fixture Wolfenstein B");
  // 61 is no release's size but 60 is, so the mismatch is still reported, only without a release
  // to name.
  EXPECT_EQ(VgaheadMismatch(61, 60, "WL6", known_.table),
            "its VGAHEAD is 61 bytes and the game's own 60, so its pictures will not match this game's program; no "
            "known release has a VGAHEAD of that size");
  EXPECT_EQ(VgaheadMismatch(486, 450, "WL6", known_.table),
            "its VGAHEAD is 486 bytes and the game's own 450, so its pictures will not match this game's program; it "
            "seems made for Wolfenstein 3-D v1.4 (Apogee)");
  EXPECT_EQ(VgaheadMismatch(61, 62, "WL6", known_.table), "") << "neither size is a release's";
}

TEST(KnownReleases, AFaultyUserTableIsNamedAndItsGoodLinesKept) {
  test::TempFolder temp;
  temp.write("releases.tsv", "mine\tMine\tvswap.wl6\t3\t-\t-\t-\nmine\tMine\tvgahead.wl6\tlots\t-\t-\t-\n");
  const KnownReleases known = ReadKnownReleases(temp.at("releases.tsv"));
  EXPECT_EQ(known.userProblems, std::vector<std::string>{"line 2: the size \"lots\" is no number"});
  ASSERT_NE(known.table.find("mine"), nullptr);
  // The release keeps the file of its good first line; the faulty second line costs only its own
  // file.
  EXPECT_EQ(known.table.find("mine")->files.size(), 1u);
  // A missing table is no error: the shipped releases are then all there is.
  const KnownReleases none = ReadKnownReleases(temp.at("no such table"));
  EXPECT_FALSE(none.userTableFound);
  EXPECT_EQ(none.table.releases.size(), install::ShippedReleases().releases.size());
}

}  // namespace
}  // namespace td::releases
