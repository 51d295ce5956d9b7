// A patch's ID and command extension in the file editor: the ID checks, the
// ending keys of the fields, and the whole program from the main menu to
// the saved list and a game played with the new extension.
#include <gtest/gtest.h>

#include "editor/entry_id_checks.h"
#include "editor/patch_id_editor.h"
#include "editor/settings_fixture.h"
#include "support/launcher_fixture.h"

namespace td::test {
namespace {

// Checks the editing of a patch's ID and command extension by playing keys from the main menu and
// reading the screen and the saved bytes. The ID step comes first; a graphics list then goes
// straight to the summary, a levels list by way of the extension. An ID is accepted when its own
// step is passed, so leaving the extension afterwards does not undo it. The last test plays a game
// to find the saved extension on its command line.
std::string Padded(const std::string& line) { return FixedText(line, 256) + "\r\n"; }

TEST(PatchIdStepEndingTest, EachKeyThatEndsAFieldHasItsEffect) {
  using enum StepOutcome;
  using enum StepAnswer;
  // Enter accepts, Esc, Q and F10 leave, and the help and memory keys hand over to the list while
  // the step's screen stays drawn. The remaining keys tried start the step again as invalid
  // selections.
  const struct {
    KeyCode key;
    StepEnding ending;
  } cases[] = {
      {key::kEnter, {kAccept, kNone}},
      {key::kEsc, {kLeave, kNone}},
      {'Q', {kLeave, kNone}},
      {'q', {kLeave, kNone}},
      {key::kF10, {kLeave, kNone}},
      {'?', {kListAsDrawn, kNone}},
      {'/', {kListAsDrawn, kNone}},
      {key::kF1, {kListAsDrawn, kKeysHelp}},
      {key::kF2, {kListAsDrawn, kMoreKeysHelp}},
      {'M', {kListAsDrawn, kMemory}},
      {'m', {kListAsDrawn, kMemory}},
      {'d', {kAgain, kInvalidSelection}},
      {key::kTab, {kAgain, kInvalidSelection}},
      {key::kDown, {kAgain, kInvalidSelection}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(PatchIdStepEnding(c.key), c.ending);
  }
}

class PatchIdEditorTest : public ::testing::Test {
 protected:
  PatchIdEditorTest() {
    program.install({MenuLine("MEN", "Edit menus"), MenuLine("END", "Leave")});
    AddAllMenus(program);
    program.writeProgramFile("GRAPHICS.WL6", kGraphics);
    program.writeProgramFile("LEVELS.WL6", kLevels);
  }
  bool run(const std::vector<KeyCode>& keys) { return program.runKeys("MAIN", keys); }

  const std::vector<std::string> kGraphics = {PatchLine("ABC", "Alpha graphics"), PatchLine("DEF", "Delta graphics")};
  // XYZ has an extension from the start, so a test can tell one that was kept from one that was
  // overwritten.
  const std::vector<std::string> kLevels = {PatchLine("XYZ", "Xylophone levels", "-nowait"),
                                            PatchLine("L02", "Second levels")};
  HeadlessProgram program;
};

// Enter on the freshly opened list takes its first entry, so these keys end in the ID field of
// ABC.
const std::vector<KeyCode> kGraphicsEntry = Then(OpenSettings("GRAPHICS.WL6"), {key::kEnter});
const std::vector<KeyCode> kLevelsEntry = Then(OpenSettings("LEVELS.WL6"), {key::kEnter});

TEST_F(PatchIdEditorTest, ANewIdIsStoredInUpperCaseAndAGraphicsListGoesToTheSummary) {
  run(kGraphicsEntry);
  EXPECT_EQ(Heading(program), "Edit the 3-character ID for Alpha graphics...");
  EXPECT_EQ(AtColumn4(program, 5, 74), FixedText("Alpha graphics", 74));
  EXPECT_EQ(AtColumn4(program, 7, 4), "ABC ");
  EXPECT_EQ(AtColumn4(program, 18, 71), FixedText("To keep the current ID, hit the enter key.", 71));

  run(Then(kGraphicsEntry, Replaced("xyz")));
  EXPECT_EQ(Heading(program), "If these changes are correct, remember to save them...");
  // Four columns are read for a three-character ID, so anything left behind it would show.
  EXPECT_EQ(AtColumn4(program, 7, 4), "XYZ ");
  // A graphics patch is not asked for an extension, and the extension's row stays blank.
  EXPECT_EQ(AtColumn4(program, 9, 33), std::string(33, ' '));
  EXPECT_EQ(AtColumn4(program, 16, 26), "Press any key to continue.");

  run(Then(Then(kGraphicsEntry, Replaced("xyz")), Then({'k'}, SaveAndLeave())));
  EXPECT_EQ(program.programFile("GRAPHICS.WL6"),
            Padded(PatchLine("XYZ", "Alpha graphics")) + Padded(PatchLine("DEF", "Delta graphics")));
}

TEST_F(PatchIdEditorTest, RefusedIdsAreSaidAndTheIdStepStartsAgain) {
  const std::string dangerous = " is dangerous to use and TarnDeck will not accept it. Try";
  const std::string used = " has been used already...try again";
  // EXE is refused as dangerous. The others get the already-used text, whether the ID is in the
  // list, as DEF is, or is empty, too short or contains a ?. The message names the ID in upper
  // case, however it was typed.
  const struct {
    std::string typed;
    std::string row1;  // trimmed
    std::string row2;
  } cases[] = {
      {"exe", "     The ID EXE" + dangerous, "     another one.  Press any key to continue"},
      {"def", "     The ID DEF" + used, "     Press any key to continue"},
      {"", "     The ID " + used, "     Press any key to continue"},
      {"ab", "     The ID AB" + used, "     Press any key to continue"},
      {"a?c", "     The ID A?C" + used, "     Press any key to continue"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    program.speaker.beeps = 0;
    run(Then(kGraphicsEntry, Replaced(c.typed)));
    EXPECT_EQ(program.trimmedRow(1), c.row1);
    EXPECT_EQ(program.trimmedRow(2), c.row2);
    EXPECT_EQ(program.trimmedRow(3), "");
    EXPECT_EQ(program.attributeAt(1, 1), 7);
    EXPECT_EQ(program.speaker.beeps, 1);

    // One more key answers the message, and the step starts again with the stored ABC, not with
    // the refused text.
    run(Then(Then(kGraphicsEntry, Replaced(c.typed)), {'k'}));
    EXPECT_EQ(Heading(program), "Edit the 3-character ID for Alpha graphics...");
    EXPECT_EQ(AtColumn4(program, 7, 4), "ABC ");
  }
  // The k answers the message and Esc leaves the step, so the save that follows still finds ABC in
  // the record.
  run(Then(Then(kGraphicsEntry, Replaced("def")), Then({'k', key::kEsc}, SaveAndLeave())));
  EXPECT_EQ(program.programFile("GRAPHICS.WL6"),
            Padded(PatchLine("ABC", "Alpha graphics")) + Padded(PatchLine("DEF", "Delta graphics")));
}

// The entry's own ID in any case, and Enter on the unchanged field of a
// short ID, keep the ID as stored; nothing is checked or written.
TEST_F(PatchIdEditorTest, TheEntrysOwnIdIsKeptAsStored) {
  // One ID is stored in lower case and one is short. Treated as new IDs, the first would turn into
  // ABC and the second would be refused.
  program.writeProgramFile("GRAPHICS.WL6", {PatchLine("abc", "Alpha graphics"), PatchLine("AB", "Short id")});
  run(Then(kGraphicsEntry, Replaced("ABC")));
  EXPECT_EQ(Heading(program), "If these changes are correct, remember to save them...");
  EXPECT_EQ(AtColumn4(program, 7, 3), "abc");
  run(Then(OpenSettings("GRAPHICS.WL6"), {key::kDown, key::kEnter, key::kEnter}));
  EXPECT_EQ(Heading(program), "If these changes are correct, remember to save them...");
  EXPECT_EQ(AtColumn4(program, 7, 3), "AB ");
  // The count covers both runs: neither ID was refused.
  EXPECT_EQ(program.speaker.beeps, 0);
}

TEST_F(PatchIdEditorTest, ALevelsListAsksForTheExtensionNext) {
  // Enter on the unchanged ID keeps it and leads on to the extension.
  const std::vector<KeyCode> toExtension = Then(kLevelsEntry, {key::kEnter});
  run(toExtension);
  EXPECT_EQ(Heading(program), "Edit the optional command extension for Xylophone levels...");
  EXPECT_EQ(AtColumn4(program, 7, 4), "XYZ ");
  // The extension holds 32 characters; reading 33 takes in the column behind it as well.
  EXPECT_EQ(AtColumn4(program, 9, 33), FixedText("-nowait", 33));
  EXPECT_EQ(AtColumn4(program, 16, 72), "If you try to enter a 33rd character, you will be prompted to try again.");

  run(Then(toExtension, Replaced("-tedlevel 30 Hard")));
  EXPECT_EQ(Heading(program), "If these changes are correct, remember to save them...");
  EXPECT_EQ(AtColumn4(program, 7, 3), "XYZ");
  EXPECT_EQ(AtColumn4(program, 9, 32), FixedText("-tedlevel 30 Hard", 32));

  // Esc in the extension keeps an ID accepted before it.
  run(Then(Then(kLevelsEntry, Replaced("new")),
           Then(Then({key::kAltC}, Typed("lost")), Then({key::kEsc}, SaveAndLeave()))));
  // NEW was accepted in its own step and is saved. The word lost was typed but not accepted before
  // Esc, so -nowait stays.
  EXPECT_EQ(program.programFile("LEVELS.WL6"),
            Padded(PatchLine("NEW", "Xylophone levels", "-nowait")) + Padded(PatchLine("L02", "Second levels")));
}

// A fourth character ends the ID field with its own code.
TEST_F(PatchIdEditorTest, AFourthCharacterIsActedOnAsItsKey) {
  // Stops with all three columns filled and no Enter, so the next key is the one that ends the
  // field.
  const std::vector<KeyCode> typing = Then(kGraphicsEntry, Then({key::kAltC}, Typed("abc")));
  run(Then(typing, {'d'}));
  // A d has no meaning as a command here, so it beeps once and the step starts again with the
  // stored ID.
  EXPECT_EQ(program.speaker.beeps, 1);
  EXPECT_EQ(Heading(program), "Edit the 3-character ID for Alpha graphics...");
  EXPECT_EQ(AtColumn4(program, 7, 4), "ABC ");

  // ? hands the keyboard to the list at once: it is drawn over the step,
  // whose heading stays.
  run(Then(typing, {'?'}));
  EXPECT_EQ(Heading(program), "Edit the 3-character ID for Alpha graphics...");
  EXPECT_EQ(AtColumn4(program, 5, 74), FixedText("Alpha graphics", 74));
  EXPECT_EQ(AtColumn4(program, 6, 74), FixedText("Delta graphics", 74));
  EXPECT_EQ(MarkedListRow(program), 1);

  run(Then(typing, {'q'}));
  EXPECT_EQ(Heading(program), "Choose an entry to edit...");
}

TEST_F(PatchIdEditorTest, RAlwaysReturnsToTheFirstEntry) {
  // Opens the second entry, keeps its ID, passes the summary with k and presses r. The mark goes
  // to 1 although entry 2 was the one accepted, unlike in the main menu's settings.
  run(Then(OpenSettings("GRAPHICS.WL6"), {key::kDown, key::kEnter, key::kEnter, 'k', 'r'}));
  EXPECT_EQ(Heading(program), "Choose an entry to edit...");
  EXPECT_EQ(MarkedListRow(program), 1);
}

// The saved extension is what the game is played with.
TEST(PatchIdEditorProgramTest, TheGameIsPlayedWithTheSavedExtension) {
  LauncherProgram game;
  HeadlessProgram& program = game.program;
  program.install({MenuLine("MEN", "Edit menus"), MenuLine("TXT", "/S", "LIST", "C:\\TD"),
                   MenuLine("WL6", LauncherProgram::kGameTitle, "WOLF3D", "C:\\GAMES\\WOLF3D")});
  AddEditorMenus(program.menus);
  AddFileEditor(program.menus);
  game.writeGraphics({PatchLine("AB", "Alpha graphics")});
  game.writeLevels({PatchLine("XYZ", "Xylophone levels", "-nowait")});
  game.writeActive("AB", "XYZ");
  // The first Enter opens XYZ, the second keeps its ID, and the typed text replaces -nowait. XYZ
  // is also the active levels patch, so the game is started with its extension.
  const std::vector<KeyCode> edit =
      Then(OpenSettings("LEVELS.WL6"), {key::kEnter, key::kEnter}, Replaced("-tedlevel 30"));
  EXPECT_TRUE(program.runKeys(
      "MAIN", Then(Then(edit, Then({'k'}, SaveAndLeave())), Then(ToEntry(LauncherProgram::kGameTitle), {key::kEnter},
                                                                 ToEntry("Play the game"), {key::kEnter}))));
  // The search takes in both line ends, so an old -nowait still on the line would keep it from
  // matching.
  EXPECT_NE(program.programFile("TARNDECK.BAT").find("\r\nWOLF3D -tedlevel 30\r\n"), std::string::npos);
  EXPECT_TRUE(program.errorsShown.empty());
}

}  // namespace
}  // namespace td::test
