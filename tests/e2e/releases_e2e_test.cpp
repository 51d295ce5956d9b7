// Releases with the real tarn and tarn-import, over the fixture releases of
// tests/fixtures/releases put in a temporary HOME as the user's own
// releases.tsv: add-game titles the game with its release and records it,
// scan names each folder's release, check finds a file changed since and a
// faulty table line, and import and check warn of a graphics patch made for
// another release. Files are hashed only where their sizes match a release's.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "e2e/pty_terminal.h"
#include "support/syscall_faults.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

// These tests put game folders together from fixture files, run the real program on them and look
// for exact phrases in its output and in the RELEASE.WL6 record of the program folder. The
// fixture's constructor installs the release table and runs init, so a test starts with an
// installation that lists no game. Since each command is a new process, a test can replace or
// delete the table, or alter a game file, between two commands and see the next one react. The
// last test also runs the program under strace and counts file opens from its log.
const std::string kFixtures = std::string(TARNDECK_SOURCE_DIR) + "/tests/fixtures/releases";

// Where a searched part ends in a newline, the printed line has to end there as well.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ReleasesE2e : public ::testing::Test {
 protected:
  ReleasesE2e() : root_(fs::canonical(temp_.path()).string()) {
    temp_.makeFolder("home");
    // This is the place XDG_DATA_HOME in environment() points to, with tarndeck/releases.tsv below
    // it; the two must change together.
    temp_.write("home/data/tarndeck/releases.tsv", fixture("releases.tsv"));
    // The port the tests add games with, for add-game to find on PATH.
    temp_.write("bin/wolf4sdl", "#!/bin/sh\n");
    // The script is written as plain text, and a search of PATH takes only files with the execute
    // bit.
    fs::permissions(root_ + "/bin/wolf4sdl", fs::perms::owner_all);
    // EXPECT and not ASSERT: a fatal assertion returns from its function, which GoogleTest does
    // not allow in a constructor. A test body therefore still runs after a failed init.
    EXPECT_EQ(tarn({"init", program_}).status, 0);
  }

  // Read in binary so that sizes and checksums stay those of the fixture. A name that cannot be
  // opened gives an empty string, not an error.
  static std::string fixture(const std::string& name) {
    std::ifstream file(kFixtures + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  // A folder of the fixtures' files, later sources over earlier ones.
  std::string game(const std::string& name, const std::vector<std::string>& sources) const {
    // The listing does not go into subfolders, and they are skipped as entries, so a source such
    // as "spear/mission1" has to be named on its own. Files already in the target that no source
    // holds are left there.
    for (const std::string& source : sources)
      for (const fs::directory_entry& entry : fs::directory_iterator(kFixtures + "/" + source))
        if (entry.is_regular_file())
          temp_.write(name + "/" + entry.path().filename().string(),
                      fixture(source + "/" + entry.path().filename().string()));
    return root_ + "/" + name;
  }

  // The list is taken by value because the program's path is put in front of it.
  CapturedRun tarn(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), BuiltProgram("tarn"));
    return RunCaptured(arguments, root_, environment());
  }

  // The test's own bin folder comes first in PATH, so its wolf4sdl is found before an installed
  // one.
  std::map<std::string, std::optional<std::string>> environment() const {
    return {{"HOME", root_ + "/home"},
            {"XDG_DATA_HOME", root_ + "/home/data"},
            {"PATH", root_ + "/bin:/usr/bin:/bin"},
            {"TARNDECK_DRIVES", std::nullopt},
            {"TARNDECK_HOME", std::nullopt},
            {"TARNDECK_PROGRAM", std::nullopt}};
  }

  // Declared before root_, which the constructor computes from it; members are initialised in the
  // order of declaration.
  TempFolder temp_;
  std::string root_;
  // A relative path: commands run in root_, so this is the TD folder that temp_.read("TD/...")
  // looks into.
  std::string program_ = "TD";
};

TEST_F(ReleasesE2e, AddGameNamesTheReleaseAndCheckFindsAFileCutShortSince) {
  // The files of wolf-b replace those of the same name from wolf-a, and the folder as a whole is
  // then release B.
  const std::string wolf = game("wolf", {"wolf-a", "wolf-b"});
  // No --command is given in this test; the expected command WOLF3D comes from this file. The
  // tests without it name wolf4sdl instead.
  temp_.write("wolf/WOLF3D.EXE", "MZ");
  const CapturedRun added = tarn({"add-game", "--program", program_, wolf});
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_TRUE(Has(added.out, "wrote TARNDECK.CFG: WL6 \"Fixture Wolfenstein B\", command WOLF3D")) << added.out;
  EXPECT_TRUE(Has(added.out, "wrote RELEASE.WL6: Fixture Wolfenstein B, 9 files\n")) << added.out;
  // The record is tab-separated: one line with the release's ID and title, then a line for a file
  // with its name, size, kind of checksum and the checksum.
  EXPECT_TRUE(Has(temp_.read("TD/RELEASE.WL6"), "release\tfixture-wolf-b\tFixture Wolfenstein B\n"));
  EXPECT_TRUE(Has(temp_.read("TD/RELEASE.WL6"), "file\tVSWAP.WL6\t58\tmd5\t"));
  EXPECT_EQ(fs::exists(wolf + "/RELEASE.WL6"), false) << "nothing of the record goes into the game's folder";

  // A clean check first shows that the finding below comes from the shortened file alone.
  const CapturedRun clean = tarn({"check", program_});
  EXPECT_EQ(clean.status, 0) << clean.out;

  // Cutting the file from 58 to 20 bytes makes the size alone give it away, and the message names
  // both numbers.
  fs::resize_file(wolf + "/VSWAP.WL6", 20);
  const CapturedRun broken = tarn({"check", program_});
  EXPECT_EQ(broken.status, 1) << broken.out;
  EXPECT_TRUE(Has(broken.out,
                  "  VSWAP.WL6 is 20 bytes, 58 when the game was added (RELEASE.WL6: Fixture Wolfenstein "
                  "B): the game's files no longer match its release"))
      << broken.out;
  EXPECT_TRUE(Has(broken.out, "tarn check: 1 finding in ")) << broken.out;
}

TEST_F(ReleasesE2e, ScanNamesTheReleaseOfEachFolder) {
  game("shelf/b", {"wolf-a", "wolf-b"});
  // Spear in Steam's state: mission 3 in place, 1 and 2 beside it.
  game("shelf/spear", {"spear", "spear/mission1", "spear/mission2"});
  // Written after game() has filled the folder, so that the mission 3 bytes are what stands under
  // the .SOD names. The scan is expected to name mission 3 although the files of the other two lie
  // in the same folder.
  for (const char* part : {"VSWAP", "GAMEMAPS", "MAPHEAD"})
    temp_.write(std::string("shelf/spear/") + part + ".SOD", fixture(std::string("spear/mission3/") + part + ".SD3"));
  game("shelf/changed", {"wolf-a"});
  // "other bytes" is 11 characters long, the size the expected message sets against the release's
  // 60.
  temp_.write("shelf/changed/VGADICT.WL6", "other bytes");
  const CapturedRun scanned = tarn({"scan", "--program", program_, root_ + "/shelf"});
  // A folder of an unknown release is still a successful scan, so the status stays 0.
  ASSERT_EQ(scanned.status, 0) << scanned.err;
  EXPECT_TRUE(Has(scanned.out,
                  "/shelf/b: WL6 Wolfenstein 3-D (registered v1.4), new\n  WL6 release: Fixture "
                  "Wolfenstein B\n"))
      << scanned.out;
  EXPECT_TRUE(Has(scanned.out, "/shelf/spear: SOD Spear of Destiny, new\n  SOD release: Fixture Spear mission 3\n"))
      << scanned.out;
  EXPECT_TRUE(Has(scanned.out,
                  "  WL6 release: unknown release (nearest: Fixture Wolfenstein A; VGADICT.WL6 is 11 "
                  "bytes, not 60)\n"))
      << scanned.out;
}

// A folder near a known release is added as an unknown one, and check says
// so (one sharing no file with any release is no finding: the setup tests'
// made-up folders check clean).
TEST_F(ReleasesE2e, AnUnknownReleaseNearAKnownOneIsAddedAndCheckNamesIt) {
  const std::string wolf = game("wolf", {"wolf-a"});
  std::string vswap = fixture("wolf-a/VSWAP.WL6");
  // Only the last byte changes and the size stays, so nothing but the checksum can tell this file
  // from release A's.
  vswap.back() = '?';
  temp_.write("wolf/VSWAP.WL6", vswap);
  const CapturedRun added = tarn({"add-game", "--program", program_, "--command", "wolf4sdl", wolf});
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_TRUE(Has(added.out,
                  "wrote RELEASE.WL6: unknown release (nearest: Fixture Wolfenstein A; VSWAP.WL6 differs "
                  "(its md5)), 8 files\n"))
      << added.out;
  // With no release matched, the title falls back to the general name of the game.
  EXPECT_TRUE(Has(added.out, "WL6 \"Wolfenstein 3-D (registered v1.4)\"")) << added.out;
  // An unknown release is recorded with "-" where the ID would stand.
  EXPECT_TRUE(Has(temp_.read("TD/RELEASE.WL6"), "release\t-\tunknown release\n"));
  const CapturedRun checked = tarn({"check", program_});
  EXPECT_EQ(checked.status, 1) << checked.out;
  EXPECT_TRUE(Has(checked.out, "  unknown release (nearest: Fixture Wolfenstein A; VSWAP.WL6 differs (its md5))\n"))
      << checked.out;
}

TEST_F(ReleasesE2e, WithoutTheUsersTableTheFolderIsOfNoKnownRelease) {
  // The constructor has already run init with the table in place; only the add-game below runs
  // without it.
  fs::remove(root_ + "/home/data/tarndeck/releases.tsv");
  const std::string wolf = game("wolf", {"wolf-a"});
  const CapturedRun added = tarn({"add-game", "--program", program_, "--command", "wolf4sdl", wolf});
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_TRUE(Has(added.out, "WL6 \"Wolfenstein 3-D (registered v1.4)\"")) << added.out;
  // The comma right after "unknown release" rules out a "(nearest: ...)" part: without the table
  // there is no release to be near to.
  EXPECT_TRUE(Has(added.out, "wrote RELEASE.WL6: unknown release, 8 files\n")) << added.out;
}

TEST_F(ReleasesE2e, CheckNamesEachFaultyLineOfTheUsersTable) {
  temp_.write("home/data/tarndeck/releases.tsv",
              fixture("releases.tsv") + "mine\tMine\tvswap.wl6\tmany\t-\t-\t-\nmine\tMine\tvswap.wl6\n");
  const CapturedRun checked = tarn({"check", program_});
  EXPECT_EQ(checked.status, 1) << checked.out;
  const std::string table = root_ + "/home/data/tarndeck/releases.tsv";
  EXPECT_TRUE(Has(checked.out, "  " + table +
                                   " line 33: the size \"many\" is no number; the line is left out of the releases "
                                   "TarnDeck knows\n"))
      << checked.out;
  EXPECT_TRUE(Has(checked.out, "  " + table + " line 34: 3 columns, not 7;")) << checked.out;
}

TEST_F(ReleasesE2e, AGraphicsPatchOfAnotherReleaseIsImportedWithAWarningThatCheckRepeats) {
  const std::string wolf = game("wolf", {"wolf-a"});
  ASSERT_EQ(tarn({"add-game", "--program", program_, "--command", "wolf4sdl", wolf}).status, 0);
  // Only this file comes from a release. The other two are made-up text, so the guess that the
  // patch was made for release B rests on the VGAHEAD, 65 bytes against the 60 of the game's own.
  temp_.write("patch/VGAHEAD.WL6", fixture("wolf-b/VGAHEAD.WL6"));
  temp_.write("patch/VGAGRAPH.WL6", "new pictures");
  temp_.write("patch/VGADICT.WL6", "new dictionary");
  const CapturedRun imported = tarn({"import", "--program", program_, "--id", "P01", "WL6", root_ + "/patch"});
  // The mismatch is a warning on standard error and does not stop the import.
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_TRUE(Has(imported.err,
                  "tarn import: a warning for the graphics patch P01: its VGAHEAD is 65 bytes and the "
                  "game's own 60, so its pictures will not match this game's program; it seems made "
                  "for Fixture Wolfenstein B\n"))
      << imported.err;
  // The patch's file lies beside the game's own with the ID as its extension, its bytes unchanged.
  EXPECT_EQ(temp_.read("wolf/VGAHEAD.P01"), fixture("wolf-b/VGAHEAD.WL6"));
  const CapturedRun checked = tarn({"check", program_});
  EXPECT_EQ(checked.status, 1) << checked.out;
  EXPECT_TRUE(Has(checked.out, "  GRAPHICS.WL6 line 2, P01 \"patch\": its VGAHEAD is 65 bytes")) << checked.out;
}

// The unrelated files of a folder are never opened, and a file is read
// once though two releases of its size tell it by two kinds of checksum
// (the fixture's release A by MD5, B by SHA-256).
TEST_F(ReleasesE2e, OnlyFilesOfAReleasesSizeAreReadAndEachOnce) {
  if (!CanInjectFaults()) GTEST_SKIP() << "strace cannot trace here";
  game("wolf", {"wolf-a"});
  std::string dictionary = fixture("wolf-a/VGADICT.WL6");
  // The first byte changes and the size does not, so the scan has to read the file to find the
  // difference.
  dictionary[0] = '#';
  temp_.write("wolf/VGADICT.WL6", dictionary);
  // One mebibyte (1 << 20 bytes), a size that is expected to match no release's file.
  temp_.write("wolf/INTRO.MOV", std::string(1 << 20, 'm'));
  temp_.write("wolf/SAVEGAM0.WL6", "a saved game");
  const std::string log = root_ + "/opened";
  // -f follows child processes too, and -o sends the trace to a file so that it does not mix with
  // the output checked below. The log lies in root_, outside the scanned folder.
  const std::vector<std::string> argv =
      UnderStrace({"-f", "-qq", "-e", "trace=open,openat", "-o", log},
                  {BuiltProgram("tarn"), "scan", "--program", program_, root_ + "/wolf"});
  const auto traced = environment();
  const CapturedRun scanned = RunCaptured(argv, root_, traced);
  ASSERT_EQ(scanned.status, 0) << scanned.err;
  ASSERT_TRUE(Has(scanned.out,
                  "WL6 release: unknown release (nearest: Fixture Wolfenstein A; VGADICT.WL6 differs "
                  "(its md5))"))
      << scanned.out;
  std::ifstream opened(log);
  std::map<std::string, int> opens;
  const char* const names[] = {"INTRO.MOV", "SAVEGAM0.WL6", "VSWAP.WL6", "VGADICT.WL6", "AUDIOT.WL6"};
  // strace prints paths in quotes, so the closing quote in the search pins the end of the name,
  // and "/wolf/" its folder. A line counts whether or not the open succeeded.
  for (std::string line; std::getline(opened, line);)
    for (const char* name : names)
      if (Has(line, "/wolf/" + std::string(name) + "\"")) ++opens[name];
  // A name that never turned up has no entry in the map, and operator[] then gives 0.
  EXPECT_EQ(opens["INTRO.MOV"], 0);
  EXPECT_EQ(opens["SAVEGAM0.WL6"], 0);
  // A count of exactly 1 also proves that the trace recorded something; with an empty log the two
  // zero checks above would pass for nothing.
  for (const char* name : {"VSWAP.WL6", "VGADICT.WL6", "AUDIOT.WL6"}) EXPECT_EQ(opens[name], 1) << name;
}

}  // namespace
}  // namespace td::test
