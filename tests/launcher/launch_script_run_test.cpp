// The two launch scripts as the writers write them, run by the command
// interpreter on folders of game and patch files: the game script swaps
// every family in around the game and back, the add-on script holds its
// end screen.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "launcher/launch_script.h"
#include "platform/interpreter/command_interpreter.h"
#include "platform/interpreter/interpreter_fixture.h"

namespace td::test {

using namespace interpreter_test;
namespace {

// The bytes the writers put into TARNDECK.BAT: each line, then CR LF.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The DOS spelling of the folder that LaunchFixture::game() gives as a host path; the constructor
// creates it under that name. The three have to change together, or the script changes to a folder
// the fixture does not have.
const std::string kGamePath = "C:\\GAMES\\WOLF3D";
const std::string kAddonPath = "C:\\ADDONS\\CHOKAGE";

// Both scripts are written to come back here. It has to be the folder the fixture starts in,
// because the tests check currentFolder() against this path after a run.
const StartFolder kStart{"C:", "C:\\TARNDECK"};

// Fills the fields both scripts need and leaves the others at their defaults; GameScript then adds
// the IDs and AddonScript the delay.
LaunchState Launching(const std::string& path, const std::string& command) {
  LaunchState state;
  state.launchDrive = "C:";
  state.launchPath = path;
  state.launchCommand = command;
  return state;
}

// The game script for WL6 with graphics patch A01 and levels patch B01.
std::string GameScript(const std::string& command, const std::string& extension) {
  // The IDs are upper case while the files on disk end in .wl6, .a01 and .b01, so the swap tests
  // also depend on the interpreter matching names without regard to case.
  LaunchState state = Launching(kGamePath, command);
  state.dataId = "WL6";
  state.activeGraphicsId = "A01";
  state.activeLevelsId = "B01";
  return JoinLines(GameScriptLines(kStart, state, extension));
}

// The delay is passed on as raw text, blanks included: " 5", "5" and "05" are three different
// inputs here.
std::string AddonScript(const std::string& delay) {
  LaunchState state = Launching(kAddonPath, "chokage");
  state.launchDelay = delay;
  return JoinLines(AddonScriptLines(kStart, state));
}

// A game folder with every family, and patches that bring every family of
// their kind.
const std::vector<std::string> kGameData = {"vswap.wl6",  "maphead.wl6", "gamemaps.wl6", "maptemp.wl6", "audiohed.wl6",
                                            "audiot.wl6", "vgahead.wl6", "vgagraph.wl6", "vgadict.wl6"};
// Includes the two audio families, so maphead, gamemaps and maptemp are the families left to the
// levels patch. The two patches share no family.
const std::vector<std::string> kGraphicsPatch = {"vswap.a01",   "vgahead.a01",  "vgagraph.a01",
                                                 "vgadict.a01", "audiohed.a01", "audiot.a01"};
const std::vector<std::string> kLevelsPatch = {"maphead.b01", "gamemaps.b01", "maptemp.b01"};

// Takes the first list by value, so appending leaves the shared constants unchanged. Order does
// not matter to the comparisons, which go through maps.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A game folder as the names and contents of its files ("name=contents",
// "name" alone holding its own name).
std::map<std::string, std::string> Expected(const std::vector<std::string>& entries) {
  std::map<std::string, std::string> files;
  for (const std::string& entry : entries) {
    // Without an equals sign the position is npos, and substr(0, npos) is the whole entry.
    // "vswap.wl6" thus maps to itself, while "vswap.org=vswap.wl6" gives the file vswap.org with
    // the contents vswap.wl6. As contents tell the name a file began with, a rename can be
    // followed by comparing maps.
    std::size_t equals = entry.find('=');
    files[entry.substr(0, equals)] = equals == std::string::npos ? entry : entry.substr(equals + 1);
  }
  return files;
}

// Lays out the launcher, game and add-on folders and replaces the recover command by a recorder.
// Each test or case builds its own fixture, so no renamed file or recorded call carries over to
// the next.
class LaunchFixture : public InterpreterFixture {
 public:
  LaunchFixture() {
    populate({"TARNDECK/", "GAMES/WOLF3D/", "ADDONS/CHOKAGE/", "*GAMES/WOLF3D/wolf3d=#!/bin/sh\n",
              "*ADDONS/CHOKAGE/chokage=#!/bin/sh\n"});
    // Records the call and the folder current at that moment, and repairs nothing. Whatever the
    // game folder holds after a script called recover is therefore the script's own doing. The
    // lambda keeps a pointer to this fixture, which must stay in place while the interpreter can
    // run.
    interpreter.addBuiltin("recover", [this](CommandInterpreter&, const std::string& arguments) {
      recovers.push_back({arguments, currentFolder()});
    });
    // The tests write TARNDECK.BAT into this folder and run it by its bare name.
    runLines({"cd \\TARNDECK"});
  }
  std::string game() const { return c() + "/GAMES/WOLF3D"; }
  std::string addon() const { return c() + "/ADDONS/CHOKAGE"; }
  void putInGame(const std::vector<std::string>& entries) const { populateFolder(game(), entries); }
  // The data files of the game folder, without the game program itself.
  std::map<std::string, std::string> gameFiles() const {
    std::map<std::string, std::string> files = Snapshot(game());
    // The lists of expected files name data and patches alone; with the program left in, each
    // comparison with them would fail.
    files.erase("wolf3d");
    return files;
  }

  struct Recover {
    std::string arguments;
    std::string folder;
  };
  std::vector<Recover> recovers;
};

// Every family of both patches swapped in, as the game sees its folder.
const std::vector<std::string> kSwapped = {
    "audiohed.org=audiohed.wl6", "audiohed.wl6=audiohed.a01", "audiot.org=audiot.wl6",   "audiot.wl6=audiot.a01",
    "gamemaps.org=gamemaps.wl6", "gamemaps.wl6=gamemaps.b01", "maphead.org=maphead.wl6", "maphead.wl6=maphead.b01",
    "maptemp.org=maptemp.wl6",   "maptemp.wl6=maptemp.b01",   "vgadict.org=vgadict.wl6", "vgadict.wl6=vgadict.a01",
    "vgagraph.org=vgagraph.wl6", "vgagraph.wl6=vgagraph.a01", "vgahead.org=vgahead.wl6", "vgahead.wl6=vgahead.a01",
    "vswap.org=vswap.wl6",       "vswap.wl6=vswap.a01"};

// Both lists use the notation of Expected. The second has to name the whole folder apart from the
// game program, including files the swap leaves alone, since the maps are compared for equality.
struct GameCase {
  const char* what;
  std::vector<std::string> before;  // data and patch files in the game folder
  std::vector<std::string> during;  // what the game sees while it runs
};

// Copies the lists above during start-up. Objects at namespace scope are initialised in the order
// of their definition within a file, so this table must stay below kGameData, the patch lists and
// kSwapped.
const GameCase kGameCases[] = {
    {"graphics and levels patch", Join(Join(kGameData, kGraphicsPatch), kLevelsPatch), kSwapped},
    {"levels patch only",
     Join(kGameData, kLevelsPatch),
     {"audiohed.wl6", "audiot.wl6", "gamemaps.org=gamemaps.wl6", "gamemaps.wl6=gamemaps.b01", "maphead.org=maphead.wl6",
      "maphead.wl6=maphead.b01", "maptemp.org=maptemp.wl6", "maptemp.wl6=maptemp.b01", "vgadict.wl6", "vgagraph.wl6",
      "vgahead.wl6", "vswap.wl6"}},
    {"graphics patch only",
     Join(kGameData, kGraphicsPatch),
     {"audiohed.org=audiohed.wl6", "audiohed.wl6=audiohed.a01", "audiot.org=audiot.wl6", "audiot.wl6=audiot.a01",
      "gamemaps.wl6", "maphead.wl6", "maptemp.wl6", "vgadict.org=vgadict.wl6", "vgadict.wl6=vgadict.a01",
      "vgagraph.org=vgagraph.wl6", "vgagraph.wl6=vgagraph.a01", "vgahead.org=vgahead.wl6", "vgahead.wl6=vgahead.a01",
      "vswap.org=vswap.wl6", "vswap.wl6=vswap.a01"}},
    {"no patch files", kGameData, kGameData},
};

// The script text is the same for every case, with A01 and B01 active; what differs is the files
// in the folder. The script thus has to find out at run time which families have a patch file and
// leave the others under their own names.
TEST(LaunchScript, GameScriptSwapsPatchFilesInAroundTheGameAndBack) {
  for (const GameCase& test : kGameCases) {
    SCOPED_TRACE(test.what);
    LaunchFixture fixture;
    fixture.putInGame(test.before);
    WriteFile(fixture.c() + "/TARNDECK/TARNDECK.BAT", GameScript("wolf3d", ""));
    std::map<std::string, std::string> before = fixture.gameFiles();
    std::map<std::string, std::string> during;
    // Runs in place of the game, which makes it the one moment when the swapped folder can be
    // seen. By the time runBatch returns, the script has renamed everything back.
    fixture.runner.onRun = [&](const std::vector<std::string>&, const std::string&) {
      during = fixture.gameFiles();
      return 0;
    };

    fixture.interpreter.runBatch("TARNDECK.BAT", {});

    ASSERT_EQ(fixture.runner.calls.size(), 1u);
    EXPECT_EQ(fixture.runner.calls[0].argv, std::vector<std::string>{fixture.game() + "/wolf3d"});
    EXPECT_EQ(fixture.runner.calls[0].workingDirectory, fixture.game());
    EXPECT_EQ(during, Expected(test.during));
    // Compares contents as well as names: vswap.wl6 must hold "vswap.wl6" again and vswap.a01
    // "vswap.a01". Two files put back under each other's names would fail here.
    EXPECT_EQ(fixture.gameFiles(), before);
    EXPECT_EQ(fixture.currentFolder(), "C:\\TARNDECK");
    EXPECT_EQ(fixture.console.output, "");
    EXPECT_TRUE(fixture.recovers.empty());
  }
}

TEST(LaunchScript, GameCommandGetsTheCommandExtension) {
  LaunchFixture fixture;
  fixture.putInGame(kGameData);
  // The command is upper case and the program file lower case; the call below shows the name found
  // on disk, with the extension as an argument of its own.
  WriteFile(fixture.c() + "/TARNDECK/TARNDECK.BAT", GameScript("WOLF3D", "-goobers"));
  fixture.interpreter.runBatch("TARNDECK.BAT", {});
  ASSERT_EQ(fixture.runner.calls.size(), 1u);
  EXPECT_EQ(fixture.runner.calls[0].argv, (std::vector<std::string>{fixture.game() + "/wolf3d", "-goobers"}));
}

TEST(LaunchScript, RecoverArgumentPutsAnInterruptedSwapBack) {
  LaunchFixture fixture;
  // Starts from the folder as it is in the middle of a game. For vswap, the patch in vswap.wl6 has
  // to go back to vswap.a01 and the backup in vswap.org to vswap.wl6, without the game being run.
  fixture.putInGame(kSwapped);
  WriteFile(fixture.c() + "/TARNDECK/TARNDECK.BAT", GameScript("wolf3d", ""));
  fixture.interpreter.runBatch("TARNDECK.BAT", {"recover"});
  EXPECT_TRUE(fixture.runner.calls.empty());
  EXPECT_EQ(fixture.gameFiles(), Expected(Join(Join(kGameData, kGraphicsPatch), kLevelsPatch)));
  EXPECT_EQ(fixture.currentFolder(), "C:\\TARNDECK");
  EXPECT_EQ(fixture.console.output, "");
}

TEST(LaunchScript, ALeftOverBackupStopsTheGameAndAsksForRecovery) {
  LaunchFixture fixture;
  fixture.putInGame(kSwapped);
  WriteFile(fixture.c() + "/TARNDECK/TARNDECK.BAT", GameScript("wolf3d", ""));
  // One key for the pause at the end of the message. The check for an empty key list below shows
  // that the script did wait and took it.
  fixture.console.keys = {' '};
  fixture.interpreter.runBatch("TARNDECK.BAT", {});
  EXPECT_TRUE(fixture.runner.calls.empty());
  ASSERT_EQ(fixture.recovers.size(), 1u);
  EXPECT_EQ(fixture.recovers[0].arguments, kGamePath);
  // The game script calls recover from the parent of the game folder, with the full path as
  // argument.
  EXPECT_EQ(fixture.recovers[0].folder, "C:\\GAMES");
  EXPECT_EQ(fixture.console.output, "Needed to recover...\r\nTry again!\r\nPress any key to continue . . .\r\n");
  EXPECT_TRUE(fixture.console.keys.empty());
  // As the recorder changes no file, this shows that the script stopped before any rename: the
  // .org files still hold the game's own data.
  EXPECT_EQ(fixture.gameFiles(), Expected(kSwapped));
  EXPECT_EQ(fixture.currentFolder(), "C:\\TARNDECK");
}

// The keys must all be used up by the end of the run, so a case lists a key just where its script
// reads one.
struct AddonCase {
  const char* what;
  std::string delay;
  std::vector<KeyCode> keys;
  // Two-digit seconds times 1000: " 5" asks for 5000, "12" for 12000. It stays empty for " 0",
  // which waits for a key without a limit.
  std::vector<int> timedWaits;  // milliseconds asked of readKeyWithin
  bool holdsPromptFile;         // temp.txt holds the pause prompt while it waits
};

// A key that ends a timed wait early does not change the time asked for, so the Esc case still
// expects 5000. In the case with delay 12 the key code is 0, and it is taken like any other.
const AddonCase kAddonCases[] = {
    {"delay 5, timed out", " 5", {}, {5000}, false},
    {"delay 5, Esc pressed", " 5", {27}, {5000}, false},
    {"delay 7", " 7", {}, {7000}, false},
    {"delay 12", "12", {0}, {12000}, false},
    {"delay 0 waits for a key with the prompt in temp.txt", " 0", {'x'}, {}, true},
    {"no delay", "  ", {}, {}, false},
    {"an empty delay is none", "", {}, {}, false},
    {"delay 5 without its blank", "5", {}, {5000}, false},
    {"delay 05", "05", {}, {5000}, false},
    {"delay 99", "99", {}, {99000}, false},
    // Anything but one or two digits gives no end screen (and no complaint
    // of choice on the add-on's last screen).
    {"three digits are no delay", "123", {}, {}, false},
    {"a letter makes no delay", "5a", {}, {}, false},
    {"a sign makes no delay", "-1", {}, {}, false},
};

TEST(LaunchScript, AddonScriptRunsTheAddonAndHoldsItsEndScreen) {
  for (const AddonCase& test : kAddonCases) {
    SCOPED_TRACE(test.what);
    LaunchFixture fixture;
    fixture.populate({"ADDONS/CHOKAGE/TEXZK_EN.EXE"});
    WriteFile(fixture.c() + "/TARNDECK/TARNDECK.BAT", AddonScript(test.delay));
    fixture.console.keys.assign(test.keys.begin(), test.keys.end());
    std::map<std::string, std::string> atWait;
    // Copies the add-on folder while the script waits, since temp.txt is gone again once the run
    // is over.
    fixture.console.onWait = [&] { atWait = Snapshot(fixture.addon()); };

    fixture.interpreter.runBatch("TARNDECK.BAT", {});

    ASSERT_EQ(fixture.runner.calls.size(), 1u);
    EXPECT_EQ(fixture.runner.calls[0].argv, std::vector<std::string>{fixture.addon() + "/chokage"});
    EXPECT_EQ(fixture.console.waits, test.timedWaits);
    if (test.holdsPromptFile) {
      // Indexing the map gives an empty string for a missing file, so a script that made no
      // temp.txt fails this comparison. The prompt ends without CR LF.
      EXPECT_EQ(atWait["temp.txt"], "Press any key to continue . . .");
    }
    // No temp.txt may be left behind, and the files that were there before must remain.
    EXPECT_EQ(Names(Snapshot(fixture.addon())), (std::vector<std::string>{"TEXZK_EN.EXE", "chokage"}));
    EXPECT_TRUE(fixture.console.keys.empty());
    // Holds for delay 0 too, where the pause prompt goes to temp.txt and not to the console.
    EXPECT_EQ(fixture.console.output, "");
    EXPECT_EQ(fixture.console.clears, 1);
    EXPECT_EQ(fixture.currentFolder(), "C:\\TARNDECK");
    EXPECT_TRUE(fixture.recovers.empty());
  }
}

TEST(LaunchScript, AddonScriptWithRecoverOnlyRecovers) {
  LaunchFixture fixture;
  WriteFile(fixture.c() + "/TARNDECK/TARNDECK.BAT", AddonScript(" 5"));
  fixture.interpreter.runBatch("TARNDECK.BAT", {"recover"});
  EXPECT_TRUE(fixture.runner.calls.empty());
  ASSERT_EQ(fixture.recovers.size(), 1u);
  EXPECT_EQ(fixture.recovers[0].arguments, kAddonPath);
  // Unlike the game script, this one calls recover without leaving the start folder. It also ends
  // before the screen is cleared, which a normal run does once.
  EXPECT_EQ(fixture.recovers[0].folder, "C:\\TARNDECK");
  EXPECT_EQ(fixture.console.clears, 0);
  EXPECT_EQ(fixture.currentFolder(), "C:\\TARNDECK");
}

}  // namespace
}  // namespace td::test
