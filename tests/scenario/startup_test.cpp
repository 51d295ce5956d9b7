// Start-up of the whole program on a headless screen: the hand-off forms,
// first starts in empty folders and the repairs start-up makes.
#include <gtest/gtest.h>

#include "launcher/launcher_menus.h"
#include "program/startup.h"
#include "support/headless_program.h"
#include "support/keys.h"

namespace td::test {
namespace {

TEST(Startup, RefusesStartsWithoutTheHandOffByteAndTouchesNoFile) {
  for (const std::string argument : {"", "MAIN", "/?", " main"}) {
    HeadlessProgram program;
    EXPECT_EQ(program.run(argument, false), 0);
    EXPECT_EQ(program.trimmedRow(1), "");
    EXPECT_EQ(program.trimmedRow(2), " Please enter TARN to start TarnDeck");
    EXPECT_TRUE(program.folder.list("TD").empty());
    EXPECT_EQ(program.keys.keysRead, 0);
  }
}

// A missing COLOR.CFG is no error: the default colours are taken and
// written. TARNDECK.CFG and MENUFLAG.TRN are reported missing.
TEST(Startup, FirstStartInAnEmptyFolderReportsAndCreatesTheFiles) {
  HeadlessProgram program;
  // One key for each of the four error screens, then Esc in the main menu.
  program.keys.push({' ', ' ', ' ', ' ', key::kEsc});
  program.run("MAIN");
  EXPECT_EQ(program.errorsShown, (std::vector<int>{53, 52, 53, 52}));
  EXPECT_EQ(program.programFile("COLOR.CFG"), "31,27,112,2,23\r\n");
  EXPECT_FALSE(program.hasProgramFile("MENUFLAG.TRN"));
  EXPECT_EQ(program.programFile("MENUFLAG.END"), "1,0\r\n");
  EXPECT_EQ(program.speaker.beeps, 4);
}

// The screens of a start without COLOR.CFG are drawn in the default
// colours, never black on black.
TEST(Startup, MissingColourFileDrawsInTheDefaultColours) {
  HeadlessProgram program;
  program.writeProgramFile("TARNDECK.CFG", {MenuLine("BAT", "My games"), MenuLine("END", "Exit TarnDeck")});
  program.writeProgramFile("MENUFLAG.TRN", {"1,1"});
  EXPECT_FALSE(program.runKeys("MAIN", {}));
  EXPECT_TRUE(program.errorsShown.empty());
  EXPECT_EQ(program.attributeAt(1, 1), 23);   // background: light grey on blue
  EXPECT_EQ(program.attributeAt(5, 4), 112);  // the highlighted item
  EXPECT_EQ(program.attributeAt(6, 4), 31);   // the inside of the frame
  EXPECT_EQ(program.programFile("COLOR.CFG"), "31,27,112,2,23\r\n");
}

TEST(Startup, ErrorScreenShowsNumberAndMessage) {
  HeadlessProgram program;
  program.writeProgramFile("COLOR.CFG", {"23,31,112,2,30"});
  program.writeProgramFile("MENUFLAG.TRN", {"1,1"});
  // The first key answers the error screen for the missing TARNDECK.CFG; the
  // screen is read while it waits.
  std::string errorRow, titleRow;
  program.keys.push(' ');
  program.menus = {};
  struct Probe : Keyboard {
    HeadlessProgram& p;
    std::string& error;
    std::string& title;
    const TextScreen* screen = nullptr;
    Probe(HeadlessProgram& p, std::string& e, std::string& t) : p(p), error(e), title(t) {}
    bool keyWaiting() override { return false; }
    KeyCode readKey() override {
      if (error.empty()) {
        error = screen->rowText(3);
        title = RightTrimmed(screen->rowText(1));
        return ' ';
      }
      return key::kEsc;
    }
    bool waitForKey(int) override { return false; }
  } probe(program, errorRow, titleRow);
  Machine machine(program.display, probe, program.speaker, program.memory, program.disk, program.interpreter);
  probe.screen = &machine.screen;
  RunTarnDeck(machine, HandOffFor("MAIN"), {});
  EXPECT_EQ(errorRow.substr(66, 12), "Error =  53 ");
  EXPECT_EQ(titleRow, std::string(32, ' ') + "File not found.");
}

TEST(Startup, MainFormIgnoresLeadingBlanksAndCase) {
  HeadlessProgram program;
  program.install({MenuLine("TD1", "One"), MenuLine("TD2", "Two")});
  program.keys.push(key::kEsc);
  program.run(std::string(" ") + HandOffFor("main"), false);
  EXPECT_TRUE(program.errorsShown.empty());
  EXPECT_TRUE(program.hasProgramFile("MENUFLAG.END"));
}

TEST(Startup, MainWithATrailingBlankIsTheGameMai) {
  HeadlessProgram program;
  program.install({MenuLine("TD1", "One")});
  program.keys.push({' ', ' ', ' ', ' ', ' ', ' ', key::kEsc});
  program.run("MAIN ");
  // GRAPHICS.MAI, LEVELS.MAI and MENUFLAG.MAI are looked up and missing.
  EXPECT_EQ(program.errorsShown, (std::vector<int>{53, 52, 53, 52, 53, 52}));
}

TEST(Startup, RepairsAZeroAddonPositionAndAZeroBackground) {
  struct Case {
    std::string flag, colours, flagAfter, coloursAfter;
  } cases[] = {
      {"0,4\r\n", "23,31,112,2,0\r\n", "1,4\r\n", "23,31,112,2,7\r\n"},
      {"2,4\r\n", "23,31,112,2,30\r\n", "2,4\r\n", "23,31,112,2,30\r\n"},
  };
  for (const Case& c : cases) {
    HeadlessProgram program;
    program.install({MenuLine("TD1", "1"), MenuLine("TD2", "2"), MenuLine("TD3", "3"), MenuLine("TD4", "Four")});
    program.writeProgramBytes("MENUFLAG.TRN", c.flag);
    program.writeProgramBytes("COLOR.CFG", c.colours);
    program.keys.push(key::kF1);  // the menu waits; F1 changes only the status rows
    EXPECT_THROW(program.run("MAIN"), KeysExhausted);
    EXPECT_EQ(program.programFile("MENUFLAG.TRN"), c.flagAfter);
    EXPECT_EQ(program.programFile("COLOR.CFG"), c.coloursAfter);
    // The menu opens on item 4 in the highlight colour.
    EXPECT_EQ(program.row(8).substr(3, 4), "Four");
    EXPECT_EQ(program.attributeAt(8, 4), 112);
    EXPECT_EQ(program.attributeAt(7, 4), 23);
  }
}

TEST(Startup, FlagFileWithOneNumberShowsTheBareErrorNumber) {
  HeadlessProgram program;
  program.install({MenuLine("TD1", "1")});
  program.writeProgramBytes("MENUFLAG.TRN", "3\r\n");
  program.keys.push({' ', key::kEsc});
  program.run("MAIN");
  EXPECT_EQ(program.errorsShown, std::vector<int>{62});
  EXPECT_EQ(program.programFile("MENUFLAG.END"), "3,0\r\n");
}

}  // namespace
}  // namespace td::test

namespace td::test {
namespace {

// After a game was played the program is started for that game's menu; the
// shareware v1.0 edition keeps its data under WL1 but its menu files and
// flag file under WL0.
TEST(Startup, GameHandOffReopensTheGameMenuOnPlayThenTheMainMenuOnThatGame) {
  HeadlessProgram program;
  program.menus = LauncherMenus();
  program.install(
      {MenuLine("TD1", "Doc"), MenuLine("WL0", "Wolf 1.0", "WOLF3D", "C:\\GAMES\\W10"), MenuLine("END", "Leave")});
  program.folder.makeFolder("GAMES/W10");
  program.folder.write("GAMES/W10/ACTIVE.WL0", "\"A01\",\"B01\"\r\n");
  program.writeProgramFile("GRAPHICS.WL0", {"A01 Walls"});
  program.writeProgramFile("LEVELS.WL0", {"B01 Maps"});
  std::remove(program.folder.at("TD/MENUFLAG.TRN").c_str());
  program.writeProgramFile("MENUFLAG.WL0", {"0,0"});
  program.keys.push(key::kEnter);  // Play the game
  EXPECT_EQ(program.run("WL0"), 0);
  EXPECT_TRUE(program.errorsShown.empty());
  const std::string script = program.programFile("TARNDECK.BAT");
  EXPECT_NE(script.find("if exist VSWAP.A01 ren VSWAP.WL1 VSWAP.ORG\r\n"), std::string::npos);
  EXPECT_TRUE(program.hasProgramFile("MENUFLAG.WL0"));

  // The next start leaves the game menu for the main menu, which opens on
  // the game's item; both zero positions became 1.
  program.keys.push({key::kEsc, key::kEsc});
  EXPECT_EQ(program.run("WL0"), 0);
  EXPECT_EQ(program.programFile("MENUFLAG.END"), "1,2\r\n");
}

TEST(Startup, ChoosingTheWl0ItemRenamesTheFlagToWl0) {
  HeadlessProgram program;
  program.menus = LauncherMenus();
  program.install({MenuLine("WL0", "Wolf 1.0", "WOLF3D", "C:\\GAMES\\W10")});
  program.folder.makeFolder("GAMES/W10");
  program.folder.write("GAMES/W10/ACTIVE.WL0", "\"A01\",\"B01\"\r\n");
  program.writeProgramFile("GRAPHICS.WL0", {"A01 Walls"});
  program.writeProgramFile("LEVELS.WL0", {"B01 Maps"});
  program.keys.push(Then({key::kEnter}, ToEntry("Play the game"), {key::kEnter}));
  EXPECT_EQ(program.run("MAIN"), 0);
  EXPECT_FALSE(program.hasProgramFile("MENUFLAG.TRN"));
  EXPECT_TRUE(program.hasProgramFile("MENUFLAG.WL0"));
  EXPECT_NE(program.programFile("TARNDECK.BAT").find("ren VSWAP.WL1 VSWAP.ORG"), std::string::npos);
}

}  // namespace
}  // namespace td::test
