// The menu file editor in the whole program: main menu -> MEN -> a file,
// its edit menu, load and save byte for byte, and the files it refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/editor_keys.h"
#include "editor/editor_menus.h"
#include "editor/file_editor.h"
#include "install/file_names.h"
#include "support/child_process.h"
#include "support/headless_program.h"

namespace td::test {
namespace {

// The attribute that markedRow() takes as the mark of the current entry.
constexpr int kHighlight = 112;

// From the main menu to the file editor on the file.
Keys ToFile(const std::string& file) { return Then({key::kEnter}, OpenFile(file)); }
// The edit menu's "Save changes".
const Keys kSave = SaveChanges();

// The expected form of one saved record: "B" becomes B, 255 blanks and CR LF, 258 bytes in all.
// The line must not be longer than 256 characters, since the unsigned subtraction would wrap and
// the string constructor throw.
std::string Padded(const std::string& line) { return line + std::string(256 - line.size(), ' ') + "\r\n"; }

// Each test puts files into a fresh headless program, plays one list of keys from the main menu,
// and then reads the screen, the error numbers and the files on disk.
class FileEditorTest : public ::testing::Test {
 protected:
  FileEditorTest() { reset(); }
  // Tests that loop over cases call this first, so that files and recorded errors of one case
  // can't satisfy or break the next. References taken from program() earlier dangle afterwards.
  void reset() {
    program_ = std::make_unique<HeadlessProgram>();
    program_->install({MenuLine("BAT", "Shelf"), MenuLine("MEN", "Edit menus"), MenuLine("END", "Leave")});
    AddEditorMenus(program_->menus);
    AddFileEditor(program_->menus);
  }
  HeadlessProgram& program() { return *program_; }
  bool run(const std::vector<KeyCode>& keys) { return program_->runKeys("MAIN", keys); }
  // Entries start on screen row 5, so a highlight on row 7 gives 3. The result is 0 when no row
  // from 5 to 23 is marked.
  int markedRow() const {
    for (int r = 5; r <= 23; ++r)
      if (program_->attributeAt(r, 4) == kHighlight) return r - 4;
    return 0;
  }

  std::unique_ptr<HeadlessProgram> program_;
};

TEST_F(FileEditorTest, HeadingAndFifthEntryFollowTheFile) {
  struct Case {
    std::string entry;
    std::string heading;
    std::string fifth;
  } cases[] = {
      {install::kMainMenuFile, "Editing main menu...", "Edit paths and command lines"},
      {install::kAddonFile, "Editing addon menu...", "Edit paths and command lines"},
      {"GRAPHICS.WL0", "Editing shareware v1.0 graphics menu...", "Edit 3-character ID"},
      {"LEVELS.SDM", "Editing Spear demo levels menu...", "Edit 3-character ID and optional command extension"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    reset();
    // Without these files the missing-file error screen would come first and wait for a key that
    // this run doesn't supply.
    program().writeProgramBytes("ADDON.CFG", "");
    program().writeProgramBytes("GRAPHICS.WL0", "");
    program().writeProgramBytes("LEVELS.SDM", "");
    run(ToFile(c.entry));
    const std::string row1 = program().trimmedRow(1);
    EXPECT_EQ(row1.substr(row1.find_first_not_of(' ')), c.heading);
    // All 65 columns are compared, 11 letters and 54 blanks, so text left over from a longer entry
    // would fail too.
    EXPECT_EQ(program().row(5).substr(3, 65), std::string("Add entries") + std::string(54, ' '));
    EXPECT_EQ(program().row(9).substr(3, 65), c.fifth + std::string(65 - c.fifth.size(), ' '));
    // The last entry, below whatever the menu holds above it.
    const int exit = EditMenuOf(KindOfFile(c.entry)).positionOf("Exit to DOS");
    // Stops at an entry that isn't found; position 0 would make the next check read row 4, above
    // the entries.
    ASSERT_GT(exit, 0);
    EXPECT_EQ(program().row(4 + exit).substr(3, 11), "Exit to DOS");
    EXPECT_EQ(markedRow(), 1);
  }
}

// What the editor loads it saves as lines of exactly 256 characters.
TEST_F(FileEditorTest, SaveWritesEveryRecordAsItsFullWidth) {
  // 44 characters over the record width, to show that the excess is cut off and not carried into a
  // second record.
  const std::string longLine(300, 'x');
  struct Case {
    const char* name;
    std::string before;
    std::string after;
  } cases[] = {
      {"trailing blanks and short lines", "A01 Alpha   \r\nB\r\n", Padded("A01 Alpha") + Padded("B")},
      {"a line of 300 characters", longLine + "\r\n", std::string(256, 'x') + "\r\n"},
      {"a blank line in the middle", "A01 One\r\n\r\nA02 Two\r\n", Padded("A01 One") + Padded("") + Padded("A02 Two")},
      {"an empty file", "", ""},
      {"a last line without CR LF, LF alone ends a line", "A01 One\r\nA02 a\nb",
       Padded("A01 One") + Padded("A02 a") + Padded("b")},
      {"a file with LF line ends is written back with CR LF", "A01 One\nA02 Two\n",
       Padded("A01 One") + Padded("A02 Two")},
      {"a Ctrl-Z as the last byte", "A01 One\r\n\x1a", Padded("A01 One")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    program().writeProgramBytes("GRAPHICS.WL6", c.before);
    run(Then(ToFile("GRAPHICS.WL6"), kSave));
    EXPECT_EQ(program().programFile("GRAPHICS.WL6"), c.after);
    EXPECT_TRUE(program().errorsShown.empty());
  }
}

TEST_F(FileEditorTest, SaveSaysSoKeepsTheHighlightAndWritesThePositions) {
  program().writeProgramBytes("LEVELS.WL6", "B01 Levels\r\n");
  run(Then(ToFile("LEVELS.WL6"), kSave));
  // The blanks after the message are part of the check: 25 + 27 + 17 + 5 makes the 74 columns, so
  // no remainder of the old heading may show.
  EXPECT_EQ(program().row(1).substr(0, 74),
            std::string(25, ' ') + "Changes saved in LEVELS.WL6" + std::string(17, ' ') + std::string(5, ' '));
  EXPECT_EQ(program().row(2).substr(0, 74), std::string(74, ' '));
  const int save = EditMenuOf(KindOfFile("LEVELS.WL6")).positionOf("Save changes");
  ASSERT_GT(save, 0);
  EXPECT_EQ(markedRow(), save);
  EXPECT_EQ(program().programFile(install::kMainFlag), "1,1\r\n");
}

TEST_F(FileEditorTest, ASavedMainMenuIsWhatTheMainMenuShowsNext) {
  // Save TARNDECK.CFG unchanged, then leave to the main menu: it is read
  // again from the saved file, every line now 256 characters wide.
  run(Then(ToFile(install::kMainMenuFile), Then(kSave, {key::kEsc, key::kEsc})));
  EXPECT_EQ(
      program().programFile("TARNDECK.CFG"),
      Padded(MenuLine("BAT", "Shelf")) + Padded(MenuLine("MEN", "Edit menus")) + Padded(MenuLine("END", "Leave")));
  EXPECT_EQ(program().trimmedRow(1), std::string(38, ' ') + "Shelf");
  EXPECT_EQ(program().row(5).substr(3, 10), "Edit menus");
}

TEST_F(FileEditorTest, LeavingWithoutSaveChangesNothing) {
  program().writeProgramBytes("ADDON.CFG", "Chokage\r\n");
  // The last way goes to the final entry, "Exit to DOS", and one up from there. There is no reset
  // between the ways, so each run also starts from the file the previous one left.
  for (const auto& leave :
       std::vector<std::vector<KeyCode>>{{key::kEsc}, {'q'}, {key::kF10}, {key::kEnd, key::kUp, key::kEnter}}) {
    run(Then(ToFile(install::kAddonFile), leave));
    EXPECT_EQ(program().programFile("ADDON.CFG"), "Chokage\r\n");
    EXPECT_NE(program().row(1).find("TarnDeck Editor"), std::string::npos);
    // The highlight is back on the entry the file was opened from.
    EXPECT_EQ(markedRow(), 3);
  }
}

TEST_F(FileEditorTest, ExitToDosSavesNothingAndEnds) {
  program().writeProgramBytes("ADDON.CFG", "Chokage\r\n");
  EXPECT_TRUE(run(Then(ToFile(install::kAddonFile), {key::kEnd, key::kEnter})));
  EXPECT_EQ(program().programFile("ADDON.CFG"), "Chokage\r\n");
  EXPECT_TRUE(program().hasProgramFile(install::kEndFlag));
}

// Files the table or the readers could not hold whole are refused: the
// error screen says why, and the editor menu comes back at once.
TEST_F(FileEditorTest, FilesThatWouldLoseLinesAreRefused) {
  std::string lines;
  for (int i = 0; i < 601; ++i) lines += "A01 x\r\n";
  // The Ctrl-Z text is split into two literals because a hex escape takes every hex digit that
  // follows: joined, the A02 would become part of it.
  struct Case {
    const char* name;
    std::string bytes;
    int error;
  } cases[] = {{"601 lines", lines, 9},
               // Not a plain text file the editor can take whole ("Bad file
               // mode."): nothing was read past an end.
               {"a Ctrl-Z in the middle",
                "A01 One\r\n\x1a"
                "A02 Two\r\n",
                54}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    program().writeProgramBytes("GRAPHICS.WL6", c.bytes);
    // The space answers the error screen.
    run(Then(ToFile("GRAPHICS.WL6"), {' '}));
    EXPECT_EQ(program().errorsShown, std::vector<int>{c.error});
    EXPECT_NE(program().row(1).find("TarnDeck Editor"), std::string::npos);
    EXPECT_EQ(markedRow(), 4);
    EXPECT_EQ(program().programFile("GRAPHICS.WL6"), c.bytes);
  }
}

TEST_F(FileEditorTest, AMissingFileIsReportedAndSaveCreatesIt) {
  // Unlike a refused file, a missing one still leads to the edit menu once the space has answered
  // the error, so kSave acts on an empty table.
  run(Then(ToFile("GRAPHICS.WL1"), Then({' '}, kSave)));
  EXPECT_EQ(program().errorsShown, std::vector<int>{53});
  ASSERT_TRUE(program().hasProgramFile("GRAPHICS.WL1"));
  EXPECT_EQ(program().programFile("GRAPHICS.WL1"), "");
}

TEST_F(FileEditorTest, SaveKeepsTheNameAsSpeltOnDiskAndItsPermissions) {
  program().writeProgramBytes("graphics.wl6", "A01 One\r\n");
  // An explicit mode, so that the check below can tell whether the save carried it over.
  chmod(program().folder.at("TD/graphics.wl6").c_str(), 0640);
  run(Then(ToFile("GRAPHICS.WL6"), kSave));
  EXPECT_FALSE(program().hasProgramFile("GRAPHICS.WL6"));
  EXPECT_EQ(program().programFile("graphics.wl6"), Padded("A01 One"));
  struct stat info;
  ASSERT_EQ(stat(program().folder.at("TD/graphics.wl6").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// A disk that fills during the save: one error screen, the old file whole,
// no saved message.
TEST_F(FileEditorTest, ASaveThatFailsHalfWayLeavesTheOldFile) {
  std::string lines;
  // 40 lines of 11 bytes are 440 bytes and fit the limit, but saved they take 40 x 258 = 10320.
  // The 4096 bytes run out within the 16th record.
  for (int i = 0; i < 40; ++i) lines += "A" + std::to_string(10 + i) + " Patch\r\n";
  program().writeProgramBytes("GRAPHICS.WL6", lines);
  // The run happens in a child process, so its screen and errors come back only through the
  // returned string; the files on disk can be checked directly afterwards.
  ChildResult child = RunWithFileSizeLimit(4096, [&] {
    run(Then(ToFile("GRAPHICS.WL6"), kSave));
    std::string errors;
    for (int e : program().errorsShown) errors += std::to_string(e) + " ";
    return errors + "|" + program().row(1);
  });
  // Going over a file size limit can end a process by signal, so a normal exit shows that the
  // failed write was handled.
  ASSERT_TRUE(child.exited) << child.signal;
  // Each number is followed by a blank, so "61 " means exactly one error.
  EXPECT_EQ(child.report.substr(0, child.report.find('|')), "61 ");
  EXPECT_EQ(child.report.find("Changes saved"), std::string::npos);
  EXPECT_EQ(program().programFile("GRAPHICS.WL6"), lines);
  // No file with the temporary mark in its name may stay behind.
  for (const std::string& name : program().folder.list("TD")) EXPECT_EQ(name.find(".~td"), std::string::npos) << name;
}

}  // namespace
}  // namespace td::test
