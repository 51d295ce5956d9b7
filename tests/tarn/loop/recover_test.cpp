// recover DIR, run through the interpreter as the launch script runs it:
// from the game's parent folder, with the game folder's full DOS path.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/interpreter/interpreter_fixture.h"
#include "support/temp_folder.h"
#include "tarn/config_line.h"
#include "tarn/loop/recover_command.h"

namespace td {
namespace {

using interpreter_test::CallbackRunner;
using interpreter_test::ScriptedConsole;
using interpreter_test::Snapshot;
using Files = std::map<std::string, std::string>;

// Base names of the families swapped in these cases. The extension tells whose place a file takes:
// wl6 for the one in use, org for the game's own set aside, a01 for patch A01's when not in use.
const std::vector<std::string> kGraphics = {"vswap", "vgahead", "vgagraph", "vgadict", "audiohed", "audiot"};
const std::vector<std::string> kLevels = {"maphead", "gamemaps"};
const std::vector<std::string> kWalls = {"vswap"};

using td::test::ConfigLine;

// Each file holds who it belongs to: "own NAME" for the game's, "P NAME" for
// patch P's, so a wrong rename shows in the contents too.
Files Own(const std::vector<std::string>& names, const std::string& dataExt) {
  Files files;
  for (const std::string& name : names) files[name + "." + dataExt] = "own " + name;
  return files;
}
// The patch and the extension are separate because a swapped-in file keeps the patch's contents
// under the game's extension: "A01" with "wl6" gives vswap.wl6 holding "A01 vswap".
Files PatchFiles(const std::vector<std::string>& names, const std::string& patch, const std::string& ext) {
  Files files;
  for (const std::string& name : names) files[name + "." + ext] = patch + " " + name;
  return files;
}
// While the game runs: the patch's files under the data extension, the
// game's own under "org".
Files Swapped(const std::vector<std::string>& names, const std::string& patch, const std::string& dataExt) {
  Files files = PatchFiles(names, patch, dataExt);
  files.merge(Own(names, "org"));
  return files;
}
// The state after a full recovery. For vswap and A01 that is vswap.a01 holding "A01 vswap" and
// vswap.wl6 holding "own vswap", with no .org file left.
Files Restored(const std::vector<std::string>& names, const std::string& patch, const std::string& patchExt,
               const std::string& dataExt) {
  Files files = PatchFiles(names, patch, patchExt);
  files.merge(Own(names, dataExt));
  return files;
}
// map::merge does not replace a name the left side already has, so on a duplicate the left
// contents win without a word. The parts added up in a case must therefore name different files.
Files operator+(Files a, Files b) {
  a.merge(b);
  return a;
}

// Program folder C:\TD, games below C:\GAMES; C: is the temporary folder.
class RecoverTest : public ::testing::Test {
 protected:
  RecoverTest()
      : disk_({{'C', root_.path()}}, root_.path()),
        interpreter_(disk_, runner_, console_, InterpreterSettings{.shell = "/bin/false"}) {
    root_.makeFolder("TD");
    root_.makeFolder("GAMES");
    // The interpreter learns recover only here; the command is given the program folder, where
    // TARNDECK.CFG, the patch list and in one case the ACTIVE file lie.
    AddRecoverCommand(interpreter_, root_.at("TD"));
  }

  void config(const std::string& lines) { root_.write("TD/TARNDECK.CFG", lines); }
  // Adds files without clearing the folder, so the tests that loop over cases remove it first;
  // otherwise leftovers of one case would show up in the next.
  void populate(const std::string& folder, const Files& files) {
    root_.makeFolder(folder);
    for (const auto& [name, contents] : files) root_.write(folder + "/" + name, contents);
  }
  // Runs "recover DIR" from the parent of the folder, as the launch script does.
  std::string recover(const std::string& line) {
    interpreter_.runLine("cd C:\\GAMES");
    // Drops what the cd may have printed, so the answer holds the output of the line alone and
    // tests can compare it whole.
    console_.output.clear();
    interpreter_.runLine(line);
    return console_.output;
  }
  Files files(const std::string& folder) {
    Files found;
    for (const auto& [name, contents] : Snapshot(root_.at(folder))) found[name] = contents;
    return found;
  }

  // Members are built in this order: disk_ needs the path of root_, and interpreter_ takes disk_,
  // runner_ and console_. Moving disk_ above root_ would read the path of an object not yet built.
  test::TempFolder root_;
  DosDisk disk_;
  ScriptedConsole console_;
  CallbackRunner runner_;
  CommandInterpreter interpreter_;
};

// One game folder before and after recover. Where both sides are the same, the command must move
// nothing and say so.
struct Case {
  const char* name;
  std::string gameId;
  // Matched without regard to case: the SOD row writes it in small letters while the test passes
  // capitals to recover.
  std::string configPath;      // the path written into TARNDECK.CFG
  // Graphics patch first, then levels patch; three blanks mean none, reported as "levels none".
  std::string active;          // contents of ACTIVE.<id>; empty: no such file
  bool activeInProgramFolder;  // else in the game folder
  Files before;
  Files after;
  std::vector<std::string> messages;  // each must appear in the output
};

// The counts in the messages are renames, two for each family: the patch's file gives up the data
// extension and the .org file takes it. WholeSwap has six graphics and two levels families, so 8 x
// 2 = 16. In ActiveNamesAnotherPatch the graphics stay and the two levels families give 4.
std::vector<Case> Cases() {
  // A vswap.a01 beside vswap.wl6 and vswap.org shows that A01 is not the patch in place, and the
  // rename would overwrite it, so nothing of that family moves. Graphics and levels are judged
  // apart: a doubt about one does not hold back the other. Families without an .org file stay as
  // they are.
  return {
      {"WholeSwap",
       "WL6",
       "C:\\GAMES\\WOLF3D",
       "\"A01\",\"B01\"\r\n",
       false,
       Swapped(kGraphics, "A01", "wl6") + Swapped(kLevels, "B01", "wl6"),
       Restored(kGraphics, "A01", "a01", "wl6") + Restored(kLevels, "B01", "b01", "wl6"),
       {"recover: put back 16 files (WL6, graphics A01, levels B01) in C:\\GAMES\\WOLF3D"}},
      {"OnlyVswapSwapped",
       "WL6",
       "C:\\GAMES\\WOLF3D",
       "\"A02\",\"B01\"\r\n",
       false,
       Swapped(kWalls, "A02", "wl6") + Own({"vgahead", "audiohed", "maphead", "gamemaps"}, "wl6") +
           PatchFiles(kLevels, "B01", "b01"),
       Restored(kWalls, "A02", "a02", "wl6") + Own({"vgahead", "audiohed", "maphead", "gamemaps"}, "wl6") +
           PatchFiles(kLevels, "B01", "b01"),
       {"put back 2 files"}},
      {"ConflictOverwritesNothing",
       "WL6",
       "C:\\GAMES\\WOLF3D",
       "\"A01\",\"B01\"\r\n",
       false,
       Swapped(kWalls, "A01", "wl6") + PatchFiles(kWalls, "other", "a01"),
       Swapped(kWalls, "A01", "wl6") + PatchFiles(kWalls, "other", "a01"),
       {"recover: left vswap.wl6, vswap.org as they are: vswap.a01 shows that A01 is not the patch swapped in",
        "put back 0 files"}},
      // The ACTIVE file names A02, but A01 (which brings every graphics
      // family, where A02 brings VSWAP only) was swapped in.
      {"ActiveNamesAnotherPatch",
       "WL6",
       "C:\\GAMES\\WOLF3D",
       "\"A02\",\"B01\"\r\n",
       false,
       Swapped(kGraphics, "A01", "wl6") + PatchFiles(kWalls, "A02", "a02") + Swapped(kLevels, "B01", "wl6"),
       Swapped(kGraphics, "A01", "wl6") + PatchFiles(kWalls, "A02", "a02") + Restored(kLevels, "B01", "b01", "wl6"),
       {"recover: left vswap.wl6, vswap.org as they are: vswap.a02 shows that A02 is not the patch swapped in",
        "recover: left vgadict.wl6, vgagraph.wl6, vgahead.wl6, vgadict.org, vgagraph.org, vgahead.org as they are",
        "put back 4 files"}},
      {"Wl0UsesWl1Files",
       "WL0",
       "C:\\GAMES\\WOLF3D",
       "\"E01\",\"F01\"\r\n",
       false,
       Swapped(kWalls, "E01", "wl1") + Swapped(kLevels, "F01", "wl1"),
       Restored(kWalls, "E01", "e01", "wl1") + Restored(kLevels, "F01", "f01", "wl1"),
       {"(WL0, graphics E01, levels F01)"}},
      {"ActiveFileBesideTheMenus",
       "SOD",
       "c:\\games\\wolf3d",
       "\"C01\",\"D01\"\r\n",
       true,
       Swapped(kWalls, "C01", "sod"),
       Restored(kWalls, "C01", "c01", "sod"),
       {"put back 2 files"}},
      {"UpperCaseNamesOnDisk",
       "WL6",
       "C:\\GAMES\\WOLF3D",
       "\"A01\",\"   \"\r\n",
       false,
       {{"VSWAP.WL6", "A01 vswap"}, {"VSWAP.ORG", "own vswap"}},
       {{"VSWAP.A01", "A01 vswap"}, {"VSWAP.WL6", "own vswap"}},
       {"(WL6, graphics A01, levels none)"}},
      {"NoActiveFileKeepsPatchInPlace",
       "WL6",
       "C:\\GAMES\\WOLF3D",
       "",
       false,
       Swapped(kWalls, "A01", "wl6"),
       Swapped(kWalls, "A01", "wl6"),
       {"recover: could not put back vswap.org: vswap.wl6 exists"}},
      {"OrgWithoutMarkerIsNamed",
       "WL6",
       "C:\\GAMES\\WOLF3D",
       "\"A01\",\"B01\"\r\n",
       false,
       Own({"vswap", "maphead"}, "wl6") + Files{{"gamemaps.org", "own gamemaps"}},
       Own({"vswap", "maphead"}, "wl6") + Files{{"gamemaps.org", "own gamemaps"}},
       {"recover: left gamemaps.org as it is"}},
      {"NothingSwapped",
       "WL6",
       "C:\\GAMES\\WOLF3D",
       "\"A01\",\"B01\"\r\n",
       false,
       Own(kGraphics, "wl6") + PatchFiles(kGraphics, "A01", "a01"),
       Own(kGraphics, "wl6") + PatchFiles(kGraphics, "A01", "a01"),
       {"recover: nothing to put back in C:\\GAMES\\WOLF3D"}},
  };
}

TEST_F(RecoverTest, PutsBackWhatTheLaunchSwappedIn) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    root_.write("TD/TARNDECK.CFG", "");
    std::filesystem::remove_all(root_.at("GAMES/WOLF3D"));
    // An ACTIVE file left in the program folder by an earlier case could name a patch for a later
    // one. Removing an absent file is no error.
    for (const char* id : {"WL6", "WL0", "SOD"}) std::filesystem::remove(root_.at(std::string("TD/ACTIVE.") + id));
    // recover gets only a folder, so the game ID, and with it the data extension, comes from the
    // line whose path matches; for WL0 that extension is wl1.
    config(ConfigLine("BAT", "Shelf", "", "") + ConfigLine(c.gameId, "The game", "WOLF3D", c.configPath));
    populate("GAMES/WOLF3D", c.before);
    if (!c.active.empty()) {
      root_.write((c.activeInProgramFolder ? "TD/ACTIVE." : "GAMES/WOLF3D/ACTIVE.") + c.gameId, c.active);
    }
    Files expected = c.after;
    // recover leaves the ACTIVE file in place, so it belongs to the expected folder; one in the
    // program folder is outside the comparison.
    if (!c.active.empty() && !c.activeInProgramFolder) expected["ACTIVE." + c.gameId] = c.active;

    const std::string output = recover("recover C:\\GAMES\\WOLF3D");

    EXPECT_EQ(files("GAMES/WOLF3D"), expected);
    for (const std::string& message : c.messages) EXPECT_NE(output.find(message), std::string::npos) << output;
  }
}

TEST_F(RecoverTest, CommandNameIgnoresCaseAndFolderMayBeQuoted) {
  config(ConfigLine("WL6", "The game", "WOLF3D", "C:\\GAMES\\WOLF3D"));
  populate("GAMES/WOLF3D", Swapped(kWalls, "A01", "wl6") + Files{{"ACTIVE.WL6", "\"A01\",\"B01\"\r\n"}});

  recover("ReCoVeR \"C:\\GAMES\\WOLF3D\"");

  const Files active = {{"ACTIVE.WL6", "\"A01\",\"B01\"\r\n"}};
  EXPECT_EQ(files("GAMES/WOLF3D"), Restored(kWalls, "A01", "a01", "wl6") + active);
}

TEST_F(RecoverTest, FolderOfNoGameIsLeftAlone) {
  config(ConfigLine("WL6", "The game", "WOLF3D", "C:\\GAMES\\WOLF3D"));
  struct Shape {
    Files files;
    std::string message;
  };
  // Without an .org file nothing was set aside, so the first folder gets the plain answer. In the
  // second no game ID tells which extension to restore, so the .org files are named and left.
  const std::vector<Shape> shapes = {
      {{{"operatio", "run me"}}, "recover: nothing to put back in C:\\GAMES\\ADDON\r\n"},
      {{{"vswap.org", "old"}, {"vswap.wl6", "new"}, {"MAPHEAD.ORG", "old"}},
       "recover: C:\\GAMES\\ADDON is no game folder of TARNDECK.CFG; left as they are: MAPHEAD.ORG, "
       "vswap.org\r\n"},
  };
  for (const Shape& shape : shapes) {
    std::filesystem::remove_all(root_.at("GAMES/ADDON"));
    populate("GAMES/ADDON", shape.files);

    EXPECT_EQ(recover("recover C:\\GAMES\\ADDON"), shape.message);
    EXPECT_EQ(files("GAMES/ADDON"), shape.files);
  }
}

TEST_F(RecoverTest, MissingFolderOrArgumentIsReported) {
  config(ConfigLine("WL6", "The game", "WOLF3D", "C:\\GAMES\\WOLF3D"));
  EXPECT_EQ(recover("recover C:\\GAMES\\NOWHERE"), "recover: there is no folder C:\\GAMES\\NOWHERE\r\n");
  EXPECT_NE(recover("recover").find("recover DIR"), std::string::npos);
}

TEST_F(RecoverTest, OutputFollowsRedirection) {
  config(ConfigLine("WL6", "The game", "WOLF3D", "C:\\GAMES\\WOLF3D"));
  populate("GAMES/ADDON", {{"x", "x"}});

  // An empty console and the full message in LOG.TXT together show that the command writes through
  // the interpreter's redirected output, not straight to the console.
  EXPECT_EQ(recover("recover C:\\GAMES\\ADDON > C:\\TD\\LOG.TXT"), "");
  EXPECT_EQ(root_.read("TD/LOG.TXT"), "recover: nothing to put back in C:\\GAMES\\ADDON\r\n");
}

// The ACTIVE file names a patch whose files are all in place, or none: the
// patch swapped in is the one listed patch whose files of the swapped
// families are missing here (its README stays). Exactly one: it goes back;
// several: nothing moves, and the renames for each are given as mv lines.
TEST_F(RecoverTest, TheOnePatchWhoseFilesAreMissingIsTheOneSwappedIn) {
  struct Shape {
    const char* name;
    std::string active;  // empty: no ACTIVE file
    // IDs written to GRAPHICS.WL6. 000 has no files here either, yet does not count as a
    // candidate, or no shape would have just one.
    std::vector<std::string> listed;
    bool putBack;
    std::string message;
  };
  // vswap.a02 is in the folder, which rules out A02; vswap.a01 is absent, which leaves A01 as the
  // only candidate. Listing A03 as well, with no vswap.a03 here, makes two, so only mv lines are
  // printed. Each pair moves the patch's file away first, since mv -n would not put vswap.org over
  // an existing vswap.wl6.
  const std::vector<Shape> shapes = {
      {"ActiveNamesAPatchInPlace",
       "\"A02\",\"   \"\r\n",
       {"000", "A01", "A02"},
       true,
       "recover: vswap.a02 shows that A02 is not the patch swapped in; A01 is the only graphics patch listed whose "
       "files are not here, so it is the one swapped in\r\n"},
      {"NoActiveFile",
       "",
       {"000", "A01", "A02"},
       true,
       "recover: ACTIVE.WL6 names no graphics patch; A01 is the only graphics patch listed whose files are not "
       "here, so it is the one swapped in\r\n"},
      {"TwoMayBeIt",
       "\"A02\",\"   \"\r\n",
       {"000", "A01", "A02", "A03"},
       false,
       "recover: if A01 was swapped in, these renames put it back:\r\n"
       "recover:   mv -n -- '" +
           root_.at("GAMES/WOLF3D/vswap.wl6") + "' '" + root_.at("GAMES/WOLF3D/vswap.a01") +
           "'\r\n"
           "recover:   mv -n -- '" +
           root_.at("GAMES/WOLF3D/vswap.org") + "' '" + root_.at("GAMES/WOLF3D/vswap.wl6") +
           "'\r\n"
           "recover: if A03 was swapped in, these renames put it back:\r\n"},
  };
  // Each of the three patches has its readme here, even A01 and A03, so a readme must not count as
  // proof that a patch's files are in place.
  const Files readmes = {{"readme.a01", "A01"}, {"readme.a02", "A02"}, {"readme.a03", "A03"}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    std::filesystem::remove_all(root_.at("GAMES/WOLF3D"));
    config(ConfigLine("WL6", "The game", "WOLF3D", "C:\\GAMES\\WOLF3D"));
    std::string list;
    for (const std::string& id : shape.listed) list += id + " A patch\r\n";
    root_.write("TD/GRAPHICS.WL6", list);
    Files before = Swapped(kWalls, "A01", "wl6") + PatchFiles(kWalls, "A02", "a02") + readmes;
    if (!shape.active.empty()) before["ACTIVE.WL6"] = shape.active;
    populate("GAMES/WOLF3D", before);

    const std::string output = recover("recover C:\\GAMES\\WOLF3D");

    Files after = Restored(kWalls, "A01", "a01", "wl6") + PatchFiles(kWalls, "A02", "a02") + readmes;
    if (!shape.active.empty()) after["ACTIVE.WL6"] = shape.active;
    EXPECT_EQ(files("GAMES/WOLF3D"), shape.putBack ? after : before);
    EXPECT_NE(output.find(shape.message), std::string::npos) << output;
  }
}

}  // namespace
}  // namespace td
