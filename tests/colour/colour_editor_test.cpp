// The editor menu, the colour editor and its choice screens in the whole
// program, entered from the main menu's MEN item.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "colour/colour_editor.h"
#include "editor/editor_keys.h"
#include "editor/editor_menu.h"
#include "editor/editor_menus.h"
#include "install/file_names.h"
#include "support/child_process.h"
#include "support/headless_program.h"

namespace td::test {
namespace {

// COLOR.CFG of the installation: menu 23, border 31, highlight 112, border
// type 2, background 7.
constexpr int kMenu = 23;
constexpr int kHighlight = 112;
const std::string kColours = "23,31,112,2,7\r\n";

// Keys from the main menu to each screen.
const std::vector<KeyCode> kToEditorMenu = {key::kEnter};
const Keys kToColourEditor = Then(kToEditorMenu, Choose(EditorMenuTable(), "Colors"));
const Keys kToMenuColour = Then(kToColourEditor, Choose(ColourEditorMenu(), "Menu color"));
// In the colour editor, wherever its highlight: "Save current settings".
const Keys kSaveSettings = Choose(ColourEditorMenu(), "Save current settings");

class ColourEditorTest : public ::testing::Test {
 protected:
  // A fresh program run with the keys until they run out (or the run ends).
  HeadlessProgram& after(const std::vector<KeyCode>& keys) {
    prepare();
    ended_ = program_->runKeys("MAIN", keys);
    return *program_;
  }
  // The installation, not yet run.
  void prepare() {
    program_ = std::make_unique<HeadlessProgram>();
    program_->install({MenuLine("BAT", "Shelf"), MenuLine("TXT", "", "LIST"), MenuLine("MEN", "Edit menus"),
                       MenuLine("END", "Leave")});
    AddEditorMenus(program_->menus);
    program_->menus.fileEditor = [this](td::Run&, const std::string& name) { filesEdited_.push_back(name); };
  }
  // The entry of a one-column menu the highlight is on (0: none), from row 5.
  int markedRow(int column = 4) const {
    for (int r = 5; r <= 23; ++r)
      if (program_->attributeAt(r, column) == kHighlight) return r - 4;
    return 0;
  }
  std::string text(int row, int column, std::size_t length) const {
    return program_->row(row).substr(column - 1, length);
  }

  std::unique_ptr<HeadlessProgram> program_;
  std::vector<std::string> filesEdited_;
  bool ended_ = false;
};

TEST_F(ColourEditorTest, MainMenuOpensTheEditorMenuOnColors) {
  HeadlessProgram& program = after(kToEditorMenu);
  EXPECT_EQ(text(1, 33, 15), "TarnDeck Editor");
  EXPECT_EQ(text(5, 4, 23), "Colors                 ");
  EXPECT_EQ(text(21, 4, 23), "Planet Strike levels   ");
  EXPECT_EQ(text(23, 4, 23), "Exit to DOS            ");
  EXPECT_EQ(markedRow(), 1);
  EXPECT_EQ(program.attributeAt(6, 4), kMenu);
}

TEST_F(ColourEditorTest, EditorMenuKeysMoveAndRememberTheEntry) {
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;  // after entering the editor menu
    int marked;
  } cases[] = {
      {"PgDn to Exit to DOS", {key::kDown, key::kPgDn}, 19},
      {"PgUp to Colors", {key::kEnd, key::kUp, key::kPgUp}, 1},
      {"back on the entry that opened the file editor",
       {key::kEnd, key::kUp, key::kUp, key::kUp, key::kUp, key::kUp, key::kUp, key::kUp, key::kUp, key::kEnter},
       11},
      {"a new entry starts on Colors", {key::kDown, key::kDown, key::kEnter, key::kEsc, key::kEnter}, 1},
      {"the shell returns to the entry last chosen", {key::kDown, key::kEnter, key::kDown, 's'}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    after(Then(kToEditorMenu, c.keys));
    EXPECT_EQ(markedRow(), c.marked);
  }
}

TEST_F(ColourEditorTest, FileEntriesOpenTheFileEditorOnTheirFile) {
  after(Then(kToEditorMenu,
             {key::kDown, key::kEnter, key::kDown, key::kEnter, key::kEnd, key::kUp, key::kUp, key::kEnter}));
  EXPECT_EQ(filesEdited_, (std::vector<std::string>{"TARNDECK.CFG", "ADDON.CFG", "LEVELS.VSI"}));
  const std::vector<std::pair<int, std::string>> files = {{1, ""},
                                                          {2, "TARNDECK.CFG"},
                                                          {3, "ADDON.CFG"},
                                                          {4, "GRAPHICS.WL6"},
                                                          {5, "LEVELS.WL6"},
                                                          {8, "GRAPHICS.WL0"},
                                                          {11, "LEVELS.SOD"},
                                                          {12, "GRAPHICS.SDM"},
                                                          {14, "GRAPHICS.BS6"},
                                                          {17, "LEVELS.VSI"},
                                                          {18, ""},
                                                          {19, ""}};
  for (const auto& [entry, name] : files) EXPECT_EQ(EditorMenuFile(entry), name) << entry;
}

TEST_F(ColourEditorTest, WithoutAFileEditorItsEntriesAreAnInvalidSelection) {
  program_ = std::make_unique<HeadlessProgram>();
  program_->install({MenuLine("BAT", "Shelf"), MenuLine("MEN", "Edit menus")});
  AddEditorMenus(program_->menus);
  program_->runKeys("MAIN", {key::kEnter, key::kDown, key::kEnter});
  EXPECT_EQ(markedRow(), 2);
  EXPECT_EQ(text(1, 17, 18), "Invalid selection.");
}

TEST_F(ColourEditorTest, ChoiceScreensOfferEveryValueOnOnePage) {
  struct Case {
    std::vector<KeyCode> keys;  // in the colour editor
    std::string prompt;
    std::string label;                                                 // row 3 from column 49
    std::vector<std::pair<std::pair<int, int>, std::string>> entries;  // (row, column) -> text
  } cases[] = {
      {{key::kEnter},
       "Select a menu color .....",
       "Menu color 23 ",
       {{{5, 4}, "Color 1  "}, {{23, 4}, "Color 19 "}, {{5, 15}, "Color 20 "}, {{17, 70}, "Color 127"}}},
      {{key::kDown, key::kDown, key::kDown, key::kEnter},
       "Select a background color .....",
       "Background color 7 ",
       {{{5, 4}, "Color 1  "}}},
      {{key::kDown, key::kDown, key::kDown, key::kDown, key::kEnter},
       "Select a border type .....",
       "Border type 2 ",
       {{{5, 8}, " 1  "}, {{5, 13}, " 20 "}, {{12, 73}, " 255"}, {{13, 73}, "    "}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    after(Then(kToColourEditor, c.keys));
    EXPECT_EQ(text(1, 33, 12), "Color Editor");
    EXPECT_EQ(text(3, 8, c.prompt.size()), c.prompt);
    EXPECT_EQ(text(3, 49, c.label.size()), c.label);
    for (const auto& [place, entry] : c.entries) EXPECT_EQ(text(place.first, place.second, entry.size()), entry);
  }
}

TEST_F(ColourEditorTest, AChoiceShowsAtOnceAndGoesWithoutASave) {
  // Right moves a column on: from Color 23 to Color 42.
  HeadlessProgram& chosen = after(Then(kToMenuColour, {key::kRight, key::kEnter}));
  EXPECT_EQ(text(3, 49, 14), "Menu color 42 ");
  EXPECT_EQ(chosen.attributeAt(5, 4), 42);           // the list in the new colour
  EXPECT_EQ(chosen.attributeAt(8, 26), kHighlight);  // now on Color 42
  EXPECT_EQ(chosen.attributeAt(4, 2), 31);           // the frame keeps its own

  // Only Esc leaves: q and F10 leave the screen as it was.
  HeadlessProgram& stayed = after(Then(kToMenuColour, {key::kRight, key::kEnter, 'q', key::kF10, 'Q'}));
  EXPECT_EQ(text(3, 8, 25), "Select a menu color .....");
  EXPECT_EQ(stayed.attributeAt(5, 4), 42);

  // Back in the colour editor the choice holds; leaving it reads COLOR.CFG.
  HeadlessProgram& editor = after(Then(kToMenuColour, {key::kRight, key::kEnter, key::kEsc}));
  EXPECT_EQ(text(1, 33, 12), "Color Editor");
  EXPECT_EQ(editor.attributeAt(6, 4), 42);
  HeadlessProgram& left = after(Then(kToMenuColour, {key::kRight, key::kEnter, key::kEsc, key::kEsc}));
  EXPECT_EQ(text(1, 33, 15), "TarnDeck Editor");
  EXPECT_EQ(left.attributeAt(6, 4), kMenu);
  EXPECT_EQ(left.programFile(install::kColourFile), kColours);
}

TEST_F(ColourEditorTest, SaveWritesTheFileAndSaysSoUntilTheNextBuild) {
  const Keys save = Then({key::kRight, key::kEnter, key::kEsc}, kSaveSettings);
  HeadlessProgram& saved = after(Then(kToMenuColour, save));
  EXPECT_EQ(saved.programFile(install::kColourFile), "42,31,112,2,7\r\n");
  EXPECT_EQ(saved.row(1).substr(0, 74), std::string(25, ' ') + "Settings saved in COLOR.CFG" + std::string(22, ' '));
  EXPECT_EQ(saved.attributeAt(1, 30), 7);
  EXPECT_EQ(saved.row(2).substr(0, 74), std::string(74, ' '));
  const int saveEntry = ColourEditorMenu().positionOf("Save current settings");
  ASSERT_GT(saveEntry, 0);
  EXPECT_EQ(markedRow(), saveEntry);

  // Kept after leaving; the next choice screen clears the message.
  HeadlessProgram& kept = after(Then(kToMenuColour, Then(save, {key::kEsc})));
  EXPECT_EQ(kept.attributeAt(6, 4), 42);
  after(Then(kToMenuColour, Then(save, {key::kHome, key::kEnter})));
  EXPECT_EQ(program_->row(1).find("Settings saved"), std::string::npos);
}

// A disk that fills during the save: one error screen, no saved message,
// and the old COLOR.CFG whole (never an empty one, which the next start
// would read as colour 0 on 0).
TEST_F(ColourEditorTest, ASaveThatFailsLeavesTheOldFile) {
  const Keys save = Then({key::kRight, key::kEnter, key::kEsc}, kSaveSettings);
  prepare();
  ChildResult child = RunWithFileSizeLimit(6, [&] {
    HeadlessProgram& program = *program_;
    program.runKeys("MAIN", Then(kToMenuColour, save));
    std::string errors;
    for (int e : program.errorsShown) errors += std::to_string(e) + " ";
    return errors + "|" + program.row(1);
  });
  ASSERT_TRUE(child.exited) << child.signal;
  EXPECT_EQ(child.report.substr(0, child.report.find('|')), "61 ");
  EXPECT_EQ(child.report.find("Settings saved"), std::string::npos) << child.report;
  EXPECT_EQ(program_->programFile(install::kColourFile), kColours);
}

TEST_F(ColourEditorTest, UnchangedSettingsSaveAsOneCommaSeparatedLine) {
  program_ = std::make_unique<HeadlessProgram>();
  program_->install({MenuLine("BAT", "Shelf"), MenuLine("MEN", "Edit menus")});
  program_->writeProgramBytes(install::kColourFile, "23 ,\r\n31,112\r\n2,7");
  AddEditorMenus(program_->menus);
  program_->runKeys("MAIN", Then(kToColourEditor, {key::kEnd, key::kUp, key::kUp, key::kEnter}));
  EXPECT_EQ(program_->programFile(install::kColourFile), kColours);
}

TEST_F(ColourEditorTest, ExitToDosSavesNothingAndEndsWithTheEndFlag) {
  for (const auto& keys :
       {Then(kToMenuColour, {key::kRight, key::kEnter, key::kEsc, key::kEnd, key::kEnter}),
        Then(kToMenuColour, {key::kRight, key::kEnter, key::kEsc, key::kEsc, key::kEnd, key::kEnter})}) {
    HeadlessProgram& program = after(keys);
    EXPECT_TRUE(ended_);
    EXPECT_TRUE(program.hasProgramFile(install::kEndFlag));
    EXPECT_FALSE(program.hasProgramFile(install::kMainFlag));
    EXPECT_EQ(program.programFile(install::kColourFile), kColours);
  }
}

TEST_F(ColourEditorTest, BorderTypesDrawLinesOrOneCharacterAllRound) {
  // Border type 1 (Up from 2) draws single lines; 219 (then 218 entries
  // on) draws the block all round.
  after(Then(kToColourEditor, {key::kDown, key::kDown, key::kDown, key::kDown, key::kEnter, key::kUp, key::kEnter}));
  EXPECT_EQ(text(3, 49, 14), "Border type 1 ");
  EXPECT_EQ(program_->machine.screen.at(4, 2).character, 0xDA);
  EXPECT_EQ(program_->machine.screen.at(4, 10).character, 0xC4);
  std::vector<KeyCode> to219 = {key::kUp};
  for (int i = 0; i < 11; ++i) to219.push_back(key::kRight);  // column 12 starts at 210
  for (int i = 0; i < 9; ++i) to219.push_back(key::kDown);
  to219.push_back(key::kEnter);
  after(Then(Then(kToColourEditor, {key::kDown, key::kDown, key::kDown, key::kDown, key::kEnter}), to219));
  EXPECT_EQ(text(3, 49, 16), "Border type 219 ");
  for (const auto& [row, column] : std::vector<std::pair<int, int>>{{4, 2}, {4, 40}, {24, 79}, {10, 2}, {10, 79}})
    EXPECT_EQ(program_->machine.screen.at(row, column).character, 219) << row << "," << column;
}

// Values no screen offers are kept as they are; the highlight starts on the
// nearest entry, and only an entry of the list is stored.
TEST_F(ColourEditorTest, ValuesOutsideTheListAreShownAsTheyAre) {
  struct Case {
    const char* file;
    std::string label;
    int markedColumn;
    int markedRow;
  } cases[] = {{"0,31,112,2,7", "Menu color 0 ", 4, 5},
               {"200,31,112,2,7", "Menu color 200 ", 70, 17},
               {"-5,31,112,2,7", "Menu color-5 ", 4, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    program_ = std::make_unique<HeadlessProgram>();
    program_->install({MenuLine("BAT", "Shelf"), MenuLine("MEN", "Edit menus")});
    program_->writeProgramBytes(install::kColourFile, std::string(c.file) + "\r\n");
    AddEditorMenus(program_->menus);
    program_->runKeys("MAIN", kToMenuColour);
    EXPECT_EQ(text(3, 49, c.label.size()), c.label);
    EXPECT_EQ(program_->attributeAt(c.markedRow, c.markedColumn), kHighlight);
  }
}

TEST_F(ColourEditorTest, ADamagedColourFileIsReportedAndTheRunGoesOn) {
  struct Case {
    const char* name;
    std::string bytes;  // empty: no COLOR.CFG when the editor reads it
    std::vector<int> errors;
  } cases[] = {
      {"missing", "", {53, 52}},  // the open, then the reads of the closed file
      {"four numbers", "23,31,112,2\r\n", {62}},
      {"out of range", "70000,31,112,2,7\r\n", {6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    program_ = std::make_unique<HeadlessProgram>();
    program_->install({MenuLine("BAT", "Shelf"), MenuLine("MEN", "Edit menus")});
    AddEditorMenus(program_->menus);
    // The editor reads the file on its way out, after the start-up read.
    program_->menus.fileEditor = [&c](td::Run& run, const std::string&) {
      run.screen.machine.disk.remove("COLOR.CFG");
      if (!c.bytes.empty()) {
        DosFileWriter writer;
        run.screen.machine.disk.openForWriting("COLOR.CFG", writer);
        writer.write(c.bytes);
      }
    };
    std::vector<KeyCode> keys = {key::kEnter, key::kDown, key::kEnter, key::kEsc};
    keys.insert(keys.end(), c.errors.size(), ' ');  // one for each error screen
    keys.push_back(key::kEnter);
    program_->runKeys("MAIN", keys);
    EXPECT_EQ(program_->errorsShown, c.errors);
    // The main menu again, then the editor menu once more.
    EXPECT_EQ(text(1, 33, 15), "TarnDeck Editor");
    EXPECT_EQ(program_->hasProgramFile(install::kColourFile), !c.bytes.empty());
    if (!c.bytes.empty()) {
      EXPECT_EQ(program_->programFile(install::kColourFile), c.bytes);
    }
  }
}

}  // namespace
}  // namespace td::test
