// The add-on settings of the edit menu: the ending keys of a field, the
// delay rule, and the whole program from the main menu through the list and
// the three fields to the saved ADDON.CFG and the add-on launched from it.
#include <gtest/gtest.h>

#include "editor/addon_settings.h"
#include "editor/edit_step.h"
#include "editor/settings_fixture.h"
#include "support/launcher_fixture.h"

namespace td::test {
namespace {

// 39 characters of title: headings name the add-on by the first 37.
const std::string kTitle = install::AddonTitle("The Chokage Conversion, episodes 1 to 3", "Ann Author", "1994");
const std::string kName = "The Chokage Conversion, episodes 1 to";

TEST(EditStepEndingTest, EachKeyThatEndsAFieldHasItsEffect) {
  using enum StepOutcome;
  using enum StepAnswer;
  const struct {
    KeyCode key;
    StepEnding ending;
  } cases[] = {
      {key::kEnter, {kAccept, kNone}},
      {'?', {kAgain, kNone}},
      {'/', {kAgain, kNone}},
      {key::kEsc, {kLeave, kNone}},
      {'Q', {kLeave, kNone}},
      {'q', {kLeave, kNone}},
      {key::kF10, {kLeave, kNone}},
      {key::kF1, {kAgain, kKeysHelp}},
      {key::kF2, {kAgain, kMoreKeysHelp}},
      {'M', {kAgain, kMemory}},
      {'m', {kAgain, kMemory}},
      {'x', {kAgain, kInvalidSelection}},
      {key::kTab, {kAgain, kInvalidSelection}},
      {key::kUp, {kAgain, kInvalidSelection}},
      {key::kF3, {kAgain, kInvalidSelection}},
      {key::kSpace, {kAgain, kInvalidSelection}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(EditStepEnding(c.key), c.ending);
  }
}

class AddonSettingsTest : public ::testing::Test {
 protected:
  AddonSettingsTest() {
    program.install({MenuLine("BAT", "Shelf"), MenuLine("MEN", "Edit menus"), MenuLine("ADD", "Stand-alone add-ons"),
                     MenuLine("END", "Leave")});
    AddAllMenus(program);
    program.writeProgramFile("ADDON.CFG", {AddonLine(kTitle, "RUN 1", "C:\\GAMES\\OLD"),
                                           AddonLine("Second add-on", "RUN 2", "C:\\GAMES\\TWO", " 3")});
    for (const char* folder : {"GAMES/OLD", "GAMES/TWO", "GAMES/NEWFOLD", "KEPT", "SHORT"})
      program.folder.makeFolder(folder);
  }
  bool run(const std::vector<KeyCode>& keys) { return program.runKeys("MAIN", keys); }
  std::string savedLine(int number) const {
    const std::string file = program.programFile("ADDON.CFG");
    return file.substr(static_cast<std::size_t>(number - 1) * 258, 258);
  }

  HeadlessProgram program;
};

const std::vector<KeyCode> kFirstEntry = Then(OpenSettings(install::kAddonFile), {key::kEnter});
const std::vector<KeyCode> kThreeFields =
    Then(Then(Replaced("c:\\games\\newfold"), Replaced("newrun -x")), Replaced("5"));

TEST_F(AddonSettingsTest, ListShowsTheTitlesUnderItsHeading) {
  run(OpenSettings(install::kAddonFile));
  EXPECT_EQ(Heading(program), "Choose an addon entry to edit...");
  EXPECT_EQ(AtColumn4(program, 5, 74), FixedText(kTitle, 74));
  EXPECT_EQ(AtColumn4(program, 6, 74), FixedText("Second add-on", 74));
  EXPECT_EQ(MarkedListRow(program), 1);
}

TEST_F(AddonSettingsTest, EachStepShowsItsHeadingTheValuesSoFarAndItsNotes) {
  const struct {
    std::vector<KeyCode> keys;
    std::string heading;
    std::vector<std::pair<int, std::string>> rows;  // from column 4
  } cases[] = {
      {{},
       "Edit the path to " + kName + "...",
       {{7, FixedText("C:\\GAMES\\OLD", 75)},
        {16, "Note: A DOS path needs its drive, colon and backslashes; C:\\ is Linux /."},
        {20, "Example: /home/ann/games/WOLF3D or /home/ann/My Games/Spear of Destiny"}}},
      {Replaced("c:\\games\\newfold"),
       "Edit the command for " + kName + "...",
       {{7, FixedText("C:\\games\\newfold", 74)},
        {9, FixedText("RUN 1", 46)},
        {10, "Command       SSID"},
        {23, "Batch file references must be preceded by CALL, eg CALL CHOKAGE"}}},
      {Then(Replaced("c:\\games\\newfold"), Replaced("newrun -x")),
       "Edit the end screen delay parameter for " + kName + "...",
       {{9, FixedText("newrun -x", 46)},
        {11, "   "},
        {21, "To bypass the end screen altogether, leave this field blank."}}},
      {kThreeFields,
       "If these changes are correct, remember to save them...",
       {{7, FixedText("C:\\games\\newfold", 74)},
        {9, FixedText("newrun -x", 46)},
        {11, " 5"},
        {16, "Press any key to continue."}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    HeadlessProgram& p = program;
    p.writeProgramFile("ADDON.CFG", {AddonLine(kTitle, "RUN 1", "C:\\GAMES\\OLD")});
    run(Then(kFirstEntry, c.keys));
    EXPECT_EQ(Heading(p), c.heading);
    EXPECT_EQ(AtColumn4(p, 5, 74), FixedText(kTitle, 74));
    for (const auto& [row, text] : c.rows) EXPECT_EQ(AtColumn4(p, row, static_cast<int>(text.size())), text) << row;
    EXPECT_TRUE(p.errorsShown.empty());
  }
}

// The whole road: the fields typed, saved in their columns, and the add-on
// launched from the main menu with them.
TEST_F(AddonSettingsTest, SavedFieldsAreWhatTheAddonMenuLaunches) {
  EXPECT_TRUE(run(Then(Then(Then(kFirstEntry, kThreeFields), Then({'k'}, SaveAndLeave())),
                       {key::kDown, key::kEnter, key::kEnter})));
  std::string line = AddonLine(kTitle, "newrun -x", "C:\\games\\newfold", " 5");
  EXPECT_EQ(savedLine(1), line + "\r\n");
  EXPECT_EQ(savedLine(2), AddonLine("Second add-on", "RUN 2", "C:\\GAMES\\TWO", " 3") + "\r\n");
  EXPECT_EQ(program.programFile("ADDON.CFG").size(), 2u * 258);
  const std::string script = program.programFile("TARNDECK.BAT");
  EXPECT_NE(script.find("\r\ncd C:\\games\\newfold\r\nnewrun -x\r\nchoice /c\x1b /t:\x1b,5 /n \r\n"), std::string::npos)
      << script;
  EXPECT_TRUE(program.errorsShown.empty());
}

// The field shows 74 of the path's 132 columns: a longer path is pointed
// out when the field opens, and a stored path clears the whole column, so
// nothing the field did not show stays for the launcher to read.
TEST_F(AddonSettingsTest, AStoredPathClearsItsWholeColumn) {
  const std::string longPath = "C:\\" + std::string(80, 'P') + "\\END";
  program.writeProgramFile("ADDON.CFG", {AddonLine(kTitle, "RUN 1", longPath)});
  run(kFirstEntry);
  EXPECT_EQ(Heading(program), "Edit the path to " + kName + "...");
  EXPECT_EQ(RightTrimmed(program.row(2).substr(program.row(2).find_first_not_of(' '))),
            "This field holds 87 characters and shows 74: Enter keeps the 74 shown.");
  run(Then(Then(kFirstEntry, Replaced("c:\\short")), Then({key::kEsc}, SaveAndLeave())));
  const std::string saved = savedLine(1);
  EXPECT_EQ(saved.substr(122, 132), FixedText("C:\\short", 132));
  EXPECT_EQ(saved.substr(75, 46), FixedText("RUN 1", 46));
  // A path that fits is not pointed out.
  run(Then(kFirstEntry, {key::kEnter, key::kEsc, key::kEnter}));
  EXPECT_EQ(Heading(program), "Edit the path to " + kName + "...");
  EXPECT_EQ(program.trimmedRow(2), "");
}

TEST_F(AddonSettingsTest, EscInTheCommandKeepsThePathAndLeavesTheRest) {
  run(Then(Then(kFirstEntry, Then(Replaced("c:\\kept"), Then({key::kAltC}, Typed("lost")))),
           Then({key::kEsc}, SaveAndLeave())));
  EXPECT_EQ(savedLine(1), AddonLine(kTitle, "RUN 1", "C:\\kept") + "\r\n");
}

// A delay the launcher would take as no end screen is not stored: the
// refusal, a key, and the delay step again with the stored delay.
TEST_F(AddonSettingsTest, ADelayTheLauncherCannotUseIsRefused) {
  const std::vector<KeyCode> toDelay = Then(kFirstEntry, {key::kEnter, key::kEnter});
  run(Then(toDelay, Replaced("-5")));
  EXPECT_EQ(program.speaker.beeps, 1);
  EXPECT_EQ(program.trimmedRow(1), "     The delay -5 cannot be used: enter 0 to 99 seconds, or a blank field.");
  EXPECT_EQ(program.trimmedRow(2), "     Press any key to continue");

  run(Then(toDelay, Then(Replaced("-5"), {'k'})));
  EXPECT_EQ(Heading(program), "Edit the end screen delay parameter for " + kName + "...");
  EXPECT_EQ(AtColumn4(program, 11, 3), "   ");

  // The field takes two characters; a third typed ends it.
  run(Then(Then(toDelay, Then(Replaced("-5"), Then({'k'}, Replaced("12")))), Then({'k'}, SaveAndLeave())));
  EXPECT_EQ(savedLine(1).substr(254, 2), "12");
}

// Typing into the command's 46th column ends the field with that character.
TEST_F(AddonSettingsTest, ACharacterInTheLastColumnIsActedOnAsItsKey) {
  const std::vector<KeyCode> toCommand = Then(kFirstEntry, {key::kEnter, key::kAltC});
  const std::string full(45, 'c');
  const struct {
    KeyCode last;
    std::string heading;
    int beeps;
  } cases[] = {
      {'x', "Edit the command for " + kName + "...", 1},
      {'?', "Edit the command for " + kName + "...", 0},
      {'q', "Choose an addon entry to edit...", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last);
    program.speaker.beeps = 0;
    run(Then(Then(toCommand, Typed(full)), {c.last}));
    EXPECT_EQ(Heading(program), c.heading);
    EXPECT_EQ(program.speaker.beeps, c.beeps);
    if (c.last != 'q') {
      EXPECT_EQ(AtColumn4(program, 9, 46), FixedText("RUN 1", 46));
    }
  }
}

// F1 and m answer and the step is rebuilt at once: the heading is back.
TEST_F(AddonSettingsTest, StatusKeysInAFieldRebuildTheStep) {
  for (KeyCode key : {key::kF1, key::kF2, KeyCode{'m'}}) {
    SCOPED_TRACE(key);
    program.speaker.beeps = 0;
    run(Then(kFirstEntry, {key::kEnter, key}));
    EXPECT_EQ(Heading(program), "Edit the command for " + kName + "...");
    EXPECT_EQ(program.speaker.beeps, 0);
  }
}

TEST_F(AddonSettingsTest, RReturnsToTheEntryLastChosen) {
  run(Then(OpenSettings(install::kAddonFile), {key::kDown, key::kEnter, key::kEsc, key::kUp, 'r'}));
  EXPECT_EQ(Heading(program), "Choose an addon entry to edit...");
  EXPECT_EQ(MarkedListRow(program), 2);
}

// An empty file: End and PgDn keep the list as it is, Enter has no entry to
// edit and answers as an invalid selection; nothing is written.
TEST_F(AddonSettingsTest, AnEmptyListRefusesEnter) {
  program.writeProgramBytes("ADDON.CFG", "");
  run(Then(OpenSettings(install::kAddonFile), {key::kEnd, key::kPgDn}));
  EXPECT_EQ(Heading(program), "Choose an addon entry to edit...");
  run(Then(OpenSettings(install::kAddonFile), {key::kEnd, key::kPgDn, key::kEnter}));
  EXPECT_EQ(program.speaker.beeps, 1);
  EXPECT_EQ(program.trimmedRow(1).find("Invalid selection."), 16u);
  EXPECT_EQ(AtColumn4(program, 5, 74), std::string(74, ' '));
  EXPECT_EQ(program.programFile("ADDON.CFG"), "");
}

}  // namespace
}  // namespace td::test
