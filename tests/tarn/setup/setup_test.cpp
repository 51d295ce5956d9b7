// The setup commands on made-up installations: init writes a starter
// installation, add-game a game that the game menu then shows with its
// Original entries and no error, tarn check finds nothing in what they
// wrote, every refusal leaves every file as it was, scan lists what it
// finds, and remove after import gives back the bytes from before it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <sstream>

#include "install/engine_record.h"
#include "install/menu_columns.h"
#include "install/menu_file_text.h"
#include "launcher/launcher_menus.h"
#include "support/headless_program.h"
#include "tarn/demo/demo_installation.h"
#include "tarn/run_cli.h"
#include "tarn/setup/add_game_command.h"
#include "tarn/setup/init_command.h"
#include "tarn/setup/program_home.h"
#include "tarn/setup/setup_fixture.h"

namespace td::setup {
namespace {

namespace fs = std::filesystem;
using test::RunCli;
using test::TempFolder;

// Gives the bytes expected for one menu record in a file: MenuRecord's text closed with CR LF. The
// tests compare whole files with it, and one case appends it 17 times to fill the main menu.
std::string Record(const std::string& text) { return install::MenuRecord(text) + "\r\n"; }

// What one command gave back: its exit status and what it wrote to each stream, kept apart so that
// a test can demand that a refusal left the output stream empty.
struct Output {
  int status;
  std::string out;
  std::string err;
};

// Runs init in this process with string streams in place of the console. The streams are read
// after the call has returned, so the result holds the complete text. An empty pager stands for a
// user who has none set.
Output Init(const std::string& folder, const std::string& pager = "") {
  std::ostringstream out, err;
  const int status = InitInstallation({folder, pager, "tarn add-game", {}}, out, err);
  return {status, out.str(), err.str()};
}

// Takes the options by value, so a caller can run a dry run, flip dryRun and pass the same options
// again without the first call having altered them.
Output Add(AddGameOptions options) {
  std::ostringstream out, err;
  const int status = AddGame(options, out, err);
  return {status, out.str(), err.str()};
}

// A temporary folder as drive C:, the program folder TD in it.
class SetupTest : public ::testing::Test {
 protected:
  // PATH holds only the folder bin of the temporary folder, with a DOSBox
  // for add-game to find there.
  SetupTest() : root_(fs::canonical(temp_.path()).string()) {
    // The old values are copied into strings before the environment changes, because the pointer
    // getenv returns need not stay valid after setenv or unsetenv.
    if (const char* path = std::getenv("PATH")) path_ = path;
    if (const char* runner = std::getenv("TARNDECK_DOS_RUNNER")) runner_ = runner;
    temp_.write("bin/dosbox", "#!/bin/sh\n");
    // Sets the mode to read, write and execute for the owner. Without the execute bit a search of
    // PATH would have no reason to take the file for a program.
    fs::permissions(root_ + "/bin/dosbox", fs::perms::owner_all);
    // PATH is replaced, not extended: a DOSBox or ECWolf installed on the machine that runs the
    // tests would otherwise turn up in the exact messages they compare.
    setenv("PATH", (root_ + "/bin").c_str(), 1);
    // With this variable gone, the DOS runner has to come from PATH, as the expected text "found
    // on PATH" says.
    unsetenv("TARNDECK_DOS_RUNNER");
  }
  // The environment belongs to the whole process, so it is put back for the tests that follow. A
  // destructor does this even when an ASSERT ends the test early. A runner variable that was unset
  // stays unset, as the constructor left it.
  ~SetupTest() override {
    setenv("PATH", path_.c_str(), 1);
    if (runner_) setenv("TARNDECK_DOS_RUNNER", runner_->c_str(), 1);
  }

  // Options for adding the folder `game` of the temporary folder to the installation in TD. Since
  // C: is the temporary folder itself, "wolf" is root_ + "/wolf" on the host and C:\wolf in the
  // menu files. Tests change single fields of the result.
  AddGameOptions options(const std::string& game) const {
    AddGameOptions options;
    options.programFolder = root_ + "/TD";
    options.folder = root_ + "/" + game;
    options.drives = {{'C', root_}};
    return options;
  }
  // Makes a complete WL6 game: the eight data files and WOLF3D.EXE, nine files in sum, which is
  // the number the expected RELEASE.WL6 message gives.
  void wolf(const std::string& folder) const {
    test::WriteGameFiles(temp_, folder, "WL6");
    // "MZ" is the signature at the start of a DOS executable; the file has nothing after it.
    temp_.write(folder + "/WOLF3D.EXE", "MZ");
  }

  // Must stay declared before root_: members are initialised in the order of their declaration,
  // and root_ is made from temp_.path().
  TempFolder temp_;
  // The canonical path, with symbolic links resolved. The tests compare printed paths letter by
  // letter, and a temporary folder reached through a link could otherwise be spelled in two ways.
  std::string root_;
  std::string path_;
  // Empty when the variable was not set, which differs from set to an empty text; the destructor
  // restores it just when there is a value.
  std::optional<std::string> runner_;
};

// Two runs on one folder: the first must create the files with exactly these bytes, the second
// must refuse because of TARNDECK.CFG and change nothing.
TEST_F(SetupTest, InitWritesAStarterInstallationAndNeverOverOne) {
  // Neither new nor new/TD is there yet, so init has to make the parent folder too. The pager has
  // an option, which must not reach the TXT line: "less -R" becomes "less" there.
  const Output made = Init(root_ + "/new/TD", "less -R");
  EXPECT_EQ(made.status, 0) << made.err;
  const std::string folder = "new/TD/";
  using install::MenuField;
  // Builds an expected main menu line by writing each field into a blank line at its own columns.
  // The test thus follows the column table instead of repeating counts of blanks; an empty
  // argument leaves its field blank.
  auto line = [](const std::string& id, const std::string& title, const std::string& command) {
    std::string text = install::BlankMenuLine();
    install::WriteField(text, install::MenuFileKind::kMainMenu, MenuField::kId, id);
    install::WriteField(text, install::MenuFileKind::kMainMenu, MenuField::kTitle, title);
    install::WriteField(text, install::MenuFileKind::kMainMenu, MenuField::kCommand, command);
    return text + "\r\n";
  };
  EXPECT_EQ(temp_.read(folder + "TARNDECK.CFG"), line("BAT", "My games", "") + line("TXT", "", "less") +
                                                     line("MEN", "Edit menus and colours", "") +
                                                     line("END", "Exit TarnDeck", ""));
  EXPECT_EQ(temp_.read(folder + "COLOR.CFG"), "31,27,112,2,23\r\n");
  EXPECT_EQ(temp_.read(folder + "ADDON.CFG"), "");
  EXPECT_EQ(temp_.read(folder + "MENUFLAG.TRN"), "1,1\r\n");
  EXPECT_NE(made.out.find("wrote TARNDECK.CFG\n"), std::string::npos);
  EXPECT_NE(made.out.find("Next, add a game's folder: tarn add-game FOLDER\n"), std::string::npos);

  // The snapshot covers the whole temporary folder, not just TD, so a file that the refused run
  // wrote beside the installation would show as well.
  const auto before = test::TreeSnapshot(root_);
  const Output again = Init(root_ + "/new/TD");
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "tarn init: " + root_ +
                           "/new/TD holds an installation already (TARNDECK.CFG); nothing was "
                           "written.\n");
  EXPECT_EQ(test::TreeSnapshot(root_), before);
}

// Without a TARNDECK.CFG the folder counts as no installation, so init goes ahead and fills in
// what is missing around the files it finds.
TEST_F(SetupTest, InitKeepsFilesThatAreThere) {
  temp_.write("TD/COLOR.CFG", "23,31,112,2,7\r\n");
  temp_.write("TD/MENUFLAG.END", "1,1\r\n");
  const Output made = Init(root_ + "/TD");
  EXPECT_EQ(made.status, 0);
  EXPECT_EQ(temp_.read("TD/COLOR.CFG"), "23,31,112,2,7\r\n");
  // MENUFLAG.END takes the place of MENUFLAG.TRN: when the one is there, init must not write the
  // other beside it.
  EXPECT_FALSE(fs::exists(root_ + "/TD/MENUFLAG.TRN"));
  EXPECT_NE(made.out.find("kept COLOR.CFG (it was there)\n"), std::string::npos);
  EXPECT_NE(made.out.find("kept MENUFLAG.END (it was there)\n"), std::string::npos);
}

// The viewer is the pager's first word without its folder and options: "/usr/bin/less -FX" gives
// "less". An empty or blank pager falls back to "less", while another program such as "most" is
// kept.
TEST(ViewerProgram, TakesThePagersProgramName) {
  for (auto [pager, viewer] :
       {std::pair{"", "less"}, {"most", "most"}, {"less -R", "less"}, {"/usr/bin/less -FX", "less"}, {"  ", "less"}})
    EXPECT_EQ(ViewerProgram(pager), viewer) << pager;
}

// init, add-game, check: a folder name with blanks and more than eight
// characters, the line before the editor and leave items, the lists and
// ACTIVE with the Original entries, and no finding.
TEST_F(SetupTest, InitThenAddGameThenCheckFindsNothing) {
  // ASSERT, not EXPECT: without the installation the later steps would fail for reasons that have
  // nothing to do with add-game.
  ASSERT_EQ(Init(root_ + "/TD").status, 0);
  wolf("games/My Wolfenstein 3-D");
  const Output added = Add(options("games/My Wolfenstein 3-D"));
  ASSERT_EQ(added.status, 0) << added.err;
  const std::string dos = "C:\\games\\My Wolfenstein 3-D";
  // Compares the complete output, so the order of the messages counts too: edition, engine, then
  // each file written, then the next step for the user.
  EXPECT_EQ(added.out, "tarn add-game: WL6 Wolfenstein 3-D (registered v1.4) in " + root_ +
                           "/games/My Wolfenstein 3-D\n"
                           "tarn add-game: WL6 plays " +
                           root_ + "/games/My Wolfenstein 3-D/WOLF3D.EXE with DOSBox (" + root_ +
                           "/bin/dosbox, found on PATH)\n"
                           "wrote TARNDECK.CFG: WL6 \"Wolfenstein 3-D (registered v1.4)\", command WOLF3D, folder " +
                           dos +
                           "\nwrote GRAPHICS.WL6: 000 \"Original graphics\"\n"
                           "wrote LEVELS.WL6: 000 \"Original levels\"\n"
                           "wrote ACTIVE.WL6 in " +
                           dos +
                           ": \"000\",\"000\"\n"
                           "wrote RELEASE.WL6: unknown release, 9 files\n"
                           "Start TarnDeck and choose \"Wolfenstein 3-D (registered v1.4)\"; add patches with "
                           "tarn import WL6 SOURCE.\n");
  const std::vector<std::string> lines = install::ReaderLines(temp_.read("TD/TARNDECK.CFG"));
  // The starter's four lines and the new one. The game goes to index 2, after BAT and TXT and
  // before MEN and END, so the editor and leave items stay last.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2].substr(0, 3), "WL6");
  // The menu line holds the DOS path on drive C:, not the host path that the messages name the
  // folder by.
  EXPECT_EQ(install::ReadField(lines[2], install::MenuFileKind::kMainMenu, install::MenuField::kPath), dos);
  EXPECT_EQ(lines[3].substr(0, 3), "MEN");
  EXPECT_EQ(temp_.read("TD/GRAPHICS.WL6"), Record("000 Original graphics"));
  EXPECT_EQ(temp_.read("TD/LEVELS.WL6"), Record("000 Original levels"));
  EXPECT_EQ(temp_.read("games/My Wolfenstein 3-D/ACTIVE.WL6"), "\"000\",\"000\"\r\n");

  // RunCli takes only command-line words, so the drive that Add gets in its options comes from the
  // environment here. Check needs it to find the game's C: path on the host. It is unset at once
  // so that no later test inherits it.
  setenv("TARNDECK_DRIVES", ("C=" + root_).c_str(), 1);
  const test::CliResult checked = RunCli({"check", root_ + "/TD"});
  unsetenv("TARNDECK_DRIVES");
  EXPECT_EQ(checked.status, 0) << checked.out;
  EXPECT_EQ(checked.out, "tarn check: no findings in " + root_ + "/TD (1 game, 0 add-ons)\n");
}

// The first visit of the new game's menu: both Original entries active, no
// error screen, no notice.
TEST(AddGameProgram, FirstVisitOfTheGameMenuShowsTheOriginalEntries) {
  // HeadlessProgram has a temporary folder of its own, and the installation is made in that one so
  // that the launcher reads what init and add-game wrote.
  test::HeadlessProgram program;
  program.menus = LauncherMenus();
  const std::string root = fs::canonical(program.folder.path()).string();
  ASSERT_EQ(Init(root + "/TD").status, 0);
  // Lower-case names this time, such as vswap.wl6: the game must be recognised from them as well
  // as from upper-case ones.
  test::WriteGameFiles(program.folder, "GAMES/Wolfenstein", "wl6", true);
  program.folder.write("GAMES/Wolfenstein/wolf3d.exe", "MZ");
  AddGameOptions options;
  options.programFolder = root + "/TD";
  options.folder = root + "/GAMES/Wolfenstein";
  options.drives = {{'C', root}};
  ASSERT_EQ(Add(options).status, 0);
  // A single Enter with no cursor key reaches the game's menu, as its title in row 1 shows, so the
  // new game is where the cursor starts.
  EXPECT_FALSE(program.runKeys("MAIN", {key::kEnter}));
  EXPECT_TRUE(program.errorsShown.empty());
  EXPECT_EQ(program.speaker.beeps, 0);
  EXPECT_NE(program.row(1).find("Wolfenstein 3-D (registered v1.4)"), std::string::npos);
  EXPECT_EQ(program.trimmedRow(2), "");
  EXPECT_EQ(program.trimmedRow(3), "    Graphics :  Original graphics           Levels :  Original levels");
}

// Each case takes a working set-up, spoils one thing and expects status 1, the reason on the error
// stream, no output, and an unchanged tree.
TEST_F(SetupTest, RefusalsLeaveEveryFileAsItWas) {
  struct Case {
    const char* name;
    // Spoils the set-up by changing the options, the files or both. It runs inside the loop, after
    // the tree has been made anew, not while the table is built.
    std::function<void(AddGameOptions&)> prepare;
    // A part of the error text, searched for and not compared whole, so that a case names what
    // matters to it.
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"no folder", [](AddGameOptions& o) { o.folder += "/nowhere"; }, "there is no folder "},
      {"no data files",
       [&](AddGameOptions& o) {
         temp_.write("empty/README.TXT", "x");
         o.folder = root_ + "/empty";
       },
       "holds no game's data files (VSWAP.WL6, MAPHEAD.SOD, ... in any case)\n"},
      {"a shelf of game folders",
       [&](AddGameOptions& o) {
         // A complete game, but one level below the folder given. Add-game must not pick it up by
         // itself; it points to tarn scan instead. The extension is lower-case while the names are
         // not, as in VSWAP.wl6.
         test::WriteGameFiles(temp_, "shelf/Wolf 3D", "wl6");
         o.folder = root_ + "/shelf";
       },
       "holds no game's data files (VSWAP.WL6, MAPHEAD.SOD, ... in any case) but folders: tarn scan '" + root_ +
           "/shelf' lists the game folders below it"},
      {"a family file missing",
       [&](AddGameOptions& o) {
         // Seven of the eight data files stay, so the edition is still recognised and the message
         // can name the one that is missing.
         fs::remove(root_ + "/wolf/VGADICT.WL6");
         (void)o;
       },
       "the data files of WL6 are not all there: VGADICT.WL6 is missing"},
      {"two editions", [&](AddGameOptions&) { test::WriteGameFiles(temp_, "wolf", "SOD"); },
       "holds the data files of WL6 and SOD: choose one with --id"},
      {"listed already", [&](AddGameOptions& o) { ASSERT_EQ(Add(o).status, 0); },
       "TARNDECK.CFG lists WL6 already (C:\\wolf)"},
      {"a full main menu",
       [&](AddGameOptions&) {
         // The starter's four lines and 17 more make 21, yet the message counts 19 items: two of
         // the starter's lines are not items of the menu.
         std::string config = temp_.read("TD/TARNDECK.CFG");
         for (int item = 0; item < 17; ++item) config += Record("TD1 Document");
         temp_.write("TD/TARNDECK.CFG", config);
       },
       "the main menu is full: it holds 19 items"},
      {"no DOS program", [&](AddGameOptions&) { fs::remove(root_ + "/wolf/WOLF3D.EXE"); },
       "holds no WOLF3D.EXE: give the command that starts the game with --command"},
      {"a program that is not known",
       [&](AddGameOptions& o) {
         // The data files are complete and an EXE is there, yet add-game must not guess from
         // SPEAR.EXE how this edition starts; it asks for the command.
         test::WriteGameFiles(temp_, "demo", "SDM");
         temp_.write("demo/SPEAR.EXE", "MZ");
         o.folder = root_ + "/demo";
       },
       "the program that starts SDM is not known to TarnDeck: give its command with --command"},
      {"no installation", [&](AddGameOptions&) { fs::remove(root_ + "/TD/TARNDECK.CFG"); },
       "holds no TARNDECK.CFG; `tarn init [DIR]` writes a starter installation"},
      {"DOSBox settings that are not there", [&](AddGameOptions& o) { o.dosboxConf = root_ + "/wolf.conf"; },
       "there is no DOSBox configuration file " + root_ + "/wolf.conf"},
      {"DOSBox settings that are a folder", [&](AddGameOptions& o) { o.dosboxConf = root_ + "/wolf"; },
       "the DOSBox configuration " + root_ + "/wolf is not an ordinary file"},
      {"DOSBox settings for a port",
       [&](AddGameOptions& o) {
         // The settings file and the port both exist and the port can be run, so the refusal can
         // come only from combining them.
         temp_.write("wolf.conf", "[cpu]\ncycles=max\n");
         temp_.write("bin/ecwolf", "#!/bin/sh\n");
         fs::permissions(root_ + "/bin/ecwolf", fs::perms::owner_all);
         o.dosboxConf = root_ + "/wolf.conf";
         o.command = "ecwolf --data wl6";
       },
       "--dosbox-conf is for a game DOSBox plays, and ecwolf --data wl6 starts no DOS program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty folder, since an earlier one may have removed files or listed
    // the game. This also deletes the constructor's bin/dosbox, so no case here has a DOSBox on
    // PATH.
    fs::remove_all(root_);
    fs::create_directories(root_);
    ASSERT_EQ(Init(root_ + "/TD").status, 0);
    wolf("wolf");
    AddGameOptions o = options("wolf");
    // Must come before the snapshot: what it does, up to a whole successful add in the case
    // "listed already", belongs to the state that the refusal has to keep.
    c.prepare(o);
    const auto before = test::TreeSnapshot(root_);
    const Output refused = Add(o);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find(c.reason), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("Nothing was changed.\n"), std::string::npos);
    // A refusal must come before the first progress message, or the user would read that something
    // was written.
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(test::TreeSnapshot(root_), before);
  }
}

TEST_F(SetupTest, CommandIdTitleAndDryRun) {
  ASSERT_EQ(Init(root_ + "/TD").status, 0);
  // The other name of the maps file, MAPTEMP, and lower-case names with the extension wl1: this
  // set must pass as complete too.
  test::WriteGameFiles(temp_, "port", "wl1", true, "", "MAPTEMP");
  // The port's program, which add-game finds in the game folder.
  temp_.write("port/ecwolf", "#!/bin/sh\n");
  fs::permissions(root_ + "/port/ecwolf", fs::perms::owner_all);
  AddGameOptions o = options("port");
  // The ID differs from the extension of the data files and is given in lower case. The menu line
  // and the new files use WL0, as in GRAPHICS.WL0 and ACTIVE.WL0, while the data files stay wl1.
  o.id = "wl0";
  o.command = "ecwolf --data wl1";
  o.title = "Wolfenstein 3-D 1.0 in a port";
  o.dryRun = true;
  const auto before = test::TreeSnapshot(root_);
  const Output dry = Add(o);
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_NE(dry.out.find("(a dry run: nothing is changed)"), std::string::npos);
  EXPECT_NE(dry.out.find("would write TARNDECK.CFG: WL0 \"Wolfenstein 3-D 1.0 in a port\", command ecwolf --data wl1"),
            std::string::npos);
  EXPECT_EQ(test::TreeSnapshot(root_), before);
  // The same options without the dry run must succeed, which shows that the dry run left nothing
  // behind that would stand in the way.
  o.dryRun = false;
  ASSERT_EQ(Add(o).status, 0);
  EXPECT_EQ(temp_.read("TD/GRAPHICS.WL0"), Record("000 Original graphics"));
  EXPECT_EQ(temp_.read("port/ACTIVE.WL0"), "\"000\",\"000\"\r\n");
}

// --dosbox-conf: the game's engines file gets its DOSBox line, naming the
// file by its absolute path, for the game's own DOS program or the DOS
// program a command names.
TEST_F(SetupTest, DosBoxSettingsGoOnTheGamesDosBoxLine) {
  // With no command the edition's own program is played, WOLF3D; a given command must reach the
  // engines file as typed, with its case and its argument.
  const struct {
    const char* what;
    std::optional<std::string> command;
    std::string played;
  } cases[] = {
      {"the game's own program", std::nullopt, "WOLF3D"},
      // A command that starts a DOS program plays in DOSBox.
      {"a command naming a DOS program", "wolf3d.exe -nowait", "wolf3d.exe -nowait"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    // The folder is emptied for each case, as a second add of WL6 to the same installation would
    // meet the line the first one wrote.
    fs::remove_all(root_);
    fs::create_directories(root_);
    ASSERT_EQ(Init(root_ + "/TD").status, 0);
    wolf("wolf");
    temp_.write("my confs/wolf 3d.conf", "[cpu]\ncycles=max\n");
    AddGameOptions o = options("wolf");
    o.command = test.command;
    // A detour through ".." and a folder name with a blank. The expected path below has the detour
    // removed, so the engines file must hold the normalised path.
    o.dosboxConf = root_ + "/my confs/../my confs/wolf 3d.conf";
    const Output added = Add(o);
    ASSERT_EQ(added.status, 0) << added.err;
    const std::string conf = root_ + "/my confs/wolf 3d.conf";
    // Compares the parsed engines, so the test checks kind, command and settings file without
    // depending on how the line is laid out.
    EXPECT_EQ(install::ParseEngines(temp_.read("TD/ENGINES.WL6")),
              (std::vector<install::EngineChoice>{{install::EngineKind::kDosBox, test.played, conf}}));
    EXPECT_NE(added.out.find("wrote ENGINES.WL6: 1 dosbox " + test.played + " with the settings of " + conf + "\n"),
              std::string::npos)
        << added.out;
  }
}

// A game added with its DOS program gets a port as its second engine: the
// engines file starts with what its line's command runs, the line stays,
// and a dry run, the same engine again and another folder change nothing.
TEST_F(SetupTest, ASecondAddGameOfTheFolderAddsAnEngine) {
  ASSERT_EQ(Init(root_ + "/TD").status, 0);
  wolf("wolf");
  temp_.write("bin/ecwolf", "#!/bin/sh\n");
  fs::permissions(root_ + "/bin/ecwolf", fs::perms::owner_all);
  ASSERT_EQ(Add(options("wolf")).status, 0);
  // Kept to prove later that adding an engine touches ENGINES.WL6 and not the game's line in the
  // main menu.
  const std::string config = temp_.read("TD/TARNDECK.CFG");
  AddGameOptions port = options("wolf");
  // A named engine is what turns a second add of a listed folder into an added engine; without it
  // the same call is refused, as the last case of this test shows.
  port.engine = "ecwolf";
  port.dryRun = true;
  const auto before = test::TreeSnapshot(root_);
  const Output dry = Add(port);
  EXPECT_EQ(dry.status, 0) << dry.err;
  // The port becomes engine 2 although no ENGINES.WL6 was written before: the DOSBox program of
  // the game's menu line is entered first, as engine 1.
  EXPECT_EQ(dry.out, "tarn add-game: WL6 Wolfenstein 3-D (registered v1.4) in " + root_ +
                         "/wolf is listed already: it gets engine 2 (a dry run: nothing is changed)\n"
                         "tarn add-game: WL6 plays with ECWolf (" +
                         root_ + "/bin/ecwolf, found on PATH)\nwould write ENGINES.WL6: 1 dosbox WOLF3D, 2 ecwolf " +
                         root_ + "/bin/ecwolf\n");
  EXPECT_EQ(test::TreeSnapshot(root_), before);
  port.dryRun = false;
  const Output added = Add(port);
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_NE(added.out.find("Play it with tarn play WL6 --engine ecwolf, or with E in its menu.\n"), std::string::npos)
      << added.out;
  // One engine a line, kind and command separated by a tab. The order gives the numbers, so a new
  // engine has to go at the end or the earlier ones would change theirs.
  EXPECT_EQ(temp_.read("TD/ENGINES.WL6"), "dosbox\tWOLF3D\r\necwolf\t" + root_ + "/bin/ecwolf\r\n");
  EXPECT_EQ(temp_.read("TD/TARNDECK.CFG"), config);
  // A second engine of a kind is played by its number.
  AddGameOptions dosbox = options("wolf");
  // A second DOSBox engine with another command is accepted. As "--engine dosbox" would fit
  // engines 1 and 3 alike, the message names this one by its number.
  dosbox.engine = "dosbox";
  dosbox.command = "WOLF3D -nowait";
  const Output third = Add(dosbox);
  ASSERT_EQ(third.status, 0) << third.err;
  EXPECT_NE(third.out.find("Play it with tarn play WL6 --engine 3, or with E in its menu.\n"), std::string::npos)
      << third.out;
  EXPECT_EQ(temp_.read("TD/ENGINES.WL6"),
            "dosbox\tWOLF3D\r\necwolf\t" + root_ + "/bin/ecwolf\r\ndosbox\tWOLF3D -nowait\r\n");

  // These cases follow each other on the same installation, which already has three engines; the
  // tree is not made anew between them.
  const struct {
    const char* what;
    std::function<void(AddGameOptions&)> change;
    std::string reason;
  } refusals[] = {
      {"the same engine", [](AddGameOptions&) {}, "WL6 has this engine already: ECWolf, engine 2 in ENGINES.WL6"},
      {"another folder",
       [&](AddGameOptions& o) {
         wolf("other");
         o.folder = root_ + "/other";
       },
       "TARNDECK.CFG lists WL6 already, from another folder (C:\\wolf); an engine is added from the folder it lists"},
      {"no engine to add", [](AddGameOptions& o) { o.engine.reset(); }, "TARNDECK.CFG lists WL6 already (C:\\wolf)"},
  };
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.what);
    // A copy of the port's options, whose dryRun is false by now: were one of these calls
    // accepted, it would write, and the snapshot would show it.
    AddGameOptions o = port;
    c.change(o);
    // Taken after the case's change, because "another folder" creates a second game that has to
    // count as there before.
    const auto kept = test::TreeSnapshot(root_);
    const Output refused = Add(o);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find(c.reason), std::string::npos) << refused.err;
    EXPECT_EQ(test::TreeSnapshot(root_), kept);
  }
}

// A list or ACTIVE file that is there is kept; ACTIVE names only the 000
// entries there are.
TEST_F(SetupTest, ExistingListsAndActiveFileAreKept) {
  ASSERT_EQ(Init(root_ + "/TD").status, 0);
  wolf("wolf");
  // A graphics list without a 000 entry. Add-game must keep it as it is and may not name 000 as
  // the active graphics patch, since the list has no such entry.
  temp_.write("TD/GRAPHICS.WL6", "A01 Mine\r\n");
  const Output added = Add(options("wolf"));
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(temp_.read("TD/GRAPHICS.WL6"), "A01 Mine\r\n");
  EXPECT_NE(added.out.find("kept GRAPHICS.WL6, which has no 000 entry for the game's own files\n"), std::string::npos);
  // Three blanks for graphics, because the kept list has no 000, and "000" for levels, whose list
  // add-game has just written with that entry.
  EXPECT_EQ(temp_.read("wolf/ACTIVE.WL6"), "\"   \",\"000\"\r\n");
}

// A game folder copied from another installation keeps its ACTIVE file;
// add-game says which of its patches the lists lack (the menu would refuse
// the play until patches are chosen), and nothing when the lists have them.
TEST_F(SetupTest, AKeptActiveFileNamingPatchesTheListsLackIsSaid) {
  // The installation has no lists for WL6 yet, so 000 is the one entry they will get; an A01 or
  // B01 in a kept ACTIVE file is therefore lacking.
  ASSERT_EQ(Init(root_ + "/TD").status, 0);
  const struct {
    std::string active;
    std::string said;
  } cases[] = {
      {"\"A01\",\"B01\"\r\n",
       "kept ACTIVE.WL6 in C:\\game0, which names graphics A01 and levels B01 that the lists "
       "lack: choose the patches in the game's menu before playing\n"},
      {"\"000\",\"B01\"\r\n",
       "kept ACTIVE.WL6 in C:\\game1, which names levels B01 that the lists lack: choose the "
       "patches in the game's menu before playing\n"},
      {"\"000\",\"000\"\r\n", "kept ACTIVE.WL6 in C:\\game2\n"},
  };
  // The number makes the folder names game0, game1 and game2, which the expected texts contain, so
  // the order of the cases matters.
  int number = 0;
  for (const auto& c : cases) {
    const std::string folder = "game" + std::to_string(number++);
    SCOPED_TRACE(folder);
    wolf(folder);
    temp_.write(folder + "/ACTIVE.WL6", c.active);
    AddGameOptions given = options(folder);
    // A dry run keeps WL6 out of the main menu. A real add in the first case would have the next
    // one refused as listed from another folder.
    given.dryRun = true;
    const Output added = Add(given);
    ASSERT_EQ(added.status, 0) << added.err;
    EXPECT_NE(added.out.find(c.said), std::string::npos) << added.out;
    EXPECT_EQ(temp_.read(folder + "/ACTIVE.WL6"), c.active);
  }
}

// Goes through a shelf with three games within reach: one listed, one new, and one whose ID is
// taken by another folder. It scans, adds with --add, then repeats --add to show that nothing is
// added twice.
TEST_F(SetupTest, ScanListsGameFoldersAndAddsTheNewOnes) {
  ASSERT_EQ(Init(root_ + "/TD").status, 0);
  wolf("shelf/wolf");
  // Four levels below the shelf, which the scan still reaches.
  test::WriteGameFiles(temp_, "shelf/deep/a/b/spear", "SOD");
  temp_.write("shelf/deep/a/b/spear/SPEAR.EXE", "MZ");
  // Five levels below the shelf, one more than the game before it. It is missing from the expected
  // output, so this pair marks how deep the scan goes.
  test::WriteGameFiles(temp_, "shelf/too/deep/for/the/scan", "WL1");
  // Data files without a program, so the suggested command ends in "--command COMMAND" for the
  // user to fill in.
  test::WriteGameFiles(temp_, "shelf/port", "wl6", true);
  setenv("TARNDECK_DRIVES", ("C=" + root_).c_str(), 1);
  ASSERT_EQ(Add(options("shelf/wolf")).status, 0);
  const test::CliResult scanned = RunCli({"scan", root_ + "/shelf", "--program", root_ + "/TD"});
  const std::string program = " --program '" + root_ + "/TD'";
  EXPECT_EQ(scanned.status, 0) << scanned.err;
  // The folders come in the order of their paths. Port counts as new, since its folder is not
  // listed, though its ID is: hence 3 game folders and 2 new.
  EXPECT_EQ(scanned.out, root_ +
                             "/shelf/deep/a/b/spear: SOD Spear of Destiny, new\n"
                             "  SOD release: unknown release\n"
                             "  tarn add-game" +
                             program + " '" + root_ + "/shelf/deep/a/b/spear'\n" + root_ +
                             "/shelf/port: WL6 Wolfenstein 3-D (registered v1.4), new\n"
                             "  WL6 release: unknown release\n"
                             "  tarn add-game" +
                             program + " '" + root_ +
                             "/shelf/port' --command COMMAND\n"
                             "  (TARNDECK.CFG lists WL6 already, for another folder)\n" +
                             root_ +
                             "/shelf/wolf: WL6 Wolfenstein 3-D (registered v1.4), listed\n"
                             "  WL6 release: unknown release\n"
                             "tarn scan: 3 game folders, 2 new\n");
  // Adds the one new game whose ID is free. Port is skipped and not treated as a failure, so the
  // status stays 0.
  const test::CliResult added = RunCli({"scan", root_ + "/shelf", "--add", "--program", root_ + "/TD"});
  EXPECT_EQ(added.status, 0) << added.err;
  EXPECT_NE(temp_.read("TD/TARNDECK.CFG").find("SOD Spear of Destiny"), std::string::npos);
  EXPECT_EQ(temp_.read("shelf/deep/a/b/spear/ACTIVE.SOD"), "\"000\",\"000\"\r\n");
  // Its last lines say what it added and why it left each other folder.
  const std::string skippedPort =
      "  skipped " + root_ + "/shelf/port: TARNDECK.CFG lists WL6 already, for another folder\n";
  const std::string skippedWolf = "  skipped " + root_ + "/shelf/wolf: listed already in TARNDECK.CFG\n";
  const std::string report = "tarn scan --add: added 1 game, skipped 2 folders\n  added " + root_ +
                             "/shelf/deep/a/b/spear as SOD\n" + skippedPort + skippedWolf;
  // Guards the subtraction below: with output shorter than the report the unsigned difference
  // would wrap round and substr would throw instead of failing the test plainly.
  ASSERT_GE(added.out.size(), report.size());
  EXPECT_EQ(added.out.substr(added.out.size() - report.size()), report) << added.out;

  // Again: nothing is added, and each folder says why.
  const test::CliResult again = RunCli({"scan", root_ + "/shelf", "--add", "--program", root_ + "/TD"});
  // Unset after the last command that needs it; the two --add runs above still use the drive.
  unsetenv("TARNDECK_DRIVES");
  EXPECT_EQ(again.status, 0) << again.err;
  const std::string nothing = "tarn scan --add: added 0 games, skipped 3 folders\n  skipped " + root_ +
                              "/shelf/deep/a/b/spear: listed already in TARNDECK.CFG\n" + skippedPort + skippedWolf;
  ASSERT_GE(again.out.size(), nothing.size());
  EXPECT_EQ(again.out.substr(again.out.size() - nothing.size()), nothing) << again.out;
}

// Without DIR: TARNDECK_HOME, else the current folder when it holds
// TARNDECK.CFG, else $XDG_DATA_HOME/tarndeck, else ~/.local/share/tarndeck.
TEST_F(SetupTest, TheDefaultProgramFolder) {
  // HOME and the current folder belong to the whole process, so both are saved here and put back
  // at the end of the test.
  const std::string home = getenv("HOME") ? getenv("HOME") : "";
  const std::string cwd = fs::current_path().string();
  // A lower-case name, so the current folder must be recognised as an installation whatever the
  // case of its TARNDECK.CFG.
  temp_.write("here/tarndeck.cfg", "");
  temp_.makeFolder("elsewhere");
  // The variables are cleared first and then set one at a time, each step letting a choice of
  // higher rank win over the one checked before it.
  unsetenv("TARNDECK_HOME");
  setenv("HOME", (root_ + "/home").c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  fs::current_path(root_ + "/here");
  EXPECT_EQ(ProgramFolderFor(""), root_ + "/here");
  fs::current_path(root_ + "/elsewhere");
  EXPECT_EQ(ProgramFolderFor(""), root_ + "/home/.local/share/tarndeck");
  setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
  EXPECT_EQ(ProgramFolderFor(""), root_ + "/data/tarndeck");
  // A given folder goes before the defaults. It is resolved against the current folder, elsewhere,
  // and comes back absolute and without the "..".
  EXPECT_EQ(ProgramFolderFor("../here"), root_ + "/here");
  // XDG_DATA_HOME is still set and the current folder holds no installation, so this shows
  // TARNDECK_HOME winning over the data folder.
  setenv("TARNDECK_HOME", (root_ + "/here").c_str(), 1);
  EXPECT_EQ(ProgramFolderFor(""), root_ + "/here");
  // tarn init without DIR writes there.
  unsetenv("TARNDECK_HOME");
  // With TARNDECK_HOME gone again and the current folder without an installation, init has to use
  // XDG_DATA_HOME, and to create the folders below it.
  const test::CliResult made = RunCli({"init"});
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(fs::exists(root_ + "/data/tarndeck/TARNDECK.CFG"));
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", home.c_str(), 1);
  fs::current_path(cwd);
}

// remove after import: the game folder and the lists as they were before.
TEST_F(SetupTest, RemoveAfterImportGivesBackTheBytesBeforeIt) {
  // The demo installation is used with drive D:, so D: is mapped to the temporary folder for the
  // commands that follow.
  setenv("TARNDECK_DRIVES", ("D=" + root_).c_str(), 1);
  ASSERT_TRUE(WriteDemoInstallation(root_ + "/demo").ok());
  const std::string program = root_ + "/demo/TARNDECK";
  // File names in mixed case, maps and graphics together, and a text file that is no game data:
  // remove has to undo whatever import made of them.
  temp_.write("patch/MAPHEAD.WL6", "head");
  temp_.write("patch/gamemaps.wl6", "maps");
  temp_.write("patch/VSWAP.WL6", "walls");
  temp_.write("patch/readme.txt", "about");
  // The game folder and the program folder get a snapshot each, as import changes files in the one
  // and lists in the other.
  const auto gameBefore = test::TreeSnapshot(root_ + "/demo/GAMES/WOLF3D");
  const auto programBefore = test::TreeSnapshot(program);
  const test::CliResult imported = RunCli({"import", "WL6", root_ + "/patch", "--id", "C07", "--program", program});
  ASSERT_EQ(imported.status, 0) << imported.err;
  // Makes sure that import really changed the lists. Otherwise the comparison at the end would
  // also pass if neither command did anything.
  ASSERT_NE(test::TreeSnapshot(program), programBefore);

  // The active patch may not go, as ACTIVE.WL6 would then name an entry that the list lacks.
  const test::CliResult active = RunCli({"remove", "WL6", "A01", "--program", program});
  EXPECT_EQ(active.status, 1);
  EXPECT_EQ(active.err,
            "tarn remove: cannot remove A01 of WL6: ACTIVE.WL6 names A01 as the active graphics patch; "
            "choose another one in the game's menu first\nNothing was changed.\n");
  // Game and patch ID in lower case must find the same entries. Being a dry run it leaves C07 in
  // place for the real remove below.
  const test::CliResult dry = RunCli({"remove", "wl6", "c07", "--dry-run", "--program", program});
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_NE(dry.out.find("would remove vswap.c07\n"), std::string::npos) << dry.out;
  EXPECT_NE(dry.out.find("would remove GRAPHICS.WL6 line 4, C07 patch\n"), std::string::npos) << dry.out;

  const test::CliResult removed = RunCli({"remove", "WL6", "C07", "--program", program});
  unsetenv("TARNDECK_DRIVES");
  EXPECT_EQ(removed.status, 0) << removed.err;
  EXPECT_EQ(test::TreeSnapshot(root_ + "/demo/GAMES/WOLF3D"), gameBefore);
  EXPECT_EQ(test::TreeSnapshot(program), programBefore);
}

// A levels patch's saves (its SAVEGAM?.<ID>, which the levels wildcard
// carries with its maps) are the player's: remove keeps them and says
// where, and check then names them with the way back.
TEST_F(SetupTest, RemoveKeepsALevelsPatchsSavesAndCheckNamesThem) {
  setenv("TARNDECK_DRIVES", ("D=" + root_).c_str(), 1);
  ASSERT_TRUE(WriteDemoInstallation(root_ + "/demo").ok());
  const std::string program = root_ + "/demo/TARNDECK";
  const std::string game = root_ + "/demo/GAMES/WOLF3D";
  // Maps and no graphics, so C07 is a levels patch, the kind that saved games belong to.
  temp_.write("patch/MAPHEAD.WL6", "head");
  temp_.write("patch/GAMEMAPS.WL6", "maps");
  ASSERT_EQ(RunCli({"import", "WL6", root_ + "/patch", "--id", "C07", "--program", program}).status, 0);
  // Two saves of C07 in different case and one of the game's own levels. The extension tells whose
  // they are, so the WL6 save must not be mentioned with the others.
  temp_.write("demo/GAMES/WOLF3D/SAVEGAM0.C07", "save in C07");
  temp_.write("demo/GAMES/WOLF3D/savegam3.c07", "another");
  temp_.write("demo/GAMES/WOLF3D/SAVEGAM1.WL6", "save of the game's own levels");
  // While LEVELS.WL6 still lists C07, its saves are nothing to report; the finding below has to
  // come from the removal.
  const auto checkedBefore = RunCli({"check", program});
  EXPECT_EQ(checkedBefore.out.find("SAVEGAM"), std::string::npos) << checkedBefore.out;

  const test::CliResult removed = RunCli({"remove", "WL6", "C07", "--program", program});
  EXPECT_EQ(removed.status, 0) << removed.err;
  EXPECT_EQ(temp_.read("demo/GAMES/WOLF3D/SAVEGAM0.C07"), "save in C07");
  EXPECT_EQ(temp_.read("demo/GAMES/WOLF3D/savegam3.c07"), "another");
  EXPECT_EQ(temp_.read("demo/GAMES/WOLF3D/SAVEGAM1.WL6"), "save of the game's own levels");
  // The patch's own files must be gone, so that keeping the saves is not simply the result of a
  // remove that did nothing.
  EXPECT_FALSE(fs::exists(game + "/MAPHEAD.C07"));
  EXPECT_NE(removed.out.find("kept SAVEGAM0.C07 and savegam3.c07, the saved games of C07, in " + game + "\n"),
            std::string::npos)
      << removed.out;

  const test::CliResult checked = RunCli({"check", program});
  unsetenv("TARNDECK_DRIVES");
  EXPECT_EQ(checked.status, 1);
  EXPECT_NE(checked.out.find("SAVEGAM0.C07 and savegam3.c07 are saved games of C07, which no entry of LEVELS.WL6 "
                             "holds: import the patch again under its ID (tarn import WL6 SOURCE --id C07) to "
                             "play them"),
            std::string::npos)
      << checked.out;
  // The save of the game's own levels has its entry and must not be named as left over.
  EXPECT_EQ(checked.out.find("SAVEGAM1"), std::string::npos) << checked.out;
}

// Remove has to stop when a file shows that the game folder may not be in its normal state: a
// backup of a game file, or the journal of a launch that did not finish.
TEST_F(SetupTest, RemoveIsRefusedWhileTheFolderIsSwapped) {
  setenv("TARNDECK_DRIVES", ("D=" + root_).c_str(), 1);
  ASSERT_TRUE(WriteDemoInstallation(root_ + "/demo").ok());
  const std::string program = root_ + "/demo/TARNDECK";
  const struct {
    const char* name;
    std::string file;
    std::string reason;
  } cases[] = {
      {"a backup", "GAMES/WOLF3D/vswap.org", "the game folder is swapped (vswap.org holds a game file"},
      {"a journal", "TARNDECK/TARNDECK.JNL", "TARNDECK.JNL is left by a launch that was cut off"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Added before the snapshot, so it is part of the state that the refused remove must leave
    // alone.
    temp_.write("demo/" + c.file, "x");
    const auto before = test::TreeSnapshot(root_);
    const test::CliResult refused = RunCli({"remove", "WL6", "A02", "--program", program});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find(c.reason), std::string::npos) << refused.err;
    EXPECT_EQ(test::TreeSnapshot(root_), before);
    // Taken away again so that the next case, and the unknown ID after the loop, are not refused
    // for this case's reason.
    fs::remove(root_ + "/demo/" + c.file);
  }
  // With both files gone, remove gets as far as looking up the ID, and the message must name both
  // lists it searched.
  const test::CliResult unknown = RunCli({"remove", "WL6", "Q01", "--program", program});
  unsetenv("TARNDECK_DRIVES");
  EXPECT_EQ(unknown.err,
            "tarn remove: cannot remove Q01 of WL6: neither GRAPHICS.WL6 nor LEVELS.WL6 lists Q01\n"
            "Nothing was changed.\n");
}

}  // namespace
}  // namespace td::setup
