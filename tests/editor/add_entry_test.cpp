// "Add entries" in the whole program: main menu -> MEN -> a file -> Add
// entries, the field screens of each kind of file, the saved line, and the
// launcher reading the new entry after the editor is left.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_keys.h"
#include "editor/editor_menus.h"
#include "editor/file_editor.h"
#include "install/file_names.h"
#include "support/headless_program.h"
#include "support/launcher_fixture.h"

namespace td::test {
namespace {

constexpr int kBackground = 7;
constexpr int kMenuColour = 23;
constexpr int kFieldAttribute = 15;

// The files the tests add to.
const std::string kMainMenuFile = install::kMainMenuFile;
const std::string kAddonFile = install::kAddonFile;
const std::string kGraphicsFile = "GRAPHICS.WL6";
const std::string kLevelsFile = "LEVELS.WL6";

// From the main menu (on its first item, MEN) to the file editor on the
// file, and into "Add entries".
Keys ToAdd(const std::string& file) { return OpenEntry(file, "Add entries"); }
// The edit menu's "Save changes", wherever the dialog left the highlight.
const Keys kSave = SaveChanges();
// From the edit menu to the editor menu and on to the main menu.
const Keys kToMainMenu = {key::kEsc, key::kEsc};

std::string Line(const std::string& text) { return text + std::string(256 - text.size(), ' ') + "\r\n"; }
std::string Lines(const std::vector<std::string>& texts) {
  std::string bytes;
  for (const std::string& text : texts) bytes += Line(text);
  return bytes;
}
std::string Centred(const HeadlessProgram& program, int row) {
  const std::string text = program.trimmedRow(row);
  return text.substr(std::min(text.size(), text.find_first_not_of(' ')));
}

const std::vector<std::string> kMainMenu = {MenuLine("BAT", "Shelf"),
                                            MenuLine("TXT", "/S", "LIST", "C:\\TD"),
                                            MenuLine("MEN", "Edit menus"),
                                            MenuLine("ADD", "Stand-alone add-ons"),
                                            MenuLine("WL6", "Wolfenstein 3-D", "WOLF3D", "C:\\GAMES\\WOLF3D"),
                                            MenuLine("END", "Leave")};

// The launcher's installation (WL6 in C:\GAMES\WOLF3D) with the editor
// menus; every menu file holds lines as the editor writes them, so a save
// of an unchanged table gives the same bytes.
class EditorProgram {
 public:
  EditorProgram() {
    program.install(kMainMenu);
    AddEditorMenus(program.menus);
    AddFileEditor(program.menus);
    write("TARNDECK.CFG", kMainMenu);
    write("ADDON.CFG", {AddonLine("Chokage", "CHOKAGE", "C:\\GAMES\\CHOKAGE")});
    write("GRAPHICS.WL6", {PatchLine("ABC", "Alpha graphics"), PatchLine("W01", "Walls")});
    write("LEVELS.WL6", {PatchLine("XYZ", "Xylophone levels", "-nowait")});
    game.writeActive("ABC", "XYZ");
    // The folders the tests type, so that no path step asks about them.
    for (const char* folder : {"GAMES/FOO", "GAMES/SPEAR", "FOO", "WOLF1", "W"}) program.folder.makeFolder(folder);
  }
  void write(const std::string& name, const std::vector<std::string>& lines) {
    program.writeProgramBytes(name, Lines(lines));
  }
  bool run(const Keys& keys) { return program.runKeys("MAIN", keys); }
  std::string file(const std::string& name) const { return program.programFile(name); }

  LauncherProgram game;
  HeadlessProgram& program = game.program;
};

TEST(AddEntryTest, AnAddonIsSavedInItsColumnsAndTheAddonMenuStartsIt) {
  EditorProgram editor;
  // The add-on menu is the main menu's second item; End is the new add-on.
  const Keys launch = {key::kDown, key::kEnter, key::kEnd, key::kEnter};
  EXPECT_TRUE(editor.run(Then(ToAdd(kAddonFile), EachEntered({"Foo", "c:\\games\\foo", "foo", "5"}),
                              Then({'x'}, kSave, Then(kToMainMenu, launch)))));
  const std::string saved = editor.file("ADDON.CFG");
  EXPECT_EQ(saved, Lines({AddonLine("Chokage", "CHOKAGE", "C:\\GAMES\\CHOKAGE"),
                          AddonLine("Foo", "foo", "C:\\games\\foo", " 5")}));
  // Title in 1-74, command in 76-121, the path from 123, the delay in 255-256.
  const std::string added = saved.substr(std::min(saved.size(), std::size_t{258}));
  ASSERT_EQ(added.size(), 258u);
  EXPECT_EQ(added.substr(0, 4), "Foo ");
  EXPECT_EQ(added.substr(75, 4), "foo ");
  EXPECT_EQ(added.substr(122, 13), "C:\\games\\foo ");
  EXPECT_EQ(added.substr(254, 2), " 5");
  const std::string script = editor.file(install::kLaunchScript);
  EXPECT_NE(script.find("\r\ncd C:\\games\\foo\r\nfoo\r\nchoice /c\x1b /t:\x1b,5 /n"), std::string::npos) << script;
  EXPECT_TRUE(editor.program.errorsShown.empty());
}

TEST(AddEntryTest, AGraphicsPatchIsListedAndChosenInTheGameMenu) {
  EditorProgram editor;
  // The game's graphics list, the new last entry, Space.
  const Keys choose =
      Then(ToEntry("Wolfenstein 3-D"), {key::kEnter}, ToEntry("Graphics"), {key::kEnter, key::kEnd, ' '});
  EXPECT_FALSE(editor.run(
      Then(ToAdd(kGraphicsFile), EachEntered({"Zebra walls", "zeb"}), Then({'x'}, kSave, Then(kToMainMenu, choose)))));
  EXPECT_EQ(editor.file("GRAPHICS.WL6"),
            Lines({PatchLine("ABC", "Alpha graphics"), PatchLine("W01", "Walls"), PatchLine("ZEB", "Zebra walls")}));
  EXPECT_EQ(RightTrimmed(editor.program.row(editor.game.markedRow()).substr(3, 74)), "Zebra walls");
  EXPECT_EQ(editor.game.activeFile(), "\"ZEB\",\"XYZ\"\r\n");
}

TEST(AddEntryTest, ALevelsPatchsExtensionReachesTheGameCommand) {
  EditorProgram editor;
  // The levels list, its new last entry, back on Levels; then Play.
  const Keys play = Then(ToEntry("Wolfenstein 3-D"), {key::kEnter}, ToEntry("Levels"),
                         {key::kEnter, key::kEnd, key::kEnter}, ToEntry("Play the game"), {key::kEnter});
  EXPECT_TRUE(editor.run(Then(ToAdd(kLevelsFile), EachEntered({"Deep levels", "d01", "-tedlevel 30 hard"}),
                              Then({'x'}, kSave, Then(kToMainMenu, play)))));
  EXPECT_EQ(editor.file("LEVELS.WL6"), Lines({PatchLine("XYZ", "Xylophone levels", "-nowait"),
                                              PatchLine("D01", "Deep levels", "-tedlevel 30 hard")}));
  EXPECT_EQ(editor.game.activeFile(), "\"ABC\",\"D01\"\r\n");
  const std::string script = editor.file(install::kLaunchScript);
  EXPECT_NE(script.find("\r\nWOLF3D -tedlevel 30 hard\r\n"), std::string::npos) << script;
}

TEST(AddEntryTest, AMainMenuGameAsksTitlePathAndCommandAndIsPlayedFromItsFolder) {
  EditorProgram editor;
  editor.program.folder.makeFolder("GAMES/SPEAR");
  editor.program.folder.write("GAMES/SPEAR/ACTIVE.SOD", "\"S01\",\"   \"\r\n");
  editor.write("GRAPHICS.SOD", {PatchLine("S01", "Spear walls")});
  editor.write("LEVELS.SOD", {});
  std::vector<std::string> prompts;
  const Keys fields = ToAdd(kMainMenuFile);
  const std::vector<std::string> typed = {"sod", "Spear of Destiny", "c:\\games\\spear", "SPEAR -nowait"};
  for (std::size_t step = 0; step <= typed.size(); ++step) {
    EditorProgram local;
    std::vector<std::string> before(typed.begin(), typed.begin() + static_cast<long>(step));
    local.run(Then(fields, EachEntered(before)));
    prompts.push_back(Centred(local.program, 1));
  }
  EXPECT_EQ(prompts, (std::vector<std::string>{"Choose a 3-character ID to activate an item on the main menu...",
                                               "Enter the title of your new entry to the main menu...",
                                               "Enter the full path to your new entry on the main menu...",
                                               "Enter the command for your new entry on the main menu...",
                                               "If these changes are correct, remember to save them..."}));
  // The new item is the main menu's fifth, at its end; Play in its game menu.
  const Keys play = Then({key::kEnd, key::kEnter}, ToEntry("Play the game"), {key::kEnter});
  EXPECT_TRUE(editor.run(Then(fields, EachEntered(typed), Then({'x'}, kSave, Then(kToMainMenu, play)))));
  std::vector<std::string> saved = kMainMenu;
  saved.push_back(MenuLine("SOD", "Spear of Destiny", "SPEAR -nowait", "C:\\games\\spear"));
  EXPECT_EQ(editor.file("TARNDECK.CFG"), Lines(saved));
  const std::string script = editor.file(install::kLaunchScript);
  EXPECT_NE(script.find("\r\ncd C:\\games\\spear\r\n"), std::string::npos) << script;
  EXPECT_NE(script.find("\r\nSPEAR -nowait"), std::string::npos) << script;
}

TEST(AddEntryTest, AnItemWithoutFolderGoesFromItsTitleToTheConfirmation) {
  const struct {
    std::string typed;
    std::string stored;
  } cases[] = {{"faq", "FAQ"}, {"TD8", "TD8"}, {"End", "END"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const Keys add = Then(ToAdd(kMainMenuFile), EachEntered({c.typed, "Questions"}));
    EditorProgram confirming;
    EXPECT_FALSE(confirming.run(add));
    EXPECT_EQ(Centred(confirming.program, 1), "If these changes are correct, remember to save them...");
    EXPECT_EQ(confirming.program.row(20).substr(3, 4), c.stored + " ");
    EXPECT_EQ(confirming.program.row(21).substr(3, 10), "Questions ");
    // Saved, and back in the main menu the new item is the last one shown.
    EditorProgram editor;
    EXPECT_FALSE(editor.run(Then(add, {'x'}, Then(kSave, kToMainMenu))));
    std::vector<std::string> saved = kMainMenu;
    saved.push_back(MenuLine(c.stored, "Questions"));
    EXPECT_EQ(editor.file("TARNDECK.CFG"), Lines(saved));
    EXPECT_EQ(editor.program.row(9).substr(3, 10), "Questions ");
  }
}

// One field screen: its prompt, what stands at column 4 of the rows named
// (the rest of each row blank), and the empty field waiting for keys.
struct StepScreen {
  const char* name;
  std::string entry;
  std::vector<std::string> typed;  // the fields accepted before
  std::string prompt;
  std::vector<std::pair<int, std::string>> rows;
  int fieldRow;  // 0 for the confirmation
  int fieldWidth;
};

const std::string kTitleHeading = "Title of addon                         Author                     Date";
const std::string kTitleNote = "Note: The title may be from 1 to 74 characters long.";
const std::string kTitleTooLong = "If you try to enter a 75th character, you will be prompted to try again.";
const std::string kIdTooLong = "If you try to enter a 4th character, you will be prompted to try again.";
const std::string kLinuxPath = "A Linux path works as typed, blanks and long folder names included.";
const std::string kLinuxExample = "Example: /home/ann/games/WOLF3D or /home/ann/My Games/Spear of Destiny";
const std::string kSwitches = "Example: wolf3d -goobers -nowait -normal -tedlevel 30";
const std::string kConfirm = "If these changes are correct, remember to save them...";

const StepScreen kStepScreens[] = {
    {"add-on title",
     kAddonFile,
     {},
     "Enter the title of your new entry to the addon menu...",
     {{5, ""}, {6, kTitleHeading}, {16, kTitleNote}, {17, kTitleTooLong}},
     5,
     75},
    {"add-on path",
     kAddonFile,
     {"Foo"},
     "Enter the full path to your new entry on the addon menu...",
     {{5, "Foo"},
      {6, ""},
      {16, "Note: A DOS path needs its drive, colon and backslashes; C:\\ is Linux /."},
      {17, "Example: C:\\TARNDECK\\CHOKAGE is the Linux folder /TARNDECK/CHOKAGE"},
      {18, ""},
      {19, kLinuxPath},
      {20, kLinuxExample}},
     7,
     75},
    {"add-on command",
     kAddonFile,
     {"Foo", "c:\\foo"},
     "Enter the command for your new entry on the addon menu...",
     {{5, "Foo"},
      {7, "C:\\foo"},
      {10, "Command       SSID"},
      {16, "Note: The command would be whatever you use to launch the addon."},
      {17, kSwitches},
      {19, "See the Wolf 3-D / SoD FAQ for what these switches actually do."},
      {21, "Note that not all addons will allow these particular switches"},
      {23, "Batch file references must be preceded by CALL, eg CALL CHOKAGE"}},
     9,
     47},
    {"add-on delay",
     kAddonFile,
     {"Foo", "c:\\foo", "foo"},
     "Enter the number of seconds to display the end screen of your new entry...",
     {{5, "Foo"},
      {7, "C:\\foo"},
      {9, "foo"},
      {10, ""},
      {16, "Note: valid values are 1 - 99 seconds. The user will be able to leave"},
      {17, "the end screen before it terminates by pressing the escape key."},
      {19, "Entering 0 will display the end screen forever until a key is pressed."},
      {21, "To bypass the end screen altogether, leave this field blank."},
      {23, ""}},
     11,
     3},
    {"add-on confirmation",
     kAddonFile,
     {"Foo", "c:\\foo", "foo", "5"},
     kConfirm,
     {{5, "Foo"}, {6, ""}, {7, "C:\\foo"}, {9, "foo"}, {11, " 5"}, {16, "Press any key to continue."}, {17, ""}},
     0,
     0},
    {"graphics title",
     kGraphicsFile,
     {},
     "Enter the title of your new entry to the registered graphics menu...",
     {{6, kTitleHeading}, {16, kTitleNote}, {17, kTitleTooLong}},
     5,
     75},
    {"graphics id",
     kGraphicsFile,
     {"Zebra"},
     "Enter a 3-character ID for your new entry on the registered graphics menu...",
     {{5, "Zebra"}, {6, ""}, {16, "Note: The 3-character ID must be unique to registered graphics."}, {17, kIdTooLong}},
     7,
     4},
    {"graphics confirmation",
     kGraphicsFile,
     {"Zebra", "zeb"},
     kConfirm,
     {{5, "Zebra"}, {7, "ZEB"}, {9, ""}, {16, "Press any key to continue."}},
     0,
     0},
    {"levels id",
     kLevelsFile,
     {"Deep"},
     "Enter a 3-character ID for your new entry on the registered levels menu...",
     {{5, "Deep"}, {16, "Note: The 3-character ID must be unique to registered levels."}, {17, kIdTooLong}},
     7,
     4},
    {"levels extension",
     kLevelsFile,
     {"Deep", "d01"},
     "Enter the optional command extension for the new level entry...",
     {{5, "Deep"},
      {7, "D01"},
      {15, "Use this field for levels that start at an odd place, for instance"},
      {16, "to start at episode 4 of Wolfenstein 3-D, enter: -tedlevel 30 hard"},
      {17, ""},
      {18, "This optional command extension will be unique to these new levels."},
      {19, "Global command parameters should be specified in TARNDECK.CFG."},
      {20, ""},
      {21, "The optional command extension may be up to 32 characters long."},
      {22, "If you try to enter a 33rd character, you will be prompted to try again."}},
     9,
     33},
    {"levels confirmation",
     kLevelsFile,
     {"Deep", "d01", "-x"},
     kConfirm,
     {{5, "Deep"}, {7, "D01"}, {9, "-x"}, {16, "Press any key to continue."}},
     0,
     0},
    // The main menu's ID list takes rows 5 to 14 (its own test has it).
    {"main-menu id",
     kMainMenuFile,
     {},
     "Choose a 3-character ID to activate an item on the main menu...",
     {{16, "If you try to enter a 4th character, you will be prompted to try again."}, {17, ""}},
     20,
     4},
    {"main-menu title",
     kMainMenuFile,
     {"wl1"},
     "Enter the title of your new entry to the main menu...",
     {{16, kTitleTooLong}, {20, "WL1"}},
     21,
     75},
    {"main-menu path",
     kMainMenuFile,
     {"wl1", "Shareware"},
     "Enter the full path to your new entry on the main menu...",
     {{16, "A DOS path needs its drive, colon and backslashes; C:\\ is Linux /."},
      {17, kLinuxPath},
      {18, "Example: C:\\TARNDECK\\CHOKAGE, /home/ann/games/WOLF3D, /home/ann/My Games"},
      {20, "WL1"},
      {21, "Shareware"}},
     22,
     75},
    {"main-menu command",
     kMainMenuFile,
     {"wl1", "Shareware", "c:\\wolf1"},
     "Enter the command for your new entry on the main menu...",
     {{16, "Note: The command would be whatever you use to launch the game."},
      {17, kSwitches},
      {18, "Batch file references must be preceded by CALL, eg CALL BSTONE"},
      {20, "WL1"},
      {21, "Shareware"},
      {22, "C:\\wolf1"}},
     23,
     47},
    {"main-menu confirmation",
     kMainMenuFile,
     {"wl1", "Shareware", "c:\\wolf1", "wolf3d"},
     kConfirm,
     {{16, "Press any key to continue."}, {17, ""}, {20, "WL1"}, {21, "Shareware"}, {22, "C:\\wolf1"}, {23, "wolf3d"}},
     0,
     0},
};

TEST(AddEntryTest, EachStepShowsItsPromptNotesEarlierValuesAndField) {
  for (const StepScreen& c : kStepScreens) {
    SCOPED_TRACE(c.name);
    EditorProgram editor;
    const HeadlessProgram& program = editor.program;
    EXPECT_FALSE(editor.run(Then(ToAdd(c.entry), EachEntered(c.typed))));
    EXPECT_EQ(Centred(program, 1), c.prompt);
    EXPECT_EQ(program.attributeAt(1, 1), kBackground);
    for (const auto& [row, text] : c.rows) {
      EXPECT_EQ(program.row(row).substr(3, 75), FixedText(text, 75)) << "row " << row;
      EXPECT_EQ(program.attributeAt(row, 4), row == c.fieldRow ? kFieldAttribute : kMenuColour) << "row " << row;
    }
    if (c.fieldRow == 0) continue;
    // The field: blank, bright white from column 4 for its width, no further.
    EXPECT_EQ(program.row(c.fieldRow).substr(3, static_cast<std::size_t>(c.fieldWidth)),
              std::string(static_cast<std::size_t>(c.fieldWidth), ' '));
    EXPECT_EQ(program.attributeAt(c.fieldRow, 3), kMenuColour);
    EXPECT_EQ(program.attributeAt(c.fieldRow, 4), kFieldAttribute);
    EXPECT_EQ(program.attributeAt(c.fieldRow, 3 + c.fieldWidth), kFieldAttribute);
    EXPECT_NE(program.attributeAt(c.fieldRow, 4 + c.fieldWidth), kFieldAttribute);
  }
}

// The IDs no record holds, its letters compared as stored anywhere in a
// record, fill column 4 from row 5 to 14 and then column 40; the new
// entry's ID goes from the list once stored, and comes back when the entry
// was dropped and the next one starts.
TEST(AddEntryTest, MainMenuIdListShowsTheIdsNoRecordHolds) {
  const std::vector<std::string> mainMenu = {MenuLine("BAT", "Shelf"), MenuLine("MEN", "Edit menus"),
                                             MenuLine("WL6", "Wolfenstein 3-D", "WOLF3D", "C:\\GAMES\\SDM"),
                                             "rem see tip and TD3"};
  auto line = [](const std::string& id) {
    const std::map<std::string, std::string> lines = {{"WL0", "WL0 Shareware v1.0 patch swapper"},
                                                      {"WL1", "WL1 Shareware v1.4 patch swapper"},
                                                      {"SOD", "SOD Spear of Destiny patch swapper"},
                                                      {"BS6", "BS6 Blake Stone patch swapper"},
                                                      {"VSI", "VSI Planet Strike patch swapper"},
                                                      {"ADD", "ADD Standalone add-ons / TCs"},
                                                      {"FAQ", "FAQ Wolf 3-D / SoD FAQ browser"},
                                                      {"TIP", "TIP Player Tips browser"},
                                                      {"CHT", "CHT Cheat Keys browser"},
                                                      {"END", "END TarnDeck exit"}};
    if (id.rfind("TD", 0) == 0) return id + " TARNDEC" + id.substr(2) + ".TXT browser";
    return lines.at(id);
  };
  const std::vector<std::string> allFree = {"WL0", "WL1", "SOD", "BS6", "VSI", "ADD", "FAQ", "TIP",
                                            "CHT", "END", "TD1", "TD2", "TD4", "TD5", "TD6", "TD7"};
  const struct {
    const char* name;
    Keys keys;
    std::vector<std::string> shown;
  } cases[] = {
      {"at the start", {}, allFree},
      {"once CHT is stored",
       Entered("cht"),
       {"WL0", "WL1", "SOD", "BS6", "VSI", "ADD", "FAQ", "TIP", "END", "TD1", "TD2", "TD4", "TD5", "TD6", "TD7"}},
      {"on the confirmation",
       EachEntered({"faq", "Questions"}),
       {"WL0", "WL1", "SOD", "BS6", "VSI", "ADD", "TIP", "CHT", "END", "TD1", "TD2", "TD4", "TD5", "TD6", "TD7"}},
      {"after a dropped entry", Then(Entered("faq"), {key::kEsc, key::kEnter}), allFree},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditorProgram editor;
    editor.write("TARNDECK.CFG", mainMenu);
    EXPECT_FALSE(editor.run(Then(ToAdd(kMainMenuFile), c.keys)));
    for (int i = 0; i < 10; ++i) {
      const std::size_t first = static_cast<std::size_t>(i);
      const std::size_t second = first + 10;
      const std::string left = first < c.shown.size() ? line(c.shown[first]) : "";
      const std::string right = second < c.shown.size() ? line(c.shown[second]) : "";
      EXPECT_EQ(editor.program.row(5 + i).substr(3, 75), FixedText(FixedText(left, 36) + right, 75)) << "row " << 5 + i;
    }
  }
}

// Esc on any field leaves the count as it was: the edit menu is back, and
// a save writes the file without the entry.
TEST(AddEntryTest, EscOnAnyStepDropsTheEntry) {
  const struct {
    std::string entry;
    std::string file;
    std::string heading;
    std::vector<std::string> fields;  // all but the last; Esc after none, one, ... all of them
  } kinds[] = {
      {kAddonFile, "ADDON.CFG", "Editing addon menu...", {"Foo", "c:\\foo", "foo"}},
      {kGraphicsFile, "GRAPHICS.WL6", "Editing registered graphics menu...", {"Zebra"}},
      {kLevelsFile, "LEVELS.WL6", "Editing registered levels menu...", {"Deep", "d01"}},
      {kMainMenuFile, "TARNDECK.CFG", "Editing main menu...", {"wl1", "Shareware", "c:\\wolf1"}},
      {kMainMenuFile, "TARNDECK.CFG", "Editing main menu...", {"tip"}},
  };
  for (const auto& kind : kinds) {
    for (std::size_t done = 0; done <= kind.fields.size(); ++done) {
      SCOPED_TRACE(kind.file + " after " + std::to_string(done) + " fields");
      const std::vector<std::string> before(kind.fields.begin(), kind.fields.begin() + static_cast<long>(done));
      const Keys add = Then(ToAdd(kind.entry), EachEntered(before), {key::kEsc});
      EditorProgram leaving;
      EXPECT_FALSE(leaving.run(add));
      EXPECT_EQ(Centred(leaving.program, 1), kind.heading);
      EditorProgram saving;
      const std::string original = saving.file(kind.file);
      EXPECT_FALSE(saving.run(Then(add, kSave)));
      EXPECT_EQ(saving.file(kind.file), original);
      EXPECT_NE(saving.program.row(1).find("Changes saved in " + kind.file), std::string::npos);
    }
  }
}

// The confirmation takes any key, Esc too: the entry was added before it.
TEST(AddEntryTest, AnyKeyLeavesTheConfirmationWithTheEntryAdded) {
  for (KeyCode key : {KeyCode{key::kEsc}, KeyCode{'x'}, KeyCode{key::kEnter}, KeyCode{key::kF1}}) {
    SCOPED_TRACE(key);
    EditorProgram editor;
    EXPECT_FALSE(editor.run(Then(ToAdd(kGraphicsFile), EachEntered({"Zebra", "zeb"}), Then({key}, kSave))));
    EXPECT_EQ(editor.file("GRAPHICS.WL6"),
              Lines({PatchLine("ABC", "Alpha graphics"), PatchLine("W01", "Walls"), PatchLine("ZEB", "Zebra")}));
  }
}

// A negative delay would give no end screen: it is refused with a message
// and asked again; the entry is added with the delay typed next.
TEST(AddEntryTest, ANegativeDelayIsAskedAgain) {
  EditorProgram refused;
  EXPECT_FALSE(refused.run(Then(ToAdd(kAddonFile), EachEntered({"Foo", "c:\\foo", "foo", "-3"}))));
  EXPECT_EQ(refused.program.row(1).substr(0, 61), "     The delay -3 cannot be used: enter 0 to 99 seconds, or a");

  EditorProgram retyped;
  EXPECT_FALSE(retyped.run(Then(ToAdd(kAddonFile), Then(EachEntered({"Foo", "c:\\foo", "foo", "-3"}),
                                                        Then({' '}, Then(Entered("5"), Then({'x'}, kSave)))))));
  EXPECT_EQ(retyped.file("ADDON.CFG"),
            Lines({AddonLine("Chokage", "CHOKAGE", "C:\\GAMES\\CHOKAGE"), AddonLine("Foo", "foo", "C:\\foo", " 5")}));
}

// Typing into a field's last cell, and every key but Enter and Esc, beeps
// and starts the same step again with an empty field.
TEST(AddEntryTest, AnInvalidKeyStartsTheStepAgainEmpty) {
  const struct {
    const char* name;
    std::string entry;
    Keys keys;
    std::string prompt;
  } cases[] = {
      {"a 75th title character", kAddonFile, Keys(75, 'x'), "Enter the title of your new entry to the addon menu..."},
      {"a 4th ID character", kGraphicsFile, Then(Entered("Zebra"), {'a', 'b', 'c', 'd'}),
       "Enter a 3-character ID for your new entry on the registered graphics menu..."},
      {"a 3rd delay digit", kAddonFile, Then(EachEntered({"Foo", "c:\\foo", "foo"}), {'1', '2', '3'}),
       "Enter the number of seconds to display the end screen of your new entry..."},
      {"a 47th command character", kMainMenuFile, Then(EachEntered({"wl6", "W", "c:\\w"}), Keys(47, 'c')),
       "Enter the command for your new entry on the main menu..."},
      {"F1", kLevelsFile, Then(Entered("Deep"), {'d', key::kF1}),
       "Enter a 3-character ID for your new entry on the registered levels menu..."},
      {"Up", kAddonFile, {'F', key::kUp}, "Enter the title of your new entry to the addon menu..."},
      {"Tab", kMainMenuFile, {'w', key::kTab}, "Choose a 3-character ID to activate an item on the main menu..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditorProgram editor;
    EXPECT_FALSE(editor.run(Then(ToAdd(c.entry), c.keys)));
    EXPECT_EQ(editor.program.speaker.beeps, 1);
    EXPECT_EQ(Centred(editor.program, 1), c.prompt);
    // The field is empty again, waiting at its first cell.
    EXPECT_EQ(editor.program.machine.screen.cursor.column, 4);
    const int row = editor.program.machine.screen.cursor.row;
    EXPECT_EQ(editor.program.attributeAt(row, 4), kFieldAttribute);
    EXPECT_EQ(RightTrimmed(editor.program.row(row).substr(3, 75)), "");
  }
}

// Both refusals of a patch ID: the message from row 1 in the background
// colour and a key, then the ID step again with an empty field.
TEST(AddEntryTest, DangerousAndUsedIdsAreRefusedWithTheirMessages) {
  const std::string dangerous = "     another one.  Press any key to continue";
  const std::string used = "     Press any key to continue";
  const std::string usedFirst = " has been used already...try again";
  const std::string dangerousFirst = " is dangerous to use and TarnDeck will not accept it. Try      ";
  const struct {
    std::string typed;
    std::string first;   // row 1 from column 1
    std::string second;  // from row 2, column 1, run on into row 3
  } cases[] = {
      {"exe", "     The ID EXE" + dangerousFirst, FixedText(dangerous, 91)},
      {"Sod", "     The ID SOD" + dangerousFirst, FixedText(dangerous, 91)},
      {"ab", "     The ID AB" + FixedText(usedFirst, 65), FixedText(used, 77)},
      {"a?c", "     The ID A?C" + FixedText(usedFirst, 65), FixedText(used, 77)},
      {"01", "     The ID 01" + FixedText(usedFirst, 65), FixedText(used, 77)},  // inside W01
      {"", "     The ID " + FixedText(usedFirst, 65), FixedText(used, 77)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.typed + "'");
    const Keys refused = Then(ToAdd(kGraphicsFile), EachEntered({"Zebra", c.typed}));
    EditorProgram editor;
    EXPECT_FALSE(editor.run(refused));
    EXPECT_EQ(editor.program.speaker.beeps, 1);
    EXPECT_EQ(editor.program.row(1).substr(0, c.first.size()), c.first);
    EXPECT_EQ((editor.program.row(2) + editor.program.row(3)).substr(0, c.second.size()), c.second);
    EXPECT_EQ(editor.program.attributeAt(1, 6), kBackground);
    EXPECT_EQ(editor.program.attributeAt(3, 1), kBackground);
    // A key: the ID step again, empty, with the title above it; then an
    // ID no patch holds is taken.
    EditorProgram retrying;
    EXPECT_FALSE(retrying.run(Then(refused, {'x'})));
    EXPECT_EQ(Centred(retrying.program, 1),
              "Enter a 3-character ID for your new entry on the registered graphics menu...");
    EXPECT_EQ(retrying.program.row(5).substr(3, 6), "Zebra ");
    EXPECT_EQ(retrying.program.row(7).substr(3, 4), "    ");
    EditorProgram saving;
    EXPECT_FALSE(saving.run(Then(refused, {'x'}, Then(Entered("abd"), {'x'}, kSave))));
    EXPECT_EQ(saving.file("GRAPHICS.WL6"),
              Lines({PatchLine("ABC", "Alpha graphics"), PatchLine("W01", "Walls"), PatchLine("ABD", "Zebra")}));
  }
}

// Levels take the same checks against their own list only.
TEST(AddEntryTest, LevelsIdsAreCheckedAgainstTheLevelsList) {
  EditorProgram editor;
  EXPECT_FALSE(editor.run(Then(ToAdd(kLevelsFile), EachEntered({"Deep", "abc", "-x"}), Then({'x'}, kSave))));
  EXPECT_EQ(editor.program.speaker.beeps, 0);
  EXPECT_EQ(editor.file("LEVELS.WL6"),
            Lines({PatchLine("XYZ", "Xylophone levels", "-nowait"), PatchLine("ABC", "Deep", "-x")}));
  EditorProgram refusing;
  EXPECT_FALSE(refusing.run(Then(ToAdd(kLevelsFile), EachEntered({"Deep", "y"}))));
  EXPECT_EQ(refusing.program.row(1).substr(0, 50), "     The ID Y has been used already...try again   ");
}

// A table of 600 records has no work slot: the dialog says so and the
// table stays as it was.
TEST(AddEntryTest, AFullTableIsRefused) {
  std::vector<std::string> lines;
  for (int i = 0; i < 600; ++i) lines.push_back(PatchLine("P" + std::to_string(i % 100), "Patch " + std::to_string(i)));
  EditorProgram editor;
  editor.write("GRAPHICS.WL6", lines);
  const Keys add = ToAdd(kGraphicsFile);
  EXPECT_FALSE(editor.run(add));
  EXPECT_EQ(editor.program.speaker.beeps, 1);
  EXPECT_EQ(editor.program.trimmedRow(1), "     GRAPHICS.WL6 holds 600 entries, as many as the editor can take.");
  EXPECT_EQ(editor.program.trimmedRow(2), "     No entry can be added.  Press any key to continue");
  EXPECT_EQ(editor.program.trimmedRow(3), "");
  EXPECT_EQ(editor.program.attributeAt(1, 1), kBackground);
  EXPECT_EQ(editor.program.attributeAt(3, 80), kBackground);
  // The edit menu stays under the message.
  EXPECT_EQ(editor.program.row(5).substr(3, 11), "Add entries");

  EditorProgram saving;
  saving.write("GRAPHICS.WL6", lines);
  EXPECT_FALSE(saving.run(Then(add, {'x'}, kSave)));
  EXPECT_EQ(Centred(saving.program, 1), "Changes saved in GRAPHICS.WL6");
  EXPECT_EQ(saving.file("GRAPHICS.WL6"), Lines(lines));
  EXPECT_TRUE(saving.program.errorsShown.empty());
}

// The main menu shows 19 items: a line that would be the 20th is refused
// at its ID, while settings and comment lines still go in.
TEST(AddEntryTest, ATwentiethMainMenuItemIsRefused) {
  const struct {
    int items;
    std::string id;
    bool refused;
  } cases[] = {
      {18, "wl1", false}, {19, "wl1", true},  {19, "faq", true},  {19, "", true},  // a blank ID is an item too
      {19, "rem", false}, {19, "TXT", false}, {19, "bat", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.items) + " items, '" + c.id + "'");
    std::vector<std::string> lines = {MenuLine("BAT", "Shelf"), MenuLine("MEN", "Edit menus"), MenuLine("REM", "x")};
    while (static_cast<int>(lines.size()) < c.items + 2)
      lines.push_back(MenuLine("I" + std::to_string(lines.size()), "Item"));
    const Keys add = Then(ToAdd(kMainMenuFile), Entered(c.id));
    EditorProgram editor;
    editor.write("TARNDECK.CFG", lines);
    EXPECT_FALSE(editor.run(add));
    if (!c.refused) {
      EXPECT_EQ(Centred(editor.program, 1), "Enter the title of your new entry to the main menu...");
      EXPECT_EQ(editor.program.speaker.beeps, 0);
      continue;
    }
    EXPECT_EQ(editor.program.speaker.beeps, 1);
    EXPECT_EQ(editor.program.trimmedRow(1), "     The main menu holds 19 items, as many as it can show.");
    EXPECT_EQ(editor.program.trimmedRow(2),
              "     Only a REM, TXT or BAT line can be added.  Press any key to continue");
    EXPECT_EQ(editor.program.trimmedRow(3), "");
    // A key: the ID step again; a comment line then goes in, and nothing else.
    EditorProgram saving;
    saving.write("TARNDECK.CFG", lines);
    EXPECT_FALSE(saving.run(Then(add, {'x'}, Then(EachEntered({"rem", "note", "", ""}), {'x'}, kSave))));
    std::vector<std::string> saved = lines;
    saved.push_back(MenuLine("REM", "note"));
    EXPECT_EQ(saving.file("TARNDECK.CFG"), Lines(saved));
  }
}

}  // namespace
}  // namespace td::test
