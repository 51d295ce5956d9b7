// The main menu's settings in the file editor: the list in file order, the
// steps of each kind, the ending keys, and the whole program from the main
// menu to the saved TARNDECK.CFG, the new title over the main menu and a
// game played with its new command.
#include <gtest/gtest.h>

#include <tuple>

#include "editor/main_menu_settings.h"
#include "editor/settings_fixture.h"
#include "support/launcher_fixture.h"

namespace td::test {
namespace {

// Drives the main menu's settings at three depths: the list built from an edit table, the keys
// that end a field, and whole runs from the main menu to the saved file. A run plays a list of
// keys from MAIN, and longer lists are made by adding to shorter ones, so a prefix shows the
// screen at an earlier step. Saved records are compared as 258 bytes, 256 padded columns and a
// line end, so record n starts at 258 * (n - 1). The last tests look at what a save leads to in
// the game's batch file and engines file.
std::string Padded(const std::string& line) { return FixedText(line, 256) + "\r\n"; }

using Listed = std::tuple<int, SettingKind, std::string>;

// Gives each setting as its record number, kind and title. Trailing blanks are cut from the titles
// so that the expected values can be written without padding.
std::vector<Listed> ListOf(const std::vector<std::string>& lines) {
  EditTable table("TARNDECK.CFG");
  for (std::size_t i = 0; i < lines.size(); ++i) table.record(static_cast<int>(i) + 1) = EditTable::AsRecord(lines[i]);
  table.setCount(static_cast<int>(lines.size()));
  std::vector<Listed> listed;
  for (const SettingEntry& entry : MainMenuSettingsList(table))
    listed.emplace_back(entry.record, entry.kind, RightTrimmed(entry.title));
  return listed;
}

TEST(MainMenuSettingsListTest, GamesBrowserAndTitleInFileOrder) {
  using enum SettingKind;
  // Record numbers count every line, comments and blanks included, so the listed ones have gaps:
  // BAT 1, WL6 3, SOD 6, TXT 8, WL6 10. The lower-case sod in record 5 is passed over, while a
  // second WL6 is listed like the first.
  const std::vector<std::string> lines = {
      MenuLine("BAT", "Shelf"),
      MenuLine("MEN", "Edit menus"),
      MenuLine("WL6", "Wolfenstein 3-D"),
      MenuLine("REM", "a comment"),
      MenuLine("sod", "Spear, lower case"),
      MenuLine("SOD", "Spear of Destiny"),
      MenuLine("ADD", "Add-ons"),
      MenuLine("TXT", "/S", "LIST"),
      MenuLine("END", "Leave"),
      MenuLine("WL6", "Wolfenstein again"),
      "",
      MenuLine("FAQ", "The FAQ"),
  };
  EXPECT_EQ(ListOf(lines), (std::vector<Listed>{{1, kMenuTitle, "Main Menu Title"},
                                                {3, kGame, "Wolfenstein 3-D"},
                                                {6, kGame, "Spear of Destiny"},
                                                {8, kBrowser, "Text file Browser"},
                                                {10, kGame, "Wolfenstein again"}}));
}

TEST(MainMenuSettingsListTest, OnlyTheFirst25RecordsAreListed) {
  // The 24 fillers put WL1 in record 25, the last one listed, and TXT and BAT in 26 and 27, where
  // they no longer appear although both are settings.
  std::vector<std::string> lines(24, MenuLine("REM", "filler"));
  lines.push_back(MenuLine("WL1", "Shareware"));  // record 25
  lines.push_back(MenuLine("TXT", "/S", "LIST"));
  lines.push_back(MenuLine("BAT", "Shelf"));
  EXPECT_EQ(ListOf(lines), (std::vector<Listed>{{25, SettingKind::kGame, "Shareware"}}));
}

TEST(MainMenuStepEndingTest, EnterAcceptsLeaveKeysLeaveAndEveryOtherKeyIsInvalid) {
  using enum StepOutcome;
  // The keys ?, /, F1, F2 and m, which bring up the list, help or memory from a patch's ID step,
  // are invalid here and start the step again.
  const StepEnding invalid = {kAgain, StepAnswer::kInvalidSelection};
  const struct {
    KeyCode key;
    StepEnding ending;
  } cases[] = {
      {key::kEnter, {kAccept}}, {key::kEsc, {kLeave}}, {'Q', {kLeave}},     {'q', {kLeave}}, {key::kF10, {kLeave}},
      {key::kF1, invalid},      {key::kF2, invalid},   {'?', invalid},      {'/', invalid},  {'m', invalid},
      {'x', invalid},           {key::kTab, invalid},  {key::kUp, invalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(MainMenuStepEnding(c.key), c.ending);
  }
}

class MainMenuSettingsTest : public ::testing::Test {
 protected:
  MainMenuSettingsTest() {
    program.install(kLines);
    AddAllMenus(program);
    program.folder.makeFolder("UTIL");
  }
  bool run(const std::vector<KeyCode>& keys) { return program.runKeys("MAIN", keys); }
  // The mark is on the first entry when the list opens, so entry 3 takes two Downs before Enter.
  // Numbers follow the settings list and not the file: 1 is the title, 2 the game, 3 the browser.
  std::vector<KeyCode> toEntry(int entry) const {
    std::vector<KeyCode> keys = OpenSettings(install::kMainMenuFile);
    for (int i = 1; i < entry; ++i) keys.push_back(key::kDown);
    keys.push_back(key::kEnter);
    return keys;
  }

  // The settings stand in records 2, 3 and 5 among lines the list leaves out, so an entry number
  // mistaken for a record number would change the wrong line.
  const std::vector<std::string> kLines = {MenuLine("MEN", "Edit menus"),
                                           MenuLine("BAT", "Old shelf"),
                                           MenuLine("WL6", "Wolfenstein 3-D", "WOLF3D", "C:\\GAMES\\WOLF3D"),
                                           MenuLine("REM", "browser next"),
                                           MenuLine("TXT", "/S", "LIST", "C:\\TD"),
                                           MenuLine("END", "Leave")};
  HeadlessProgram program;
};

TEST_F(MainMenuSettingsTest, ListHoldsTheSettingsInFileOrder) {
  run(OpenSettings(install::kMainMenuFile));
  EXPECT_EQ(Heading(program), "Choose an entry to edit...");
  EXPECT_EQ(AtColumn4(program, 5, 74), FixedText("Main Menu Title", 74));
  EXPECT_EQ(AtColumn4(program, 6, 74), FixedText("Wolfenstein 3-D", 74));
  EXPECT_EQ(AtColumn4(program, 7, 74), FixedText("Text file Browser", 74));
  // MEN, REM and END get no row, so the list ends after its third entry.
  EXPECT_EQ(AtColumn4(program, 8, 74), std::string(74, ' '));
  EXPECT_EQ(MarkedListRow(program), 1);
}

// The main-menu title: its one field, the summary, the saved line in its
// columns, and the main menu under the new title.
TEST_F(MainMenuSettingsTest, ANewTitleIsSavedAndShownOverTheMainMenu) {
  run(toEntry(1));
  EXPECT_EQ(Heading(program), "Edit the main menu title...");
  EXPECT_EQ(AtColumn4(program, 5, 74), FixedText("Main Menu Title", 74));
  EXPECT_EQ(AtColumn4(program, 7, 74), FixedText("Old shelf", 74));
  EXPECT_EQ(AtColumn4(program, 16, 42), "This title will appear over the main menu.");

  run(Then(toEntry(1), Replaced("The New Shelf")));
  EXPECT_EQ(Heading(program), "If these changes are correct, remember to save them...");
  EXPECT_EQ(AtColumn4(program, 7, 74), FixedText("The New Shelf", 74));
  // A title has one field only, so the row where the browser shows its command stays blank.
  EXPECT_EQ(AtColumn4(program, 9, 46), std::string(46, ' '));

  // The k merely answers the summary, which waits for a key; the save comes after it.
  run(Then(Then(toEntry(1), Replaced("The New Shelf")), Then({'k'}, SaveAndLeave())));
  std::string saved;
  for (const std::string& line : kLines) saved += Padded(line);
  // BAT is the second record, so its 258 bytes start at offset 258. The other five records must
  // come out with their text unchanged.
  saved.replace(258, 258, Padded(MenuLine("BAT", "The New Shelf")));
  EXPECT_EQ(program.programFile("TARNDECK.CFG"), saved);
  // The same run ends back on the main menu, so the new title has to appear there without a
  // restart.
  EXPECT_EQ(Heading(program), "The New Shelf");
  EXPECT_EQ(AtColumn4(program, 5, 10), "Edit menus");
  EXPECT_TRUE(program.errorsShown.empty());
}

// The browser's folder, program and switches, each as typed (no upper case).
TEST_F(MainMenuSettingsTest, TheBrowserHasThreeStepsAndKeepsTheCaseTyped) {
  // Each key list carries on from the one before, so the four cases stop at the path, the command,
  // the switches and the summary.
  const std::vector<KeyCode> path = Then(toEntry(3), Replaced("c:\\util"));
  const std::vector<KeyCode> command = Then(path, Replaced("more"));
  const std::vector<KeyCode> switches = Then(command, Replaced("/x /y"));
  const struct {
    std::vector<KeyCode> keys;
    std::string heading;
    std::vector<std::pair<int, std::string>> rows;  // from column 4
  } cases[] = {
      {toEntry(3),
       "Edit the path to Text file Browser...",
       {{7, FixedText("C:\\TD", 74)},
        {19, "A Linux path works as typed, blanks and long folder names included."},
        {22, "If the text file browser is in your command path, or in the TarnDeck"},
        {23, "directory, a path is not necessary here."}}},
      {path,
       "Edit the command for Text file Browser...",
       {{7, FixedText("c:\\util", 74)},
        {9, FixedText("LIST", 47)},
        {21, "Batch file references must be preceded by CALL, eg CALL BSTONE"}}},
      {command,
       "Edit the switches for the text file browser...",
       {{9, FixedText("more", 46)}, {11, FixedText("/S", 74)}, {17, "Example: edit readme.txt /r /h"}}},
      {switches,
       "If these changes are correct, remember to save them...",
       {{7, FixedText("c:\\util", 74)}, {9, FixedText("more", 46)}, {11, FixedText("/x /y", 74)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    run(c.keys);
    EXPECT_EQ(Heading(program), c.heading);
    EXPECT_EQ(AtColumn4(program, 5, 74), FixedText("Text file Browser", 74));
    // As many columns are read as the text has, so a text padded with FixedText also checks that
    // nothing old is left behind it.
    for (const auto& [row, text] : c.rows)
      EXPECT_EQ(AtColumn4(program, row, static_cast<int>(text.size())), text) << row;
  }
  run(Then(switches, Then({'k'}, SaveAndLeave())));
  // TXT is the fifth record, at offset 4 * 258 = 1032.
  EXPECT_EQ(program.programFile("TARNDECK.CFG").substr(4 * 258, 258),
            Padded(MenuLine("TXT", "/x /y", "more", "c:\\util")));
}

// F1 ends a field as an invalid selection; a character typed into the last
// column ends it with its own code, ? as an invalid selection too.
TEST_F(MainMenuSettingsTest, KeysThatEndAFieldOtherThanEnterAndLeave) {
  const std::string pathHeading = "Edit the path to Wolfenstein 3-D...";
  // 73 p's and one more character fill the 74 columns, and that last character counts as the key
  // that ended the field: ? and x beep and start the step again, while q leaves for the list
  // without a beep.
  const struct {
    std::vector<KeyCode> keys;
    std::string heading;
    int beeps;
  } cases[] = {
      {{key::kF1}, pathHeading, 1},
      {Then({key::kAltC}, Typed(std::string(73, 'p') + "?")), pathHeading, 1},
      {Then({key::kAltC}, Typed(std::string(73, 'p') + "x")), pathHeading, 1},
      {Then({key::kAltC}, Typed(std::string(73, 'p') + "q")), "Choose an entry to edit...", 0},
      {{key::kF10}, "Choose an entry to edit...", 0},
  };
  for (const auto& c : cases) {
    // The beep count carries over from run to run, so it is set back before each case.
    program.speaker.beeps = 0;
    run(Then(toEntry(2), c.keys));
    EXPECT_EQ(Heading(program), c.heading);
    EXPECT_EQ(program.speaker.beeps, c.beeps);
    // When the step starts again the typed text is dropped, and the field shows the stored path
    // instead of the p's.
    if (c.heading == pathHeading) {
      EXPECT_EQ(AtColumn4(program, 7, 74), FixedText("C:\\GAMES\\WOLF3D", 74));
    }
  }
}

TEST_F(MainMenuSettingsTest, RReturnsToTheEntryWhoseFieldWasLastAccepted) {
  // Esc in the first field accepts nothing, so r has no entry to go back to and the mark is on the
  // first.
  run(Then(toEntry(3), {key::kEsc, 'r'}));
  EXPECT_EQ(MarkedListRow(program), 1);
  // Here Enter accepts the path before Esc leaves. Home takes the mark off entry 3, so finding it
  // there again is the work of r.
  run(Then(toEntry(3), {key::kEnter, key::kEsc, key::kHome, 'r'}));
  EXPECT_EQ(MarkedListRow(program), 3);
}

// No find here: f and a are invalid selections.
TEST_F(MainMenuSettingsTest, TheListHasNoFind) {
  for (KeyCode key : {KeyCode{'f'}, KeyCode{'a'}, key::kF3}) {
    program.speaker.beeps = 0;
    run(Then(OpenSettings(install::kMainMenuFile), {key}));
    EXPECT_EQ(program.speaker.beeps, 1);
    // The search counts from 0, so the message starts in column 17 of the row.
    EXPECT_EQ(program.trimmedRow(1).find("Invalid selection."), 16u);
  }
}

// A file longer than the settings' 25 records: one error screen when the
// list opens, however often it is drawn; the records past the 25th are not
// listed and nothing is written.
TEST_F(MainMenuSettingsTest, AFileOfMoreThan25RecordsIsReportedOnce) {
  std::vector<std::string> lines = {MenuLine("MEN", "Edit menus")};
  // MEN and these 24 comments fill the 25 records, which makes TXT the 26th.
  for (int i = 0; i < 24; ++i) lines.push_back(MenuLine("REM", "filler"));
  lines.push_back(MenuLine("TXT", "/S", "LIST"));
  program.install(lines);
  // Enter, ?, Home and End keep the list busy after it has opened, and none of them may bring the
  // report up again.
  run(Then(OpenSettings(install::kMainMenuFile), {key::kEnter, '?', key::kHome, key::kEnd}));
  EXPECT_EQ(program.errorsShown, std::vector<int>{9});
  EXPECT_EQ(Heading(program), "Choose an entry to edit...");
  EXPECT_EQ(AtColumn4(program, 5, 74), std::string(74, ' '));
  std::string file;
  // The bytes expected are the installed lines with their line ends, because looking at the list
  // must not rewrite the file.
  for (const std::string& line : lines) file += line + "\r\n";
  EXPECT_EQ(program.programFile("TARNDECK.CFG"), file);
}

// The saved command is the one the game is played with.
TEST(MainMenuSettingsProgramTest, TheGameIsPlayedWithTheSavedCommand) {
  LauncherProgram game;
  HeadlessProgram& program = game.program;
  program.install({MenuLine("MEN", "Edit menus"), MenuLine("TXT", "/S", "LIST", "C:\\TD"),
                   MenuLine("WL6", LauncherProgram::kGameTitle, "WOLF3D", "C:\\GAMES\\WOLF3D")});
  AddEditorMenus(program.menus);
  AddFileEditor(program.menus);
  game.writeGraphics({PatchLine("AB", "Alpha graphics")});
  game.writeLevels({PatchLine("XYZ", "Xylophone levels", "-nowait")});
  game.writeActive("AB", "XYZ");
  // The browser comes first in the list and the game second, hence one Down. The first Enter opens
  // the game's path, the second keeps it, and the new text goes into the command.
  const std::vector<KeyCode> edit =
      Then(OpenSettings(install::kMainMenuFile), {key::kDown, key::kEnter, key::kEnter}, Replaced("WOLF3D -goobers"));
  // Back on the main menu: the game's item, then Play in its menu.
  const Keys play = Then(ToEntry(LauncherProgram::kGameTitle), {key::kEnter}, ToEntry("Play the game"), {key::kEnter});
  EXPECT_TRUE(program.runKeys("MAIN", Then(Then(edit, Then({'k'}, SaveAndLeave())), play)));
  EXPECT_EQ(program.programFile("TARNDECK.CFG").substr(2 * 258, 258),
            Padded(MenuLine("WL6", LauncherProgram::kGameTitle, "WOLF3D -goobers", "C:\\GAMES\\WOLF3D")));
  // The line ends on both sides pin the whole line: the saved command, then -nowait from the
  // active levels patch, and nothing more.
  EXPECT_NE(program.programFile("TARNDECK.BAT").find("\r\nWOLF3D -goobers -nowait\r\n"), std::string::npos);
  EXPECT_TRUE(program.errorsShown.empty());
}

// A game with an engines file: the saved command becomes its first engine,
// the others stay; a save that leaves the command as it was leaves the
// file alone, and a game without the file gets none.
TEST(MainMenuSettingsProgramTest, ASavedCommandBecomesTheFirstEngine) {
  // Each line is a name, a tab and a command. Saving WOLF3D -goobers turns the ecwolf line into
  // one named command with the new text, and the dosbox line stays.
  const std::string engines = "ecwolf\t/usr/games/ecwolf\r\ndosbox\tWOLF3D\r\n";
  // TDWL6 is the command already stored, and TDWL6_2 is a different one that does reach the menu
  // record, yet both leave the engines file byte for byte as it was.
  const struct {
    const char* what;
    bool hasEngines;
    std::string typed;
    std::string saved;  // the engines file after the save; empty: none
  } cases[] = {
      {"a new command", true, "WOLF3D -goobers", "command\tWOLF3D -goobers\r\ndosbox\tWOLF3D\r\n"},
      {"the command kept", true, "TDWL6", engines},
      {"the wrapper of another engine", true, "TDWL6_2", engines},
      {"no engines file", false, "WOLF3D -goobers", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a program of its own, so an engines file written for one is not there for the
    // next.
    LauncherProgram game;
    HeadlessProgram& program = game.program;
    program.install({MenuLine("MEN", "Edit menus"), MenuLine("TXT", "/S", "LIST", "C:\\TD"),
                     MenuLine("WL6", LauncherProgram::kGameTitle, "TDWL6", "C:\\GAMES\\WOLF3D")});
    AddEditorMenus(program.menus);
    AddFileEditor(program.menus);
    if (c.hasEngines) program.writeProgramBytes("ENGINES.WL6", engines);
    const std::vector<KeyCode> edit =
        Then(OpenSettings(install::kMainMenuFile), {key::kDown, key::kEnter, key::kEnter}, Replaced(c.typed));
    program.runKeys("MAIN", Then(edit, Then({'k'}, SaveAndLeave())));
    EXPECT_EQ(program.programFile("TARNDECK.CFG").substr(2 * 258, 258),
              Padded(MenuLine("WL6", LauncherProgram::kGameTitle, c.typed, "C:\\GAMES\\WOLF3D")));
    // An empty saved text stands for no file at all, so the save must not create one.
    EXPECT_EQ(program.hasProgramFile("ENGINES.WL6"), !c.saved.empty());
    if (!c.saved.empty()) {
      EXPECT_EQ(program.programFile("ENGINES.WL6"), c.saved);
    }
    EXPECT_TRUE(program.errorsShown.empty());
  }
}

}  // namespace
}  // namespace td::test
