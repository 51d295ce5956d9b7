// Delete, move and edit titles in the whole program: main menu -> MEN -> a
// file -> the operation's list -> "Save changes", and the launcher's own
// menus showing what was saved.
#include <gtest/gtest.h>

#include <initializer_list>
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

// The files of the editor menu, and the edit menu's operations.
const std::string kEditMain = install::kMainMenuFile;
const std::string kEditAddons = install::kAddonFile;
const std::string kEditGraphics = "GRAPHICS.WL6";
const std::string kEditLevels = "LEVELS.WL6";
const std::string kEditSharewareGraphics = "GRAPHICS.WL1";
const std::string kMove = "Move entries";
const std::string kTitles = "Edit an entry's title";
const std::string kDelete = "Delete entries";

// The main menu: WL6, ADD, MEN, END, opened on WL6.
constexpr int kEditorItem = 3;
const Keys kToEditorMenu = Join({Walk(1, kEditorItem), {key::kEnter}});

Keys Open(const std::string& file, const std::string& operation) {
  return Join({kToEditorMenu, OpenFile(file), EditMenuEntry(file, operation)});
}
// From the operation's list: out of it, "Save changes", out to the main menu.
const Keys kSaveAndLeave = SaveAndLeave();

std::string Record(const std::string& line) { return line + std::string(256 - line.size(), ' ') + "\r\n"; }

std::string AddonTitle(char letter) { return std::string("Add-on ") + letter + " with its own story"; }

// The shelf of the launcher tests (WL6 in C:\GAMES\WOLF3D, the browser)
// with the editor: the main menu WL6, ADD, MEN, END.
struct EditorShelf {
  EditorShelf() {
    program.writeProgramFile(install::kMainMenuFile, MainMenuLines());
    AddEditorMenus(program.menus);
    AddFileEditor(program.menus);
  }
  static std::vector<std::string> MainMenuLines() {
    return {MenuLine("BAT", "Shelf"),
            MenuLine("TXT", "/S", "LIST", "C:\\TD"),
            MenuLine("WL6", LauncherProgram::kGameTitle, "WOLF3D", "C:\\GAMES\\WOLF3D"),
            MenuLine("ADD", "Stand-alone add-ons"),
            MenuLine("MEN", "Edit menus"),
            MenuLine("END", "Leave")};
  }
  // Add-ons A to E, and the remembered positions "add-on,main".
  void writeAddons(const std::string& positions) const {
    std::vector<std::string> lines;
    for (char letter : std::string("ABCDE"))
      lines.push_back(AddonLine(AddonTitle(letter), "GO", std::string("C:\\ADD\\") + letter));
    program.writeProgramFile("ADDON.CFG", lines);
    program.writeProgramFile(install::kMainFlag, {positions});
  }
  // Patches P11, P12, ... titled "Patch 1", "Patch 2", ...
  void writePatches(const std::string& name, int count) const {
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n) lines.push_back(PatchLine(PatchId(n), "Patch " + std::to_string(n)));
    program.writeProgramFile(name, lines);
  }
  static std::string PatchId(int n) { return "P" + std::to_string(10 + n); }
  // One run of the program from the main menu; false when the keys ran out.
  bool run(const Keys& keys) { return program.runKeys("MAIN", keys); }

  // The list's text on list row `listRow` (1 to 19), trimmed.
  std::string listed(int listRow) const { return RightTrimmed(program.row(listRow + 4).substr(3, 74)); }
  std::vector<std::string> listedRows(int rows) const {
    std::vector<std::string> texts;
    for (int r = 1; r <= rows; ++r) texts.push_back(listed(r));
    return texts;
  }
  // The highlighted list row (1 to 19), 0 for none.
  int markedRow() const { return game.markedGameItem(); }
  std::string heading() const {
    const std::string row = program.trimmedRow(1);
    const std::size_t first = row.find_first_not_of(' ');
    return first == std::string::npos ? "" : row.substr(first);
  }

  LauncherProgram game;
  HeadlessProgram& program = game.program;
};

// The add-on menu as the launcher opens it, from the main menu the editor
// went back to: its second item.
const Keys kToAddonMenu = {key::kHome, key::kDown, key::kEnter};

// The titles of the add-ons `letters`, then an empty row.
std::vector<std::string> AddonRows(const std::string& letters) {
  std::vector<std::string> titles;
  for (char letter : letters) titles.push_back(AddonTitle(letter));
  titles.push_back("");
  return titles;
}

TEST(DeleteEntriesTest, TheAddonMenuShowsTheRestAndTheRememberedAddonFollows) {
  struct Case {
    int deleted;
    std::string left;
    std::string positions;  // saved: add-on, main menu (MEN, item 3)
    char marked;            // the add-on menu's highlight afterwards
  } cases[] = {
      {1, "BCDE", "2,3", 'C'},  // above the remembered C: it moves up with C
      {3, "ABDE", "1,3", 'A'},  // C itself: back to the first entry
      {5, "ABCD", "3,3", 'C'},  // below it: unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deleted);
    const Keys deletion = Join({Open(kEditAddons, kDelete), Walk(1, c.deleted), {key::kEnter}});
    EditorShelf shelf;
    shelf.writeAddons("3,1");
    shelf.run(deletion);
    EXPECT_EQ(shelf.heading(), "Delete an entry from addon menu...");
    EXPECT_EQ(shelf.listedRows(5), AddonRows(c.left));
    // The selection stays where the deleted entry stood; after the last one
    // it is one past the end, where nothing is highlighted.
    EXPECT_EQ(shelf.markedRow(), c.deleted == 5 ? 0 : c.deleted);
    EXPECT_EQ(shelf.program.programFile("ADDON.CFG").size(), 5u * 258) << "nothing written before the save";

    shelf.run(Join({deletion, kSaveAndLeave, kToAddonMenu}));
    EXPECT_EQ(shelf.program.programFile(install::kAddonFlag), c.positions + "\r\n");
    EXPECT_EQ(shelf.listedRows(5), AddonRows(c.left));
    EXPECT_EQ(shelf.listed(shelf.markedRow()), AddonTitle(c.marked));
    std::string saved;
    for (char letter : c.left) saved += AddonLine(AddonTitle(letter), "GO", std::string("C:\\ADD\\") + letter) + "\r\n";
    EXPECT_EQ(shelf.program.programFile("ADDON.CFG"), saved);
  }
}

// TARNDECK.CFG as the shelf writes it, each line at its full width.
std::string SavedMainMenu(const std::vector<int>& itemOrder) {
  const std::vector<std::string> lines = EditorShelf::MainMenuLines();
  std::string saved;
  for (int item : itemOrder) saved += Record(lines[static_cast<std::size_t>(item + 1)]);
  // BAT came first in the file, then TXT: they stay in that order, last.
  return saved + Record(lines[0]) + Record(lines[1]);
}

TEST(DeleteEntriesTest, TheEditorItemCannotBeDeleted) {
  const Keys refused = Join({Open(kEditMain, kDelete), Walk(1, kEditorItem), {key::kEnter}});
  EditorShelf shelf;
  shelf.run(refused);
  EXPECT_EQ(shelf.program.speaker.beeps, 1);
  EXPECT_EQ(shelf.heading(), "Sorry...TarnDeck Editor can't be deleted!!!");

  // A key, and the list is back with the item where it was.
  shelf.run(Join({refused, {'x'}}));
  EXPECT_EQ(shelf.heading(), "Delete an entry from main menu...");
  EXPECT_EQ(shelf.listedRows(5),
            (std::vector<std::string>{"Wolfenstein 3-D", "Stand-alone add-ons", "Edit menus", "Leave", ""}));
  EXPECT_EQ(shelf.markedRow(), kEditorItem);
  shelf.run(Join({refused, {'x'}, kSaveAndLeave}));
  EXPECT_EQ(shelf.program.programFile(install::kMainMenuFile), SavedMainMenu({1, 2, 3, 4}));
}

// The main menu after a deletion: the item is gone from the launcher's main
// menu, and the remembered item (MEN, the one the editor was opened from)
// moved up with it.
TEST(DeleteEntriesTest, TheMainMenuShowsTheDeletionAndKeepsItsItem) {
  EditorShelf shelf;
  EXPECT_FALSE(shelf.run(Join({Open(kEditMain, kDelete), {key::kEnter}, kSaveAndLeave})));
  EXPECT_EQ(shelf.program.programFile(install::kMainMenuFile), SavedMainMenu({2, 3, 4}));
  EXPECT_EQ(shelf.program.programFile(install::kMainFlag), "1,2\r\n");
  EXPECT_EQ(shelf.listedRows(4), (std::vector<std::string>{"Stand-alone add-ons", "Edit menus", "Leave", ""}));
  // A new start opens on the remembered item, the editor's.
  shelf.run({});
  EXPECT_EQ(shelf.listed(shelf.markedRow()), "Edit menus");
}

// R brings back the place of the last deletion, entry 1 before any.
TEST(DeleteEntriesTest, RReturnsToTheLastDeletion) {
  struct Case {
    Keys keys;
    int marked;
    std::string first;  // list row 1
  } cases[] = {
      {{key::kDown, key::kDown, 'r'}, 1, "Patch 1"},
      {{key::kDown, key::kDown, key::kEnter, key::kHome, 'R'}, 3, "Patch 1"},
      {{key::kDown, key::kDown, key::kEnter, key::kDown, key::kEnter, key::kHome, 'r'}, 4, "Patch 1"},
      // Entry 22 of a page of its own: R shows the page that holds it.
      {Join({Walk(1, 22), {key::kEnter, key::kHome, 'r'}}), 3, "Patch 20"},
  };
  for (const Case& c : cases) {
    EditorShelf shelf;
    shelf.writePatches("GRAPHICS.WL6", 30);
    shelf.run(Join({Open(kEditGraphics, kDelete), c.keys}));
    EXPECT_EQ(shelf.markedRow(), c.marked);
    EXPECT_EQ(shelf.listed(1), c.first);
  }
}

// The list pages by 19; each key draws the page that holds the selection.
TEST(DeleteEntriesTest, PagingKeys) {
  struct Case {
    Keys keys;
    std::string first;  // list row 1
    int marked;
  } cases[] = {
      {{key::kPgDn}, "Patch 20", 1},
      {{key::kPgDn, key::kPgDn, key::kPgDn}, "Patch 39", 7},  // clamped to 45
      {{key::kEnd}, "Patch 39", 7},
      {{key::kEnd, key::kPgUp}, "Patch 20", 7},
      {{key::kEnd, key::kPgUp, key::kPgUp, key::kPgUp}, "Patch 1", 1},
      {{key::kEnd, key::kHome}, "Patch 1", 1},
      // The last entry deleted: the selection one past the new end, its
      // page drawn (without entries) and nothing highlighted.
      {{key::kEnd, key::kEnter}, "Patch 39", 0},
  };
  for (const Case& c : cases) {
    EditorShelf shelf;
    shelf.writePatches("GRAPHICS.WL6", 45);
    shelf.run(Join({Open(kEditGraphics, kDelete), c.keys}));
    EXPECT_EQ(shelf.listed(1), c.first);
    EXPECT_EQ(shelf.markedRow(), c.marked);
  }
}

// Past the end, and on an empty list, Enter removes nothing: it is an
// invalid selection. End and PgDn stay on entry 1.
TEST(DeleteEntriesTest, EnterOffTheListRemovesNothing) {
  struct Case {
    const char* name;
    int patches;
    Keys keys;
    std::string saved;  // ids left
    bool refusedLast;   // the last key was refused
  } cases[] = {
      {"one past the end", 3, {key::kEnd, key::kEnter, key::kEnter, key::kSpace}, "P11P12", true},
      {"one past the end, then up", 3, {key::kEnd, key::kEnter, key::kUp, key::kEnter}, "P11", false},
      {"all deleted", 2, {key::kEnter, key::kEnter, key::kEnter, key::kEnd, key::kPgDn, key::kEnter}, "", true},
      {"an empty file", 0, {key::kEnd, key::kEnter, key::kPgDn, key::kSpace, key::kPgUp, key::kEnter}, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorShelf shelf;
    shelf.writePatches("GRAPHICS.WL6", c.patches);
    shelf.run(Join({Open(kEditGraphics, kDelete), c.keys}));
    EXPECT_EQ(shelf.heading() == "Invalid selection.  Hit F1, then F2 for quick help.", c.refusedLast);
    shelf.run(Join({Open(kEditGraphics, kDelete), c.keys, kSaveAndLeave}));
    std::string ids;
    for (std::size_t at = 0; at < shelf.program.programFile("GRAPHICS.WL6").size(); at += 258)
      ids += shelf.program.programFile("GRAPHICS.WL6").substr(at, 3);
    EXPECT_EQ(ids, c.saved);
    EXPECT_TRUE(shelf.program.errorsShown.empty());
  }
}

const std::string kLongItem = "Spear of Destiny: the whole trilogy with its mission packs";

// A move in the list, with the selection on `from`.
Keys Moving(int source, int place, int from = 1) {
  return Join({Walk(from, source), {key::kEnter}, Walk(source, place), {key::kEnter}});
}

// On entry the TXT and BAT records go last, in their order; comments, blank
// lines and unknown ids keep their places, and only the items are listed.
// A blank line is saved empty, the form the main menu skips.
TEST(EntryListsTest, EachOperationKeepsTheLinesItDoesNotList) {
  const std::vector<std::string> file = {MenuLine("REM", "Shelf of 1994"),
                                         MenuLine("TXT", "/S", "LIST", "C:\\TD"),
                                         "",
                                         MenuLine("SOD", kLongItem, "SPEAR", "C:\\GAMES\\SOD"),
                                         MenuLine("ZZZ", "Someone's own item"),
                                         MenuLine("BAT", "Shelf"),
                                         MenuLine("MEN", "Edit menus"),
                                         "rem lower-case comment",
                                         MenuLine("END", "Leave")};
  const std::string saved = Record(file[0]) + "\r\n" + Record(file[3]) + Record(file[4]) + Record(file[6]) +
                            Record(file[7]) + Record(file[8]) + Record(file[1]) + Record(file[5]);
  struct Case {
    std::string operation;
    std::string firstTitle;
  } cases[] = {{kDelete, kLongItem.substr(0, 34)}, {kMove, kLongItem.substr(0, 34)}, {kTitles, kLongItem}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    EditorShelf shelf;
    shelf.program.writeProgramFile(install::kMainMenuFile, file);
    // The main menu lists ZZZ as an item of its own: MEN is the third.
    shelf.run(Join({kToEditorMenu, OpenFile(kEditMain), EditMenuEntry(kEditMain, c.operation)}));
    EXPECT_EQ(shelf.listedRows(4), (std::vector<std::string>{RightTrimmed(c.firstTitle), "Edit menus", "Leave", ""}));
    shelf.run(Join({kToEditorMenu, OpenFile(kEditMain), EditMenuEntry(kEditMain, c.operation), kSaveAndLeave}));
    EXPECT_EQ(shelf.program.programFile(install::kMainMenuFile), saved);
    EXPECT_TRUE(shelf.program.errorsShown.empty());
  }
}

// Delete, move and edit titles one after the other on a main menu with
// comments, a blank line, an unknown id and no TXT or BAT line: each line
// the lists do not show stays where it stood, no blank line is added, and
// the remembered item (MEN, counted as the main menu counts, ZZZ included)
// follows its item.
TEST(EntryListsTest, DeleteMoveAndTitlesKeepWhatTheyDoNotList) {
  const std::string rem = MenuLine("REM", "Shelf of 1994"), sod = MenuLine("SOD", "Spear", "SPEAR", "C:\\SOD");
  const std::string zzz = MenuLine("ZZZ", "Someone's own item"), men = MenuLine("MEN", "Edit menus");
  const std::string wl6 = MenuLine("WL6", "Wolf", "WOLF3D", "C:\\W"), rem2 = "rem lower-case comment";
  const std::string end = MenuLine("END", "Leave");
  EditorShelf shelf;
  shelf.program.writeProgramFile(install::kMainMenuFile, {rem, sod, "", zzz, men, wl6, rem2, end});
  // Listed: SOD, MEN, WL6, END. WL6 deleted; END moved first; SOD's title.
  shelf.run(Join({kToEditorMenu,
                  OpenFile(kEditMain),
                  EditMenuEntry(kEditMain, kDelete),
                  {key::kDown, key::kDown, key::kEnter, key::kEsc},
                  EditMenuEntry(kEditMain, kMove),
                  Moving(3, 1),
                  {key::kEsc},
                  EditMenuEntry(kEditMain, kTitles),
                  {key::kDown, key::kEnter, key::kEnd},
                  Typed(" too"),
                  {key::kEnter},
                  kSaveAndLeave}));
  EXPECT_EQ(shelf.program.programFile(install::kMainMenuFile),
            Record(rem) + Record(end) + "\r\n" + Record(zzz) +
                Record(MenuLine("SOD", "Spear too", "SPEAR", "C:\\SOD")) + Record(rem2) + Record(men));
  // Shown now: END, ZZZ, SOD, MEN.
  const std::string flag = shelf.program.programFile(install::kMainFlag);
  EXPECT_EQ(flag.substr(flag.find(',')), ",4\r\n");
  EXPECT_TRUE(shelf.program.errorsShown.empty());
  shelf.run({});
  EXPECT_EQ(shelf.listedRows(5),
            (std::vector<std::string>{"Leave", "Someone's own item", "Spear too", "Edit menus", ""}));
  EXPECT_EQ(shelf.listed(shelf.markedRow()), "Edit menus");
}

TEST(EntryListsTest, AThirdSettingLineIsReportedOnceAndDropped) {
  EditorShelf shelf;
  std::vector<std::string> file = EditorShelf::MainMenuLines();
  file.push_back(MenuLine("BAT", "A second title"));
  shelf.program.writeProgramFile(install::kMainMenuFile, file);
  // Delete, a deletion (each redraw regroups), back out, move, save.
  shelf.run(Join({Open(kEditMain, kDelete),
                  {' '},
                  {key::kEnd, key::kEnter},
                  {key::kEsc, key::kUp, key::kUp, key::kEnter},
                  kSaveAndLeave}));
  EXPECT_EQ(shelf.program.errorsShown, std::vector<int>{9});
  EXPECT_EQ(shelf.program.programFile(install::kMainMenuFile), SavedMainMenu({1, 2, 3}));
}

// Find in the main menu searches the 34 characters listed, in edit titles
// the whole title.
TEST(EntryListsTest, FindSearchesTheTitlesAsListed) {
  struct Case {
    std::string operation;
    std::string text;
    int marked;
    std::string row2;
  } cases[] = {
      {kDelete, "whole", 2, ""},
      {kDelete, "mission", 1, "  MISSION was not found"},
      {kMove, "mission", 1, "  MISSION was not found"},
      {kTitles, "mission", 2, ""},
      {kTitles, "m?ssion", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EditorShelf shelf;
    std::vector<std::string> file = EditorShelf::MainMenuLines();
    file.insert(file.begin() + 3, MenuLine("SOD", kLongItem));
    shelf.program.writeProgramFile(install::kMainMenuFile, file);
    // The main menu has SOD as its second item, MEN as its fourth.
    shelf.run(Join({Walk(1, 4),
                    {key::kEnter},
                    OpenFile(kEditMain),
                    EditMenuEntry(kEditMain, c.operation),
                    {'f'},
                    Typed(c.text),
                    {key::kEnter}}));
    EXPECT_EQ(shelf.markedRow(), c.marked);
    EXPECT_EQ(shelf.program.trimmedRow(2), c.row2);
  }
}

// The keys every entry list shares.
TEST(EntryListsTest, TheSharedKeysOfTheList) {
  const std::string heading = "Delete an entry from shareware graphics menu...";
  struct Case {
    const char* name;
    Keys keys;
    std::string row1;  // how row 1 begins, from its first character
    int marked;
  } cases[] = {
      {"F1", {key::kDown, key::kF1}, "To move the highlighted window to the desired item, use arrows, home, end,", 2},
      {"F2", {key::kF2}, "The following keys work on selected menus only:", 1},
      {"m", {'M'}, "Near memory :", 1},
      {"an invalid key", {key::kDown, 'x'}, "Invalid selection.  Hit F1, then F2 for quick help.", 2},
      {"? draws the list again", {key::kF1, key::kDown, '?'}, heading, 2},
      {"/ too", {key::kF2, '/'}, heading, 1},
      {"s: the shell, then the list again", {key::kDown, 's'}, heading, 2},
      {"find again after a failed find only redraws", {'f', 'Z', 'Z', key::kEnter, key::kF3}, heading, 1},
      {"find again goes on down", {'f', 'P', key::kEnter, 'a', 'A'}, heading, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorShelf shelf;
    shelf.writePatches("GRAPHICS.WL1", 5);
    shelf.run(Join({Open(kEditSharewareGraphics, kDelete), c.keys}));
    EXPECT_EQ(shelf.heading().substr(0, c.row1.size()), c.row1);
    EXPECT_EQ(shelf.markedRow(), c.marked);
    EXPECT_EQ(shelf.listed(5), "Patch 5");
  }
  EditorShelf shelf;
  shelf.writePatches("GRAPHICS.WL1", 5);
  shelf.run(Join({Open(kEditSharewareGraphics, kDelete), {'s'}}));
  EXPECT_EQ(shelf.program.processes.calls.size(), 1u);
}

// The graphics list as the launcher shows it: main menu, WL6, Graphics.
const Keys kToGraphicsList = {key::kHome, key::kEnter, key::kEnter};

TEST(MoveEntriesTest, ThePatchListShowsTheNewOrder) {
  struct Case {
    int source, place;
    std::vector<int> order;
  } cases[] = {
      {2, 4, {1, 3, 4, 2, 5}}, {4, 2, {1, 4, 2, 3, 5}}, {3, 1, {3, 1, 2, 4, 5}},
      {2, 5, {1, 3, 4, 5, 2}}, {3, 3, {1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.source) + " to " + std::to_string(c.place));
    std::vector<std::string> titles;
    std::string saved;
    for (int n : c.order) {
      titles.push_back("Patch " + std::to_string(n));
      saved += Record(PatchLine(EditorShelf::PatchId(n), titles.back()));
    }
    EditorShelf shelf;
    shelf.writePatches("GRAPHICS.WL6", 5);
    shelf.writePatches("LEVELS.WL6", 1);
    shelf.game.writeActive("P11", "P11");
    shelf.run(Join({Open(kEditGraphics, kMove), Moving(c.source, c.place)}));
    EXPECT_EQ(shelf.heading(), "Select an entry to move...");
    EXPECT_EQ(shelf.listedRows(5), titles);
    // The selection stays on the moved entry.
    EXPECT_EQ(shelf.markedRow(), c.place);

    shelf.run(Join({Open(kEditGraphics, kMove), Moving(c.source, c.place), kSaveAndLeave, kToGraphicsList}));
    EXPECT_EQ(shelf.program.programFile("GRAPHICS.WL6"), saved);
    EXPECT_EQ(shelf.heading(), "Wolfenstein 3-D graphics");
    EXPECT_EQ(shelf.listedRows(5), titles);
    EXPECT_TRUE(shelf.program.errorsShown.empty());
  }
}

// The remembered add-on goes with its entry: with C (3) remembered, and
// the examples of the remembered entry 2.
TEST(MoveEntriesTest, TheRememberedAddonFollowsItsEntry) {
  struct Case {
    std::string stored;
    int source, place;
    std::string saved;
    std::string order;
  } cases[] = {
      {"2,1", 4, 2, "3,3", "ADBCE"}, {"2,1", 2, 5, "5,3", "ACDEB"}, {"2,1", 1, 2, "1,3", "BACDE"},
      {"3,1", 3, 1, "1,3", "CABDE"}, {"3,1", 5, 4, "3,3", "ABCED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    EditorShelf shelf;
    shelf.writeAddons(c.stored);
    shelf.run(Join({Open(kEditAddons, kMove), Moving(c.source, c.place), kSaveAndLeave, kToAddonMenu}));
    EXPECT_EQ(shelf.program.programFile(install::kAddonFlag), c.saved + "\r\n");
    EXPECT_EQ(shelf.listedRows(6), AddonRows(c.order));
    // The add-on menu opens on the add-on that was remembered before.
    EXPECT_EQ(shelf.listed(shelf.markedRow()), AddonTitle(c.stored[0] == '2' ? 'B' : 'C'));
  }
}

TEST(MoveEntriesTest, TheSecondStepNamesTheEntryWhateverTheKeys) {
  EditorShelf shelf;
  std::vector<std::string> lines;
  for (int n = 1; n <= 30; ++n)
    lines.push_back(
        AddonLine("Add-on number " + std::to_string(n) + " of a long series, by its author, 1994", "GO", "C:\\ADD"));
  shelf.program.writeProgramFile("ADDON.CFG", lines);
  const std::string heading = "Select a place to move Add-on number 3 of a long series, by";
  struct Case {
    const char* name;
    Keys keys;
    int marked;
    std::string first;  // list row 1
  } cases[] = {
      {"chosen", {}, 3, "Add-on number 1 "},
      {"PgDn", {key::kPgDn}, 3, "Add-on number 20 "},
      {"Home", {key::kPgDn, key::kHome}, 1, "Add-on number 1 "},
      {"find", {'f', '2', '5', key::kEnter}, 6, "Add-on number 20 "},
      {"R: back to the entry taken", {key::kEnd, 'r'}, 3, "Add-on number 1 "},
      {"help keys", {key::kDown, key::kF1, '?'}, 4, "Add-on number 1 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shelf.run(Join({Open(kEditAddons, kMove), Walk(1, 3), {key::kEnter}, c.keys}));
    EXPECT_EQ(shelf.heading(), heading);
    EXPECT_EQ(shelf.markedRow(), c.marked);
    EXPECT_EQ(shelf.listed(1).substr(0, c.first.size()), c.first);
  }
}

TEST(MoveEntriesTest, RAndLeavingInEitherStep) {
  struct Case {
    const char* name;
    Keys keys;
    std::string order;  // saved
  } cases[] = {
      // Esc while the place is chosen: that move is not made; those before stay.
      {"Esc in the second step", {key::kDown, key::kEnter, key::kDown, key::kDown, key::kEsc}, "ABCDE"},
      {"q after one move", Join({Moving(1, 4), {key::kHome, key::kEnter, key::kDown, 'q'}}), "BCDAE"},
      // R in the first step: where the last moved entry was put.
      {"R after a move", Join({Moving(5, 2), {key::kHome, 'r', key::kEnter, key::kHome, key::kEnter, key::kEsc}}),
       "EABCD"},
      {"R before any move", {key::kEnd, 'R', key::kEnter, key::kDown, key::kEnter, key::kEsc}, "BACDE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorShelf shelf;
    shelf.writeAddons("1,1");
    shelf.run(Join({Open(kEditAddons, kMove), c.keys, SaveAndLeaveEditMenu(), kToAddonMenu}));
    EXPECT_EQ(shelf.listedRows(6), AddonRows(c.order));
  }
}

// In the main menu only the items move; the TXT and BAT records stay last,
// and the main menu shows the new order with its item remembered.
TEST(MoveEntriesTest, MainMenuItemsMoveAmongThemselves) {
  EditorShelf shelf;
  shelf.run(Join({Open(kEditMain, kMove), Moving(1, 4), Moving(3, 1, 4), kSaveAndLeave}));
  // WL6 ADD MEN END -> ADD MEN END WL6 -> END ADD MEN WL6
  EXPECT_EQ(shelf.program.programFile(install::kMainMenuFile), SavedMainMenu({4, 2, 3, 1}));
  EXPECT_EQ(shelf.program.programFile(install::kMainFlag), "1,3\r\n");
  EXPECT_EQ(shelf.listedRows(5),
            (std::vector<std::string>{"Leave", "Stand-alone add-ons", "Edit menus", "Wolfenstein 3-D", ""}));
}

// The levels list as the launcher shows it: main menu, WL6, Levels.
const Keys kToLevelsList = {key::kHome, key::kEnter, key::kDown, key::kEnter};
const std::string kReady = "Ready to edit... when done hit enter key";

// Whatever key ends the field, what it holds goes into the record: Esc
// does not undo the typing.
TEST(EditTitlesTest, TheTypedTitleReachesTheLevelsListWhateverKeyEndsTheField) {
  struct Case {
    const char* name;
    Keys edit;  // on the title of entry 2, the cursor on its first character
    std::string title;
  } cases[] = {
      {"Enter", Join({{key::kAltC}, Typed("Brand new levels"), {key::kEnter}}), "Brand new levels"},
      {"Esc", Join({{key::kAltC}, Typed("Brand new levels"), {key::kEsc}}), "Brand new levels"},
      {"Up", Join({{key::kEnd}, Typed(" plus"), {key::kUp}}), "Patch 2 plus"},
      {"Esc at once", {key::kEsc}, "Patch 2"},
      {"all blanks", {key::kAltC, key::kEnter}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorShelf shelf;
    shelf.writePatches("GRAPHICS.WL6", 1);
    shelf.program.writeProgramFile("LEVELS.WL6",
                                   {PatchLine("P11", "Patch 1", "-e 1"), PatchLine("P12", "Patch 2", "-e 2")});
    shelf.game.writeActive("P11", "P11");
    const Keys edit = Join({Open(kEditLevels, kTitles), {key::kDown, key::kEnter}, c.edit});
    shelf.run(edit);
    EXPECT_EQ(shelf.heading(), "Select an entry to edit...");
    EXPECT_EQ(shelf.listedRows(3), (std::vector<std::string>{"Patch 1", c.title, ""}));
    EXPECT_EQ(shelf.markedRow(), 2);

    shelf.run(Join({edit, kSaveAndLeave, kToLevelsList}));
    EXPECT_EQ(shelf.program.programFile("LEVELS.WL6"),
              Record(PatchLine("P11", "Patch 1", "-e 1")) + Record(PatchLine("P12", c.title, "-e 2")));
    EXPECT_EQ(shelf.heading(), "Wolfenstein 3-D levels");
    EXPECT_EQ(shelf.listedRows(3), (std::vector<std::string>{"Patch 1", c.title, ""}));
    EXPECT_TRUE(shelf.program.errorsShown.empty());
  }
}

// The field lies over the entry's own row, one column wider than the title,
// under the prompt; typing into its last column ends it without that
// character.
TEST(EditTitlesTest, TheFieldIsTheEntrysRowOfTheList) {
  for (const auto& [entry, row] : {std::pair{1, 5}, {19, 23}, {20, 5}, {25, 10}}) {
    SCOPED_TRACE(entry);
    EditorShelf shelf;
    shelf.writePatches("GRAPHICS.WL6", 25);
    shelf.run(Join({Open(kEditGraphics, kTitles), Walk(1, entry), {key::kEnter, key::kEnd, '!'}}));
    EXPECT_EQ(shelf.heading(), kReady);
    const std::string title = "Patch " + std::to_string(entry);
    EXPECT_EQ(shelf.program.row(row).substr(3, 75), FixedText(title + "!", 75));
    for (int column : {4, 78}) EXPECT_EQ(shelf.program.attributeAt(row, column), 15) << column;
    EXPECT_NE(shelf.program.attributeAt(row, 79), 15);
  }
  const std::string full(74, 'w');
  EditorShelf shelf;
  shelf.writePatches("GRAPHICS.WL6", 2);
  shelf.run(
      Join({Open(kEditGraphics, kTitles), {key::kDown, key::kEnter, key::kAltC}, Typed(full + "xy"), kSaveAndLeave}));
  EXPECT_EQ(shelf.program.programFile("GRAPHICS.WL6"),
            Record(PatchLine("P11", "Patch 1")) + Record(PatchLine("P12", full)));
}

// Main-menu titles are edited whole, 74 characters; R comes back to the
// entry last edited.
TEST(EditTitlesTest, MainMenuTitlesWholeAndRBack) {
  EditorShelf shelf;
  std::vector<std::string> file = EditorShelf::MainMenuLines();
  file[3] = MenuLine("ADD", kLongItem);
  shelf.program.writeProgramFile(install::kMainMenuFile, file);
  shelf.run(Join(
      {Open(kEditMain, kTitles), {key::kDown, key::kEnter, key::kEnd}, Typed(" too"), {key::kEnter, key::kHome, 'r'}}));
  EXPECT_EQ(shelf.listed(2), kLongItem + " too");
  EXPECT_EQ(shelf.markedRow(), 2);
  shelf.run(Join(
      {Open(kEditMain, kTitles), {key::kDown, key::kEnter, key::kEnd}, Typed(" too"), {key::kEnter}, kSaveAndLeave}));
  file[3] = MenuLine("ADD", kLongItem + " too");
  EXPECT_EQ(shelf.program.programFile(install::kMainMenuFile),
            Record(file[2]) + Record(file[3]) + Record(file[4]) + Record(file[5]) + Record(file[0]) + Record(file[1]));
  EXPECT_EQ(shelf.listed(2), kLongItem + " too");
}

}  // namespace
}  // namespace td::test
