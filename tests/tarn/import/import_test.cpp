// tarn import on real folders, in-process: a patch from a folder and from a
// .zip (nested folders, names in any case) into a game folder of lower- or
// upper-case files; graphics only, levels only, both; the ID picked or given
// and refused when taken; every refusal, a full disk half-way and a dry run
// leaving the game folder and the lists as they were; an archive's paths
// never used to write anywhere.
#include "tarn/import/import_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "install/menu_columns.h"
#include "install/menu_file_text.h"
#include "platform/dos/dos_disk.h"
#include "platform/process/folder_lock.h"
#include "support/child_process.h"
#include "support/temp_folder.h"
#include "support/zip_archive.h"
#include "tarn/cli/tarn_cli.h"
#include "tarn/config_line.h"
#include "tarn/import/import_shelf.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

// The parameter is handed to the shelf as its zipped flag: true packs the patch into a .zip, false
// lays it out as a folder, and both must give the same result.
class ImportKindsTest : public ::testing::TestWithParam<bool> {};

// Six imports for each parameter: three patches, each into a lower-case and an upper-case game.
// Folder contents, printed lines and both lists are compared with values worked out from one
// lower-case table, so a new case is written once, in lower case.
TEST_P(ImportKindsTest, CopiesEachKindUnderTheIdAndAppendsTheEntriesAsTheEditorSavesThem) {
  const bool zipped = GetParam();
  const struct {
    const char* what;
    Files patch;
    // Must hold the copies alone, since they are added to a snapshot of the game taken before the
    // import. For an upper-case game the names go through Uppered.
    Files lower;  // the new files of a lower-case game folder
    // Says which of the two lists gains an entry. It has to agree with the files above: a flag
    // left false makes the test expect that list byte for byte as it was.
    bool graphics, levels;
    // Order counts, because the lines are joined and looked for as one run of text: levels come
    // first, then graphics, then the document.
    std::vector<std::string> lines;  // printed for the copies
  } cases[] = {
      {"graphics only",
       kGraphicsPatch,
       {{"vswap.c01", "patch walls"},
        {"vgahead.c01", "patch vgahead"},
        {"vgagraph.c01", "patch vgagraph"},
        {"vgadict.c01", "patch vgadict"},
        {"readme.c01", "Castle readme"}},
       true,
       false,
       {"copied Castle/Art/vgahead.wl6 to vgahead.c01 (graphics)",
        "copied Castle/Art/VgaGraph.Wl6 to vgagraph.c01 (graphics)",
        "copied Castle/Art/VGADICT.wl6 to vgadict.c01 (graphics)",
        "copied Castle/Walls/VSWAP.WL6 to vswap.c01 (graphics)", "copied Castle/readme.txt to readme.c01 (document)"}},
      {"levels only",
       kLevelsPatch,
       {{"maphead.c01", "patch maphead"}, {"gamemaps.c01", "patch gamemaps"}, {"readme.c01", "Castle notes"}},
       false,
       true,
       {"copied maps/MAPHEAD.WL6 to maphead.c01 (levels)", "copied maps/deeper/GameMaps.wl6 to gamemaps.c01 (levels)",
        "copied Castle.TXT to readme.c01 (document)"}},
      {"both, the README before a nearer *.TXT",
       kGraphicsPatch + kLevelsPatch,
       {{"vswap.c01", "patch walls"},
        {"vgahead.c01", "patch vgahead"},
        {"vgagraph.c01", "patch vgagraph"},
        {"vgadict.c01", "patch vgadict"},
        {"maphead.c01", "patch maphead"},
        {"gamemaps.c01", "patch gamemaps"},
        {"readme.c01", "Castle readme"}},
       true,
       true,
       {"copied maps/MAPHEAD.WL6 to maphead.c01 (levels)", "copied maps/deeper/GameMaps.wl6 to gamemaps.c01 (levels)",
        "copied Castle/Art/vgahead.wl6 to vgahead.c01 (graphics)",
        "copied Castle/Art/VgaGraph.Wl6 to vgagraph.c01 (graphics)",
        "copied Castle/Art/VGADICT.wl6 to vgadict.c01 (graphics)",
        "copied Castle/Walls/VSWAP.WL6 to vswap.c01 (graphics)", "copied Castle/readme.txt to readme.c01 (document)"}},
  };
  for (const bool lowerGame : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (zipped ? " from a zip" : " from a folder") +
                   (lowerGame ? ", lower-case game" : ", upper-case game"));
      // A fresh shelf for each round keeps C01 free. On a shared one the second import would find
      // C01 used and the expected names would no longer fit.
      const Shelf shelf(lowerGame ? kOwnLower : Uppered(kOwnLower));
      const Files gameBefore = shelf.game();
      const Outcome outcome = shelf.import(shelf.patch(c.patch, zipped));
      ASSERT_EQ(outcome.status, 0) << outcome.err;
      EXPECT_EQ(outcome.err, "");
      const Files added = lowerGame ? c.lower : Uppered(c.lower);
      // The whole folder is compared, so a game file written over or a stray file left behind
      // fails here just as a missing copy does.
      EXPECT_EQ(shelf.game(), gameBefore + added);

      std::string printed;
      for (std::string line : c.lines) {
        // "copied PATH to NAME (ROLE)": the name in the game's case.
        const std::size_t to = line.find(" to ") + 4, role = line.rfind(" (");
        // Only the new name changes case; the path inside the patch keeps its spelling. In "copied
        // maps/MAPHEAD.WL6 to maphead.c01 (levels)" the name runs from 27 up to 38, giving
        // "MAPHEAD.C01". The first " to " is the one taken, so a patch path in the table must not
        // contain it.
        if (!lowerGame) line = line.substr(0, to) + Upper(line.substr(to, role - to)) + line.substr(role);
        printed += line + "\n";
      }
      // A list that gains an entry is expected in the editor's saved form throughout, its old line
      // included. A list that gains none must keep its short original bytes, which shows that it
      // was not saved again.
      const std::string graphicsList =
          c.graphics ? install::MenuFileText({"A01 Blue stone castle", "C01 castle"}) : "A01 Blue stone castle\r\n";
      const std::string levelsList =
          c.levels ? install::MenuFileText({"B01 Castle of shadows", "C01 castle"}) : "B01 Castle of shadows\r\n";
      // These lines follow the copies directly, the graphics list before the levels list, and
      // belong to the same run of text searched for below.
      if (c.graphics) printed += "added C01 \"castle\" to GRAPHICS.WL6\n";
      if (c.levels) printed += "added C01 \"castle\" to LEVELS.WL6\n";
      // Other output may stand before or after this text, but nothing may come between its lines.
      EXPECT_NE(outcome.out.find(printed), std::string::npos) << outcome.out;
      EXPECT_EQ(shelf.folder.read("TD/GRAPHICS.WL6"), graphicsList);
      EXPECT_EQ(shelf.folder.read("TD/LEVELS.WL6"), levelsList);
    }
  }
}

// Bool() yields false and true, and the lambda turns them into the readable test names Folder and
// Zip.
INSTANTIATE_TEST_SUITE_P(FolderAndZip, ImportKindsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Zip" : "Folder"; });

// A patch file takes the spelling of the game's file it stands in for, so
// that the launch script's renames put the game's own spelling in place;
// files the game lacks take the case of the game's files.
TEST(ImportTest, PatchFilesAreSpeltAsTheGamesOwnSoThatASwapShowsTheGameItsNames) {
  // Each game file has a case of its own and the patch spells each one differently, so a name
  // copied from the patch shows up at once. MAPTEMP is missing from the game, which tests the rule
  // for files without a counterpart.
  const Shelf shelf({{"Vswap.wl6", "own vswap"}, {"MAPHEAD.WL6", "own maphead"}, {"gamemaps.wl6", "own gamemaps"}});
  const Outcome outcome = shelf.import(shelf.patch({{"vswap.wl6", "patch walls"},
                                                    {"maphead.wl6", "patch maphead"},
                                                    {"GAMEMAPS.WL6", "patch gamemaps"},
                                                    {"MapTemp.Wl6", "patch maptemp"}},
                                                   false));
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  // The extension follows the spelling too: MAPHEAD.WL6 gives .C01 while gamemaps.wl6 gives .c01.
  // MapTemp.Wl6, with no counterpart, is expected wholly in upper case.
  const Files added = {{"Vswap.c01", "patch walls"},
                       {"MAPHEAD.C01", "patch maphead"},
                       {"gamemaps.c01", "patch gamemaps"},
                       {"MAPTEMP.C01", "patch maptemp"}};
  const Files before = {{"Vswap.wl6", "own vswap"}, {"MAPHEAD.WL6", "own maphead"}, {"gamemaps.wl6", "own gamemaps"}};
  EXPECT_EQ(shelf.game(), before + added);
  // Swapped in as the launch script does it, the game sees its own names.
  DosDisk disk({{'C', shelf.folder.path()}}, shelf.folder.at("GAME"));
  // The wildcard wants an A as second and sixth letter. MAPHEAD and GAMEMAPS have both, but
  // MAPTEMP has M in sixth place and VSWAP has S in second, so those two need renames of their
  // own.
  for (const char* family : {"?A???A*", "MAPTEMP", "VSWAP"}) {
    // The game's own file has to leave the .WL6 name before the patch file takes it; the other way
    // round, the second name would still be in use. For MAPTEMP there is no own file to move, and
    // only the second rename has work to do.
    disk.rename(std::string(family) + ".WL6", std::string(family) + ".ORG");
    disk.rename(std::string(family) + ".C01", std::string(family) + ".WL6");
  }
  const Files game = shelf.game();
  // The lookup heeds case, so a patch file that came back as VSWAP.WL6 instead of Vswap.wl6 would
  // count 0 here.
  for (const auto& [name, bytes] : before) EXPECT_EQ(game.count(name), 1u) << name;
  EXPECT_EQ(game.at("Vswap.wl6"), "patch walls");
  EXPECT_EQ(game.at("gamemaps.wl6"), "patch gamemaps");
}

// A picked ID has to be free in both lists and among the extensions in the game folder: with C01
// in one list and C02 in the other, C03 is chosen. A given ID is held only against the lists the
// patch adds to, so Q01 in LEVELS.WL6 does not stop a patch that holds nothing but VSWAP.
TEST(ImportTest, AFreeIdIsPickedAndAGivenOneTakenWhenNoListHasIt) {
  const struct {
    const char* what;
    // An empty string leaves the shelf's own list in place; it does not stand for an empty list.
    // That is why "1944", which has no letter to start from, gets A02: A01 is in the shelf's
    // graphics list.
    std::string graphics, levels;  // the lists
    Files stray;                   // more files in the game folder
    // Left empty, the ID is picked by the import and the title comes from the patch's name,
    // castle, hence the letter C.
    std::optional<std::string> id, title;
    // Empty means that the given ID is expected exactly as it was typed.
    std::string expected;
  } cases[] = {
      {"the title's letter", "", "", {}, {}, {}, "C01"},
      {"a title of its own", "", "", {}, {}, "Night sky", "N01"},
      {"a title without a letter first (A01 is the list's)", "", "", {}, {}, "1944", "A02"},
      {"C01 in the graphics list, C02 in the levels list", "C01 Other\r\n", "C02 Other\r\n", {}, {}, {}, "C03"},
      {"C01 the extension of a file left in the game folder", "", "", {{"notes.C01", "x"}}, {}, {}, "C02"},
      {"given, in lower case", "", "", {}, "x7", {}, "X7"},
      {"given, used in the other list only", "", "Q01 Other\r\n", {}, "Q01", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Shelf shelf;
    if (!c.graphics.empty()) shelf.folder.write("TD/GRAPHICS.WL6", c.graphics);
    if (!c.levels.empty()) shelf.folder.write("TD/LEVELS.WL6", c.levels);
    for (const auto& [name, bytes] : c.stray) shelf.folder.write("GAME/" + name, bytes);
    ImportOptions options = shelf.options(shelf.patch({{"VSWAP.WL6", "walls"}}, false));
    options.id = c.id;
    options.title = c.title;
    const Outcome outcome = shelf.import(options);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string id = c.expected.empty() ? *c.id : c.expected;
    std::string file = "vswap." + id;
    // The shelf's default game has lower-case files, so X7 is looked for as vswap.x7. The cast to
    // unsigned char is needed because tolower is undefined for negative values other than EOF.
    for (char& ch : file) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(shelf.folder.read("GAME/" + file), "walls");
    const std::string list = shelf.folder.read("TD/GRAPHICS.WL6");
    // The new entry is the last one and starts 258 bytes before the end of a saved list. The ID
    // column is three wide, so X7 is compared as "X7" and a space. Had the list not been saved,
    // its short text would make the subtraction wrap round and substr throw.
    EXPECT_EQ(list.substr(list.size() - 258, 3), (id + "  ").substr(0, 3));
  }
}

// Maps kept in MAPTEMP (as Blake Stone and Planet Strike keep them) with
// their MAPHEAD make a whole levels patch.
TEST(ImportTest, MapheadWithMaptempIsAWholeLevelsPatch) {
  // This game has no GAMEMAPS at all, and its names are in upper case, so the copies are expected
  // as .C01.
  const Shelf shelf({{"MAPHEAD.WL6", "own maphead"}, {"MAPTEMP.WL6", "own maptemp"}});
  const Outcome outcome =
      shelf.import(shelf.patch({{"MAPHEAD.WL6", "patch maphead"}, {"MAPTEMP.WL6", "patch maptemp"}}, false));
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const Files game = shelf.game();
  EXPECT_EQ(game.at("MAPHEAD.C01"), "patch maphead");
  EXPECT_EQ(game.at("MAPTEMP.C01"), "patch maptemp");
}

// Each refusal names its reason, and nothing is written anywhere.
TEST(ImportTest, ARefusedImportNamesWhyAndChangesNothing) {
  // IDs repeat after every hundred lines, which does no harm: the refusal expected for this list
  // rests on its 600 entries, not on which IDs they have.
  std::string full;
  for (int line = 1; line <= 600; ++line) full += ListLine("G" + std::to_string(line % 100), "x");
  // A complete levels set, used wherever the refusal must come from something else: the game, the
  // ID, a name already taken or the list itself.
  const Files levels = {{"MAPHEAD.WL6", "h"}, {"GAMEMAPS.WL6", "m"}};
  const struct {
    const char* what;
    Files patch;
    std::optional<std::string> id;
    std::string gameId = "WL6";
    // Written over the shelf's own files of the same name before the import runs.
    Files program;  // replaced files of the program folder
    Files game;     // more files in the game folder
    // A part of the error text. Where a set is incomplete it names both what is there and what is
    // missing, so a refusal for some other reason does not pass.
    std::string because;
  } cases[] = {
      {"VGAGRAPH without its marker",
       {{"VGAGRAPH.WL6", "g"}},
       {},
       "WL6",
       {},
       {},
       "the patch has VGAGRAPH.WL6 but not VGAHEAD.WL6 and VGADICT.WL6: without VGAHEAD.WL6 the launch script "
       "never swaps it in"},
      {"MAPHEAD without GAMEMAPS",
       {{"maps/maphead.wl6", "h"}, {"VSWAP.WL6", "w"}},
       {},
       "WL6",
       {},
       {},
       "the patch has MAPHEAD.WL6 but not GAMEMAPS.WL6 or MAPTEMP.WL6: the game would read it with its own maps"},
      {"GAMEMAPS without MAPHEAD",
       {{"GAMEMAPS.WL6", "m"}},
       {},
       "WL6",
       {},
       {},
       "the patch has GAMEMAPS.WL6 but not MAPHEAD.WL6: the game would read it with its own MAPHEAD.WL6"},
      {"AUDIOT without AUDIOHED",
       {{"AUDIOT.WL6", "a"}, {"VSWAP.WL6", "w"}},
       {},
       "WL6",
       {},
       {},
       "the patch has AUDIOT.WL6 but not AUDIOHED.WL6: without AUDIOHED.WL6 the launch script never swaps it in"},
      {"VGAHEAD and VGAGRAPH without VGADICT",
       {{"VGAHEAD.WL6", "h"}, {"VGAGRAPH.WL6", "g"}},
       {},
       "WL6",
       {},
       {},
       "the patch has VGAHEAD.WL6 and VGAGRAPH.WL6 but not VGADICT.WL6: the game would read them with its own "
       "VGADICT.WL6"},
      {"a file twice",
       {{"a/VSWAP.WL6", "1"}, {"b/vswap.wl6", "2"}},
       {},
       "WL6",
       {},
       {},
       "it holds VSWAP.WL6 twice, as a/VSWAP.WL6 and as b/vswap.wl6"},
      {"another game's files", {{"VSWAP.SOD", "w"}}, {}, "WL6", {}, {}, "it holds no data file of WL6"},
      {"a game with no folder",
       levels,
       {},
       "SOD",
       {},
       {},
       "the folder of SOD in TARNDECK.CFG, \"C:\\SPEAR\", does not exist"},
      {"a game with no line", levels, {}, "BS6", {}, {}, "has no line for the game BS6; tarn add-game FOLDER adds"},
      {"no game", levels, {}, "XYZ", {}, {}, "XYZ is no game ID"},
      {"a taken ID", levels, "b01", "WL6", {}, {}, "the ID B01 has been used already in LEVELS.WL6"},
      {"an ID a list's ID contains", levels, "01", "WL6", {}, {}, "the ID 01 has been used already in LEVELS.WL6"},
      {"a dangerous ID", levels, "exe", "WL6", {}, {}, "the ID \"exe\" is dangerous to use"},
      {"a wildcard ID", levels, "A?", "WL6", {}, {}, "the ID \"A?\" is dangerous to use"},
      {"the backup extension", levels, "ORG", "WL6", {}, {}, "the ID \"ORG\" is dangerous to use"},
      {"a long ID", levels, "ABCD", "WL6", {}, {}, "the ID ABCD is longer than three characters"},
      {"a name taken in the game folder",
       levels,
       "D01",
       "WL6",
       {},
       {{"GAMEMAPS.D01", "someone's"}},
       "GAMEMAPS.D01 is in the game folder already, and tarn import never writes over a file"},
      {"a full list", levels, {}, "WL6", {{"LEVELS.WL6", full}}, {}, "LEVELS.WL6 holds 600 entries"},
      {"a list the editor leaves alone",
       levels,
       {},
       "WL6",
       {{"LEVELS.WL6",
         "B01 x\r\n\x1a"
         "B02 y\r\n"}},
       {},
       "LEVELS.WL6 has a Ctrl-Z before its end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Shelf shelf;
    for (const auto& [name, bytes] : c.program) shelf.folder.write("TD/" + name, bytes);
    for (const auto& [name, bytes] : c.game) shelf.folder.write("GAME/" + name, bytes);
    // Taken after the case's own files are in place, so that any difference found later is the
    // import's doing.
    const Files game = shelf.game(), program = shelf.program();
    ImportOptions options = shelf.options(shelf.patch(c.patch, true));
    options.id = c.id;
    options.gameId = c.gameId;
    const Outcome outcome = shelf.import(options);
    // A refusal exits with 1; the command line test below expects 2 for wrong usage.
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find(c.because), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("Nothing was changed."), std::string::npos) << outcome.err;
    // A refusal must come before any "copied" line is printed, as output about copies would
    // contradict "Nothing was changed."
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(shelf.game(), game);
    EXPECT_EQ(shelf.program(), program);
  }
}

// While tarn runs in the program folder (its lock held), its editor could
// save a list over the new entry: the import is refused, a dry run is not.
TEST(ImportTest, NoImportWhileTarnDeckRunsInTheProgramFolder) {
  const Shelf shelf;
  const std::string patch = shelf.patch({{"VSWAP.WL6", "walls"}}, false);
  const Files game = shelf.game(), program = shelf.program();
  {
    // The lock is released at the end of this block. Everything inside runs as if another tarn had
    // the folder; the import after the block runs without it.
    const FolderLock running(shelf.folder.at("TD"));
    // Without the lock in hand the refusal below would prove nothing, so the test stops here if it
    // was not obtained.
    ASSERT_EQ(running.state(), FolderLock::State::kHeld);
    const Outcome refused = shelf.import(patch);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("another tarn is running in " + shelf.folder.at("TD") + "; leave it first"),
              std::string::npos)
        << refused.err;
    ImportOptions dry = shelf.options(patch);
    dry.dryRun = true;
    EXPECT_EQ(shelf.import(dry).status, 0);
    EXPECT_EQ(shelf.game(), game);
    EXPECT_EQ(shelf.program(), program);
  }
  // The same patch goes in once the lock is gone, and it gets C01: neither the refusal nor the dry
  // run used up the ID.
  EXPECT_EQ(shelf.import(patch).status, 0);
  EXPECT_EQ(shelf.folder.read("GAME/vswap.c01"), "walls");
}

TEST(ImportTest, ADryRunPrintsThePlanAndChangesNothing) {
  const Shelf shelf;
  const Files game = shelf.game(), program = shelf.program();
  ImportOptions options = shelf.options(shelf.patch(kGraphicsPatch + kLevelsPatch, true));
  options.dryRun = true;
  // The title's first letter decides the ID, so this gives Z01 although the patch is named castle.
  // The letter after it lies outside ASCII and has to be converted for the list.
  options.title = "Zürich";
  const Outcome outcome = shelf.import(options);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(shelf.game(), game);
  EXPECT_EQ(shelf.program(), program);
  // Planned names carry the ID that a real run would pick, and the title is printed as it was
  // given, not in the code page of the list.
  for (const char* line : {"would copy Castle/Walls/VSWAP.WL6 to vswap.z01 (graphics)\n",
                           "would copy maps/deeper/GameMaps.wl6 to gamemaps.z01 (levels)\n",
                           "would copy Castle/readme.txt to readme.z01 (document)\n",
                           "would add Z01 \"Zürich\" to GRAPHICS.WL6\n", "would add Z01 \"Zürich\" to LEVELS.WL6\n"})
    EXPECT_NE(outcome.out.find(line), std::string::npos) << line << outcome.out;
  // The same run for real gives the title in the lists' code page.
  options.dryRun = false;
  // Run with the same options, this has to arrive at Z01 again, the ID that the plan announced. In
  // the DOS code page the ü is the single byte 0x81.
  ASSERT_EQ(shelf.import(options).status, 0);
  EXPECT_EQ(shelf.folder.read("TD/LEVELS.WL6"), install::MenuFileText({"B01 Castle of shadows", "Z01 Z\x81rich"}));
}

// A full disk half-way: the write limit lets the maps and the VGA files be
// written and stops VSWAP (or, with small data files, a long list); the
// game folder and both lists stay as they were.
TEST(ImportTest, AFullDiskHalfWayLeavesTheGameFolderAndTheListsAsTheyWere) {
  // The limit holds for each file, not for their sum. At 65,536 bytes the small patch files fit,
  // while a VSWAP of 196,608 does not.
  const std::size_t limit = 64 * 1024;
  std::string longList;
  // A saved entry takes about 257 bytes, so 300 of them come to some 77,000 and pass the limit.
  // The count also stays below 600, or the list would be refused as full before anything was
  // written.
  for (int line = 1; line <= 300; ++line) longList += ListLine("L" + std::to_string(line % 100), "Level set");
  const struct {
    const char* what;
    // With 1000 bytes VSWAP is written whole and the failure moves on to the list, so the copies
    // already made have to be taken away again.
    std::size_t vswap;
    std::string levelsList;
    std::string because;
  } cases[] = {
      {"the largest data file", 3 * limit, "", "cannot write vswap.c01: the disk is full (DOS error 61)"},
      {"the levels list", 1000, longList, "cannot write LEVELS.WL6: the disk is full (DOS error 61)"},
  };
  for (const bool zipped : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (zipped ? " from a zip" : " from a folder"));
      const Shelf shelf;
      if (!c.levelsList.empty()) shelf.folder.write("TD/LEVELS.WL6", c.levelsList);
      // The graphics patch has a Castle/Walls/VSWAP.WL6 already; the sized one has to take its
      // place for the case to test what it says.
      const std::string source = shelf.patch(
          kGraphicsPatch + kLevelsPatch + Files{{"Castle/Walls/VSWAP.WL6", std::string(c.vswap, 'w')}}, zipped);
      const Files game = shelf.game(), program = shelf.program();
      // The limit applies to a whole process, so the import runs in a child and the test's own
      // writes stay unlimited. The outcome comes back as text with the status on a line of its
      // own; the folders are on disk, where the parent can compare them.
      const ChildResult child = RunWithFileSizeLimit(limit, [&] {
        const Outcome outcome = shelf.import(source);
        return std::to_string(outcome.status) + "\n" + outcome.out + outcome.err;
      });
      ASSERT_TRUE(child.exited) << child.report;
      EXPECT_EQ(child.report.substr(0, 2), "1\n") << child.report;
      EXPECT_NE(child.report.find(c.because), std::string::npos) << child.report;
      // The wording differs from the "Nothing was changed." of a refusal: here writing had begun
      // and was undone.
      EXPECT_NE(child.report.find("Nothing was imported"), std::string::npos) << child.report;
      EXPECT_EQ(shelf.game(), game);
      EXPECT_EQ(shelf.program(), program);
    }
  }
}

// A damaged entry (its check sum wrong, or its deflated data broken) is
// found while it is read, and what was copied before it goes again.
TEST(ImportTest, ADamagedArchiveLeavesNothing) {
  // A fixed seed makes the data the same on each run, so the changed byte falls in the same place.
  // The arithmetic is unsigned and may wrap.
  unsigned state = 1;
  auto next = [&state] { return state = state * 1103515245 + 12345; };
  std::string noise(200000, ' '), words;
  // The low bits of such a generator repeat after a short period, so the byte is taken from bit 16
  // upwards.
  for (char& c : noise) c = static_cast<char>(next() >> 16);
  while (words.size() < 200000) words += "wall" + std::to_string(next() >> 20 & 0xfff) + " ";
  // Noise is stored as it is, so a changed byte leaves only the check sum
  // wrong; words are deflated, and a changed byte breaks the stream.
  for (const std::string& walls : {noise, words}) {
    SCOPED_TRACE(&walls == &noise ? "a wrong check sum" : "broken data");
    const Shelf shelf;
    // Level files are copied before graphics, so by the time the damaged VSWAP is read there are
    // finished copies to remove.
    const std::string source = shelf.patch(kLevelsPatch + Files{{"zz/VSWAP.WL6", walls}}, true);
    // The last and largest entry fills the middle of the archive.
    std::string bytes = shelf.folder.read("castle.zip");
    // Exclusive or with a value other than zero always changes the byte. The length stays the
    // same, so the archive's other entries are still found where its directory says.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5a);
    shelf.folder.write("castle.zip", bytes);
    const Files game = shelf.game(), program = shelf.program();
    const Outcome outcome = shelf.import(source);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("cannot read zz/VSWAP.WL6 in " + source), std::string::npos) << outcome.err;
    // Compared with == inside EXPECT_TRUE, because EXPECT_EQ would print both maps on a failure,
    // and a leftover VSWAP holds 200,000 bytes.
    EXPECT_TRUE(shelf.game() == game) << "the game folder changed";
    EXPECT_TRUE(shelf.program() == program) << "the program folder changed";
  }
}

// An archive's paths are names to match, never places to write: absolute
// paths, ".." and links land nowhere but as the names import makes.
TEST(ImportTest, AnArchivesPathsNeverWriteOutsideTheGameFolder) {
  const Shelf shelf;
  // Covers the shelf's whole folder and not just GAME and TD, so a file or folder made anywhere in
  // it shows up as a difference.
  const Files outside = Snapshot(shelf.folder.path());
  // One entry for each kind of path: absolute, climbing with slashes, climbing with backslashes,
  // and a link, marked by the last field, whose content is its target.
  WriteZip(shelf.folder.at("hostile.zip"), {{"/" + shelf.folder.at("ABS/MAPHEAD.WL6"), "patch maphead"},
                                            {"../../GAMEMAPS.WL6", "patch gamemaps"},
                                            {"..\\..\\README", "readme"},
                                            {"VSWAP.WL6", "/etc/passwd", true}});
  const Outcome outcome = shelf.import(shelf.folder.at("hostile.zip"));
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const Files added = {
      {"GAME/maphead.h01", "patch maphead"}, {"GAME/gamemaps.h01", "patch gamemaps"}, {"GAME/readme.h01", "readme"}};
  Files expected = outside + added;
  // The archive was written after the snapshot, so it is added by hand.
  expected["hostile.zip"] = shelf.folder.read("hostile.zip");
  // Only the levels list gains an entry. The link does not count as a VSWAP, so there is no
  // graphics part and GRAPHICS.WL6 stays as the snapshot has it. H01 comes from the archive's
  // name.
  expected["TD/LEVELS.WL6"] = install::MenuFileText({"B01 Castle of shadows", "H01 hostile"});
  EXPECT_EQ(Snapshot(shelf.folder.path()), expected);
  EXPECT_FALSE(fs::exists(shelf.folder.at("GAME/vswap.h01")));
  // Two steps up from GAME lead to the parent of the shelf's folder, which the snapshot does not
  // reach, so that place is checked separately.
  EXPECT_FALSE(fs::exists(fs::path(shelf.folder.path()).parent_path() / "GAMEMAPS.WL6"));
}

// The command line as tarn takes it: options before, after and between the
// two arguments, each with its value apart or after "=".
TEST(ImportTest, TheCommandLineOfTarnImport) {
  const Shelf shelf;
  const std::string patch = shelf.patch({{"VSWAP.WL6", "walls"}}, false);
  const char* drives = getenv("TARNDECK_DRIVES");
  // Copied because setenv may make the pointer from getenv invalid. Afterwards the pointer only
  // tells whether the variable was set.
  const std::string kept = drives ? drives : "";
  // Makes the shelf's folder drive C: for the commands below.
  setenv("TARNDECK_DRIVES", ("C=" + shelf.folder.path()).c_str(), 1);
  const struct {
    std::vector<std::string> arguments;
    int status;
    // An empty text demands an empty stream. The find alone would not show that, since an empty
    // string is found in any text.
    std::string outFind, errFind;  // empty: nothing there
  } cases[] = {
      {{"import", "--help"},
       0,
       "Usage: tarn import GAME SOURCE [--id ID] [--title TEXT] [--dry-run] [--program DIR]\n",
       ""},
      {{"import"},
       2,
       "",
       "tarn import: which game and patch? (a game ID and the patch's folder or .zip archive, such as WL6 "
       "castle.zip)\nTry 'tarn import --help'.\n"},
      {{"import", "WL6"}, 2, "", "which game and patch?"},
      {{"import", "WL6", patch, "more"}, 2, "", "unexpected argument more"},
      {{"import", "WL6", patch, "--id"}, 2, "", "--id needs a value"},
      {{"import", "WL6", patch, "--force"}, 2, "", "unknown option --force"},
      {{"import", "--dry-run", "WL6", "--id=n5", patch, "--title", "Night sky", "--program", shelf.folder.at("TD")},
       0,
       "would copy VSWAP.WL6 to vswap.n5 (graphics)\nwould add N5 \"Night sky\" to GRAPHICS.WL6\n",
       ""},
      {{"import", "WL6", patch, "--program=" + shelf.folder.at("TD"), "--id", "B01"},
       0,
       "copied VSWAP.WL6 to vswap.b01 (graphics)\nadded B01 \"castle\" to GRAPHICS.WL6\n",
       ""},
      {{"import", "WL6", patch, "--program=" + shelf.folder.at("TD"), "--id", "B01"},
       1,
       "",
       "the ID B01 has been used already in GRAPHICS.WL6"},
  };
  // The rows share one shelf, so their order matters. The dry run leaves no trace, the next row
  // imports B01 for real, and the same arguments once more are refused because GRAPHICS.WL6 now
  // has it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.size() > 1 ? c.arguments[1] : "import");
    // Both captures are ended before anything is checked, as GoogleTest allows only one at a time
    // for each stream and the next row starts new ones.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = RunTarnCommandLine(c.arguments, RunImportCommand);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(out.empty(), c.outFind.empty()) << out;
    EXPECT_NE(out.find(c.outFind), std::string::npos) << out;
    EXPECT_EQ(err.empty(), c.errFind.empty()) << err;
    EXPECT_NE(err.find(c.errFind), std::string::npos) << err;
  }
  // The environment belongs to the whole test process, so later tests would see the change. A
  // variable that was not set is removed, since an empty value is not the same as none.
  if (drives) {
    setenv("TARNDECK_DRIVES", kept.c_str(), 1);
  } else {
    unsetenv("TARNDECK_DRIVES");
  }
  // The file from the one real import is still whole after the refused repeat.
  EXPECT_EQ(shelf.folder.read("GAME/vswap.b01"), "walls");
}

}  // namespace
}  // namespace td::test
