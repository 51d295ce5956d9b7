// tarn check, run in-process through the command line on the demo
// installation: clean as written, and with one kind of breakage at a time
// each found as exactly one line with exit status 1; several at once are
// grouped by game in TARNDECK.CFG order.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "install/menu_columns.h"
#include "support/temp_folder.h"
#include "tarn/cli/tarn_cli.h"
#include "tarn/demo/demo_installation.h"
#include "tarn/run_cli.h"

namespace td {
namespace {

using test::CliResult;
using test::RunCli;

namespace fs = std::filesystem;
using install::MenuField;
using install::MenuFileKind;

// A patch list line as the editor writes it.
std::string ListLine(MenuFileKind kind, const std::string& id, const std::string& title) {
  // Starting from a blank line puts the fields at their columns whatever their length, and the
  // blank tail stays before the line end.
  std::string line = install::BlankMenuLine();
  install::WriteField(line, kind, MenuField::kId, id);
  install::WriteField(line, kind, MenuField::kTitle, title);
  return line + "\r\n";
}

// The demo in SHELF of a temporary folder that is drive D:, so that its
// DOS paths read D:\SHELF\...
class CheckTest : public ::testing::Test {
 protected:
  // Resolved first, since the drive setting and the expected texts are all built from this path,
  // and a temporary folder may lie behind a symbolic link.
  CheckTest() : root_(fs::canonical(temp_.path()).string()) {
    // The environment belongs to the whole process, and the check runs inside it, so the setting
    // reaches it directly; the destructor takes it away again.
    setenv("TARNDECK_DRIVES", ("D=" + root_).c_str(), 1);
    const tarn::Outcome made = WriteDemoInstallation(root_ + "/SHELF");
    // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(made.ok()) << made.message();
  }
  ~CheckTest() override { unsetenv("TARNDECK_DRIVES"); }

  std::string at(const std::string& relative) const { return root_ + "/SHELF/" + relative; }
  std::string program() const { return at("TARNDECK"); }
  // The command the check gives for a rename that puts a file right.
  std::string Mv(const std::string& from, const std::string& to) const {
    // This has to match the printed command to the letter: -n keeps mv from overwriting a file,
    // and -- ends its options before the quoted paths.
    return "mv -n -- '" + at(from) + "' '" + at(to) + "'";
  }
  CliResult check() const { return RunCli({"check", program()}); }

  void append(const std::string& relative, const std::string& bytes) const {
    // Reads the whole file and writes it back longer, so the new bytes follow whatever the demo
    // wrote there.
    temp_.write("SHELF/" + relative, temp_.read("SHELF/" + relative) + bytes);
  }
  // remove_all counts what it removed, so a misspelt name fails the test here instead of leaving
  // the demo unbroken. The ASSERT leaves only this helper, and the test goes on.
  void remove(const std::string& relative) const { ASSERT_TRUE(fs::remove_all(at(relative)) > 0) << relative; }
  void rename(const std::string& from, const std::string& to) const { fs::rename(at(from), at(to)); }
  void write(const std::string& relative, const std::string& bytes) const { temp_.write("SHELF/" + relative, bytes); }

  std::string summary(int findings) const {
    const std::string counted = findings == 0   ? "no findings"
                                : findings == 1 ? "1 finding"
                                                : std::to_string(findings) + " findings";
    // The counts are those of the whole demo, so this fits only while TARNDECK.CFG and ADDON.CFG
    // still list 3 games and 2 add-ons. One finding is singular: summary(1) says "1 finding",
    // summary(6) "6 findings".
    return "tarn check: " + counted + " in " + program() + " (3 games, 2 add-ons)\n";
  }

  // Must be declared before root_, whose initializer asks it for its path; members are made in the
  // order of their declaration.
  test::TempFolder temp_;
  std::string root_;
};

// Each heading is the full line the check prints above a game's findings, its path being the DOS
// one on drive D:. A change of the demo's folders or of the drive letter has to be followed here.
const std::string kWolf = "WL6 (D:\\SHELF\\GAMES\\WOLF3D):\n";
const std::string kShareware = "WL1 (D:\\SHELF\\GAMES\\WOLF3DSW):\n";
const std::string kSpear = "SOD (D:\\SHELF\\GAMES\\SPEAR):\n";
const std::string kAddons = "Add-ons (ADDON.CFG):\n";

TEST_F(CheckTest, TheDemoIsClean) {
  CliResult result = check();
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(result.out, summary(0));
  EXPECT_EQ(result.err, "");
}

// What the program reads as no patch, or as a patch that plays with the
// game's own files, or does not read at all, is no finding.
TEST_F(CheckTest, EntriesWithoutDataFilesAndUnreadLinesAreFine) {
  // The demo gets no data files for ORI, and that alone must not count as a breakage.
  append("TARNDECK/GRAPHICS.WL6", ListLine(MenuFileKind::kGraphics, "ORI", "Original graphics"));
  // Two cases in one: an empty line, then a line with a title but a blank ID.
  append("TARNDECK/LEVELS.WL6", "\r\n" + ListLine(MenuFileKind::kLevels, "   ", "Original levels"));
  // Past a Ctrl-Z the menu program reads nothing.
  append("TARNDECK/LEVELS.SOD", "\x1a" + ListLine(MenuFileKind::kLevels, "EXE", "Never read") + "\r\n");
  // An add-on's own documents (extension in characters 15 to 17 of its
  // command) stand in for README.TXT; a blank line of ADDON.CFG is no add-on.
  std::string addons = temp_.read("SHELF/TARNDECK/ADDON.CFG");
  // The text is the whole file, but its first line starts at offset 0, so the columns fall on the
  // first add-on. OPERATIO is 8 characters and 6 blanks follow, which puts DOC at characters 15 to
  // 17.
  install::WriteField(addons, MenuFileKind::kAddons, MenuField::kCommand, "OPERATIO      DOC");
  // The added line end makes a blank last line, and the summary must still count 2 add-ons.
  write("TARNDECK/ADDON.CFG", addons + "\r\n");
  // With README.TXT gone, only the DOC extension in the command leads to a document; the
  // lower-case name must be found too.
  rename("ADDONS/OPERATIO/README.TXT", "ADDONS/OPERATIO/readme.doc");

  CliResult result = check();
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(result.out, summary(0));
}

TEST_F(CheckTest, EachKindOfBreakageIsOneLine) {
  struct Case {
    std::string what;
    std::function<void()> breakIt;
    std::string heading;
    std::string line;
  };
  // Heads the findings that belong to the installation as a whole and not to one game.
  const std::string programHeading = "Program folder " + program() + ":\n";
  const std::vector<Case> cases = {
      {"no game folder", [&] { remove("GAMES/SPEAR"); }, kSpear, "the game folder D:\\SHELF\\GAMES\\SPEAR is missing"},
      {"a game folder on no drive",
       [&] {
         std::string config = temp_.read("SHELF/TARNDECK/TARNDECK.CFG");
         const std::size_t from = config.find("SOD ");
         // Takes the line without its line end, so that the fields are written at columns counted
         // from its own start.
         std::string line = config.substr(from, config.find("\r\n", from) - from);
         const std::string path = "Q:\\SPEAR";
         // The blanks wipe out the old path, which is longer: Q:\SPEAR has 8 characters and
         // D:\SHELF\GAMES\SPEAR has 20, so 12 would otherwise be left behind.
         install::WriteField(line, MenuFileKind::kMainMenu, MenuField::kPath, path + std::string(128, ' '));
         // As many characters are taken out as are put in, which relies on the line keeping its
         // length and leaves the lines after it untouched.
         write("TARNDECK/TARNDECK.CFG", config.replace(from, line.size(), line));
       },
       "SOD (Q:\\SPEAR):\n", "the game folder Q:\\SPEAR lies on no DOS drive (see TARNDECK_DRIVES)"},
      {"a game file", [&] { remove("GAMES/WOLF3D/vgadict.wl6"); }, kWolf, "the game's own VGADICT.WL6 is missing"},
      {"two of a game's family",
       [&] {
         // Two files of one family are removed, and the check must name both in a single finding.
         remove("GAMES/SPEAR/maphead.sod");
         remove("GAMES/SPEAR/gamemaps.sod");
       },
       kSpear, "the game's own MAPHEAD.SOD and the maps (GAMEMAPS.SOD or MAPTEMP.SOD) are missing"},
      {"a patch's family in part", [&] { remove("GAMES/WOLF3D/vgagraph.a01"); }, kWolf,
       "GRAPHICS.WL6 line 2, A01 \"Blue stone castle\": VGAGRAPH.A01 is missing (VGAHEAD, VGAGRAPH and VGADICT go "
       "together)"},
      {"a patch's marker", [&] { remove("GAMES/WOLF3D/maphead.b02"); }, kWolf,
       "LEVELS.WL6 line 3, B02 \"Episode two remix\": MAPHEAD.B02 is missing (MAPHEAD goes with its maps, GAMEMAPS "
       "or MAPTEMP)"},
      {"a patch's maps", [&] { remove("GAMES/WOLF3D/gamemaps.b02"); }, kWolf,
       "LEVELS.WL6 line 3, B02 \"Episode two remix\": the maps (GAMEMAPS.B02 or MAPTEMP.B02) are missing (MAPHEAD "
       "goes with its maps, GAMEMAPS or MAPTEMP)"},
      {"a list", [&] { remove("TARNDECK/LEVELS.WL1"); }, kShareware, "LEVELS.WL1 is missing"},
      {"an ID twice, in another case",
       [&] { append("TARNDECK/LEVELS.WL6", ListLine(MenuFileKind::kLevels, "b01", "Castle again")); }, kWolf,
       "LEVELS.WL6 line 4, b01 \"Castle again\": the ID b01 is used on line 2 too"},
      {"a program's extension as ID",
       [&] { append("TARNDECK/GRAPHICS.WL1", ListLine(MenuFileKind::kGraphics, "exe", "Programs")); }, kShareware,
       "GRAPHICS.WL1 line 3, exe \"Programs\": the ID exe is dangerous: it is a game's or a program's own "
       "extension"},
      {"the backup extension as ID",
       [&] { append("TARNDECK/GRAPHICS.WL1", ListLine(MenuFileKind::kGraphics, "Org", "Backups")); }, kShareware,
       "GRAPHICS.WL1 line 3, Org \"Backups\": the ID Org is dangerous: the game's own files take it while a patch "
       "is in"},
      {"a wildcard in an ID", [&] { append("TARNDECK/LEVELS.SOD", ListLine(MenuFileKind::kLevels, "D?1", "Any")); },
       kSpear,
       "LEVELS.SOD line 4, D?1 \"Any\": the ID D?1 is dangerous: an ID holds only letters, digits and _ - $ ! # @ ~"},
      {"an unlisted active patch", [&] { write("GAMES/SPEAR/ACTIVE.SOD", "\"C01\",\"D09\"\r\n"); }, kSpear,
       "ACTIVE.SOD names the levels patch D09, which LEVELS.SOD does not list"},
      // The game menu compares the IDs exactly.
      {"an active patch in another case", [&] { write("GAMES/SPEAR/ACTIVE.SOD", "\"c01\",\"D01\"\r\n"); }, kSpear,
       "ACTIVE.SOD names the graphics patch c01, which GRAPHICS.SOD does not list"},
      {"backups left",
       [&] {
         // The order matters: the game's own file has to be out of the way first, or the second
         // rename would replace it. The expected repair runs the same two renames backwards, last
         // one first.
         rename("GAMES/WOLF3D/vswap.wl6", "GAMES/WOLF3D/vswap.org");
         rename("GAMES/WOLF3D/vswap.a01", "GAMES/WOLF3D/vswap.wl6");
       },
       kWolf,
       "left half swapped by a launch that was cut off: vswap.org; these renames put it right:\n    " +
           Mv("GAMES/WOLF3D/vswap.wl6", "GAMES/WOLF3D/vswap.a01") + "\n    " +
           Mv("GAMES/WOLF3D/vswap.org", "GAMES/WOLF3D/vswap.wl6")},
      {"a journal left",
       [&] { write("TARNDECK/TARNDECK.JNL", "# renames\n" + at("GAMES/WOLF3D") + "\tvswap.wl6\tvswap.org\n"); },
       programHeading,
       "TARNDECK.JNL is left by a launch that was cut off among its renames; the next tarn here undoes them"},
      {"a patch's document", [&] { remove("GAMES/WOLF3DSW/readme.e01"); }, kShareware,
       "GRAPHICS.WL1 line 2, E01 \"Sharper walls\": README.E01 is missing"},
      {"an add-on's document", [&] { remove("ADDONS/CASTLE/README.TXT"); }, kAddons,
       "ADDON.CFG line 2, \"Castle Placeholder\": no document: neither README nor README.TXT is in the folder"},
      {"an add-on's folder", [&] { remove("ADDONS/OPERATIO"); }, kAddons,
       "ADDON.CFG line 1, \"Operation Stand-in\": the folder D:\\SHELF\\ADDONS\\OPERATIO is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case on a demo of its own.
    fs::remove_all(root_ + "/SHELF");
    // Written anew after the old one is gone, so no breakage reaches the next case; it must come
    // before breakIt, which changes these files.
    const tarn::Outcome made = WriteDemoInstallation(root_ + "/SHELF");
    ASSERT_TRUE(made.ok()) << made.message();
    c.breakIt();
    CliResult result = check();
    EXPECT_EQ(result.status, 1);
    // The whole output is compared, so a second finding caused by the same breakage fails the case
    // as well. The line in the table carries neither its indent nor its line end.
    EXPECT_EQ(result.out, c.heading + "  " + c.line + "\n" + summary(1));
  }
}

TEST_F(CheckTest, FindingsAreGroupedByGameInMenuOrder) {
  // The breakages are made in another order than the report lists them, so the grouping cannot
  // come from the order of the changes.
  remove("GAMES/SPEAR/audiot.sod");
  remove("GAMES/WOLF3D/readme.b01");
  append("TARNDECK/GRAPHICS.WL6", ListLine(MenuFileKind::kGraphics, "A02", "Walls again"));
  remove("ADDONS/CASTLE/README.TXT");
  // A journal that holds nothing but its comment line is still reported.
  write("TARNDECK/TARNDECK.JNL", "# renames\n");
  // Here vswap.sod stays where it is and no contents are swapped, so the expected renames rest on
  // the names alone: a backup is there and the file of C02 is gone.
  rename("GAMES/SPEAR/vswap.c02", "GAMES/SPEAR/VSWAP.ORG");

  CliResult result = check();
  EXPECT_EQ(result.status, 1);
  // WL1 has no finding and so no heading between WL6 and SOD. The half swap counts once although
  // it prints two renames: 1 for the program folder, 2 for WL6, 2 for SOD and 1 for the add-ons
  // make 6.
  EXPECT_EQ(
      result.out,
      "Program folder " + program() +
          ":\n"
          "  TARNDECK.JNL is left by a launch that was cut off among its renames; the next tarn here undoes them\n" +
          kWolf +
          "  GRAPHICS.WL6 line 4, A02 \"Walls again\": the ID A02 is used on line 3 too\n"
          "  LEVELS.WL6 line 2, B01 \"Castle of shadows\": README.B01 is missing\n" +
          kSpear +
          "  the game's own AUDIOT.SOD is missing\n"
          "  left half swapped by a launch that was cut off: VSWAP.ORG; these renames put it right:\n"
          "    " +
          Mv("GAMES/SPEAR/vswap.sod", "GAMES/SPEAR/vswap.c02") +
          "\n"
          "    " +
          Mv("GAMES/SPEAR/VSWAP.ORG", "GAMES/SPEAR/VSWAP.SOD") + "\n" + kAddons +
          "  ADDON.CFG line 2, \"Castle Placeholder\": no document: neither README nor README.TXT is in the "
          "folder\n" +
          summary(6));
}

TEST_F(CheckTest, AFolderThatIsNoInstallation) {
  remove("TARNDECK/TARNDECK.CFG");
  CliResult bare = check();
  EXPECT_EQ(bare.status, 1);
  // Written out because summary() speaks of 3 games and 2 add-ons; without TARNDECK.CFG both
  // counts are 0, and the missing file is the only finding.
  EXPECT_EQ(bare.out, "Program folder " + program() + ":\n  TARNDECK.CFG is missing\ntarn check: 1 finding in " +
                          program() + " (0 games, 0 add-ons)\n");

  // A folder that does not exist is an error and not a finding: the message goes to the error
  // output and nothing to the report, though the status is 1 in both cases.
  CliResult none = RunCli({"check", at("NOWHERE")});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "tarn: there is no folder " + at("NOWHERE") + "\n");

  // A usage error is one line and the way to the help.
  const std::pair<std::vector<std::string>, std::string> wrongs[] = {
      {{"check", "a", "b"}, "tarn check: unexpected argument b\nTry 'tarn check --help'.\n"},
      {{"check", "--all"}, "tarn check: unknown option --all\nTry 'tarn check --help'.\n"}};
  for (const auto& [wrong, said] : wrongs) {
    CliResult refused = RunCli(wrong);
    // Status 2 sets a wrong command line apart from the 1 of a check that found something.
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, said);
  }
  CliResult help = RunCli({"check", "--help"});
  EXPECT_EQ(help.status, 0);
  const std::string usage = "Usage: tarn check [DIR]\n\n";
  // Only the usage line and one example are fixed, so the rest of the help text may change without
  // touching this test.
  EXPECT_EQ(help.out.substr(0, usage.size()), usage);
  EXPECT_NE(help.out.find("tarn check ~/shelf/TARNDECK\n"), std::string::npos);
}

// Without DIR, tarn check takes $TARNDECK_HOME, as a start does.
TEST_F(CheckTest, TheProgramFolderComesFromTheHomeSetting) {
  // The demo is broken in one place so that the report proves which folder was read; the expected
  // finding can come only from this installation.
  remove("GAMES/WOLF3DSW/vswap.wl1");
  setenv("TARNDECK_HOME", program().c_str(), 1);
  CliResult result = RunCli({"check"});
  // Taken away before the expectations, so that a failure among them cannot leave the setting
  // behind for later tests.
  unsetenv("TARNDECK_HOME");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, kShareware + "  the game's own VSWAP.WL1 is missing\n" + summary(1));
}

}  // namespace
}  // namespace td
