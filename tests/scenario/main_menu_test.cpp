// The main menu of the whole program, driven by scripted keys.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "program/startup.h"
#include "support/headless_program.h"
#include "support/keys.h"

namespace td::test {
namespace {

struct MainMenuTest : ::testing::Test {
  HeadlessProgram program;
  MainMenuTest() {
    program.install({MenuLine("BAT", "TarnDeck shelf"), MenuLine("TXT", "", "LIST"), MenuLine("TD1", "First doc"),
                     MenuLine("TD3", "Third doc"), MenuLine("FAQ", "The FAQ"), MenuLine("END", "Leave")});
    // A stand-in browser in the program folder, found by the interpreter.
    program.folder.write("TD/LIST", "#!/bin/sh\n");
    chmod(program.folder.at("TD/LIST").c_str(), 0755);
  }
  // Runs from the main menu; the keys end the run or run out.
  void run(const std::vector<KeyCode>& keys) { program.runKeys("MAIN", keys); }
  int markedRow() {
    for (int r = 5; r <= 23; ++r)
      if (program.attributeAt(r, 4) == 112) return r - 4;
    return 0;
  }
};

TEST_F(MainMenuTest, DrawsTitleFrameAndItems) {
  run({});
  EXPECT_EQ(program.row(1), std::string(33, ' ') + "TarnDeck shelf" + std::string(33, ' '));
  EXPECT_EQ(program.row(5).substr(3, 9), "First doc");
  EXPECT_EQ(program.row(8).substr(3, 5), "Leave");
  EXPECT_EQ(program.row(9).substr(2, 76), std::string(76, ' '));  // past the last item: blank menu area
  EXPECT_EQ(program.attributeAt(9, 10), 23);
  EXPECT_EQ(markedRow(), 1);
  EXPECT_EQ(program.machine.screen.at(4, 2).character, 201);
}

TEST_F(MainMenuTest, MovingKeysAndPrompts) {
  const std::string kTitle = std::string(33, ' ') + "TarnDeck shelf";
  struct Case {
    std::vector<KeyCode> keys;
    int marked;
    std::string row1;  // trimmed
  } cases[] = {
      {{key::kPgDn}, 4, kTitle},
      {{key::kPgDn, key::kPgUp}, 1, kTitle},
      {{key::kEnd}, 4, kTitle},
      {{key::kDown, key::kDown, key::kHome}, 1, kTitle},
      {{key::kDown, key::kDown, 'r'}, 1, kTitle},
      {{key::kDown, key::kF1}, 2, "   To move the highlighted window to the desired item, use arrows, home, end,"},
      {{key::kF2}, 1, "   The following keys work on selected menus only:"},
      {{'x'}, 1, std::string(16, ' ') + "Invalid selection.  Hit F1, then F2 for quick help."},
      {{key::kUp}, 1, kTitle},
  };
  for (const Case& c : cases) {
    HeadlessProgram& p = program;
    p.keys.clear();
    run(c.keys);
    EXPECT_EQ(markedRow(), c.marked);
    EXPECT_EQ(p.trimmedRow(1), c.row1);
  }
}

TEST_F(MainMenuTest, DocumentItemsRunTheBrowserWithTheFramedName) {
  run(Then(ToEntry("Third doc"), {key::kEnter}, ToEntry("The FAQ"), {key::kEnter, 'r'}));
  ASSERT_EQ(program.processes.calls.size(), 2u);
  EXPECT_EQ(program.processes.calls[0].argv, (std::vector<std::string>{program.folder.at("TD/LIST"), "TARNDEC3.TXT"}));
  EXPECT_EQ(program.processes.calls[1].argv[1], "WOLF3D.FAQ");
  EXPECT_EQ(program.processes.calls[0].workingDirectory, program.folder.at("TD"));
  // After the second document the menu is drawn again with its item marked; r keeps it.
  EXPECT_EQ(markedRow(), 3);
}

// ToEntry moves the highlight from wherever it stands, up as well as down,
// and a title the menu does not show stops the test instead of guessing.
TEST_F(MainMenuTest, ToEntryReachesATitleFromAnyPosition) {
  program.writeProgramFile("MENUFLAG.TRN", {"1,4"});
  run(Then(ToEntry("First doc"), {key::kEnter}, ToEntry("The FAQ")));
  ASSERT_EQ(program.processes.calls.size(), 1u);
  EXPECT_EQ(program.processes.calls[0].argv[1], "TARNDEC1.TXT");
  EXPECT_EQ(markedRow(), 3);
  EXPECT_THROW(run(ToEntry("Second doc")), std::logic_error);
}

TEST_F(MainMenuTest, ShellOpensInTheProgramFolder) {
  run({'s'});
  ASSERT_EQ(program.processes.calls.size(), 1u);
  EXPECT_EQ(program.processes.calls[0].argv, std::vector<std::string>{"/bin/sh"});
  EXPECT_EQ(program.processes.calls[0].workingDirectory, program.folder.at("TD"));
  EXPECT_EQ(program.row(1), std::string(33, ' ') + "TarnDeck shelf" + std::string(33, ' '));
}

TEST_F(MainMenuTest, EscWritesTheLastChosenItemAndEndKeepsTheContent) {
  program.writeProgramFile("MENUFLAG.TRN", {"7,1"});
  // Choose item 2, then item 3 (documents), move to item 4, leave with Esc.
  run(Then(ToEntry("Third doc"), {key::kEnter}, ToEntry("The FAQ"), {key::kEnter}, ToEntry("Leave"), {key::kEsc}));
  EXPECT_FALSE(program.hasProgramFile("MENUFLAG.TRN"));
  EXPECT_EQ(program.programFile("MENUFLAG.END"), "7,3\r\n");

  HeadlessProgram second;
  second.install({MenuLine("TD1", "x"), MenuLine("END", "Leave")});
  second.writeProgramFile("MENUFLAG.TRN", {"5,9"});
  second.keys.push(Then(ToEntry("Leave"), {key::kEnter}));
  EXPECT_EQ(second.run("MAIN"), 0);
  EXPECT_EQ(second.programFile("MENUFLAG.END"), "5,9\r\n");
}

TEST_F(MainMenuTest, ItemsWithoutAnActionInThisBuildStayInTheMenu) {
  program.install({MenuLine("XYZ", "Unknown"), MenuLine("WL6", "A game"), MenuLine("MEN", "Editors")});
  run(Then({key::kEnter}, ToEntry("A game"), {key::kEnter}, ToEntry("Editors"), {key::kEnter}));
  EXPECT_EQ(program.speaker.beeps, 3);
  EXPECT_TRUE(program.hasProgramFile("MENUFLAG.TRN"));
  EXPECT_EQ(markedRow(), 3);
}

TEST_F(MainMenuTest, MissingFlagFileStillEndsTheRun) {
  program.folder.write("TD/MENUFLAG.TRN", "");
  std::remove(program.folder.at("TD/MENUFLAG.TRN").c_str());
  run({' ', ' ', key::kEsc});
  // The read reports 53 and 52; start-up then writes the file afresh.
  EXPECT_EQ(program.errorsShown, (std::vector<int>{53, 52}));
  EXPECT_EQ(program.programFile("MENUFLAG.END"), "1,0\r\n");
}

}  // namespace
}  // namespace td::test
