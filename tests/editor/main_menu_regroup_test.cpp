// The lists of delete, move and edit titles on the edit table itself: the
// main menu's TXT and BAT records behind the rest, which keeps its order,
// and the remembered positions following deleted and moved entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/delete_entries.h"
#include "editor/main_menu_regroup.h"
#include "editor/move_entries.h"
#include "support/headless_program.h"
#include "support/launcher_fixture.h"

namespace td::test {
namespace {

// Checks how records are regrouped, listed, removed and moved on an edit table held in memory.
// Lines are padded into numbered slots, a regrouping pass or ListedEntries::prepare picks out the
// entries to show, and the tests compare the resulting slots, titles and reported error numbers.
// Entry numbers count listed entries while slots count records, so the two differ once an unlisted
// line stands in between. The later tests pair real moves and deletions with the functions that
// predict where a remembered position goes.
const std::string kBlankRecord(256, ' ');

// Slots count from 1 and the vector from 0, so line i goes to slot i + 1; an empty vector just
// sets the count to 0.
void LoadLines(EditTable& table, const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) table.record(static_cast<int>(i) + 1) = EditTable::AsRecord(lines[i]);
  table.setCount(static_cast<int>(lines.size()));
}

class RegroupTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, program, run, toolkit, errors, so the screen exists
  // before the reference binds to it. The handler keeps every reported number, so an error
  // reported twice shows up as two entries.
  RegroupTest() : run(program.machine), toolkit(run.screen.toolkit) {
    toolkit.installErrorHandler([this](int number) { errors.push_back(number); });
  }
  static void Load(EditTable& table, const std::vector<std::string>& lines) { LoadLines(table, lines); }
  static std::vector<std::string> Records(const EditTable& table) {
    std::vector<std::string> records;
    for (int slot = 1; slot <= table.count(); ++slot) records.push_back(table.record(slot));
    return records;
  }

  HeadlessProgram program;
  td::Run run;
  Toolkit& toolkit;
  std::vector<int> errors;
};

TEST_F(RegroupTest, TheSettingRecordsGoLastAndEveryOtherLineKeepsItsPlace) {
  const std::string txt = MenuLine("TXT", "/S", "LIST", "C:\\UTIL");
  const std::string bat = MenuLine("BAT", "Shelf");
  const std::string wl6 = MenuLine("WL6", "Wolfenstein", "WOLF3D", "C:\\GAMES\\WOLF3D");
  const std::string men = MenuLine("MEN", "Edit menus");
  const std::string end = MenuLine("END", "Leave");
  const std::string rem = MenuLine("REM", "a note"), xyz = MenuLine("XYZ", "Unknown"), noId = MenuLine("   ", "No id");
  // Each case gives the lines before and the records after. In the first, TXT, WL6, BAT, MEN, END
  // becomes WL6, MEN, END, TXT, BAT with the items in slots 1 to 3. In the third nothing moves,
  // and only WL6 in slot 3 and MEN in slot 8 are items.
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> records;  // afterwards
    std::vector<int> itemSlots;
    int errors;
  } cases[] = {
      {"settings among the items", {txt, wl6, bat, men, end}, {wl6, men, end, txt, bat}, {1, 2, 3}, 0},
      {"BAT before TXT stays first", {bat, wl6, txt}, {wl6, bat, txt}, {1}, 0},
      {"comments, blank lines and unknown ids keep their places",
       {rem, "", wl6, xyz, "rem lower case", noId, "WL", men, bat, txt},
       {rem, "", wl6, xyz, "rem lower case", noId, "WL", men, bat, txt},
       {3, 8},
       0},
      {"ids compared upper-cased",
       {"wl6 Lower game", "txt /S", "Td9 Document"},
       {"wl6 Lower game", "Td9 Document", "txt /S"},
       {1, 2},
       0},
      {"no TXT and no BAT: no blank records for them", {wl6, end}, {wl6, end}, {1, 2}, 0},
      {"a third and fourth setting: one report, both dropped",
       {txt, bat, wl6, MenuLine("TXT", "/X"), bat},
       {wl6, txt, bat},
       {1},
       1},
      {"no items", {bat, rem, txt}, {rem, bat, txt}, {}, 0},
      {"an empty file", {}, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    EditTable table("TARNDECK.CFG");
    Load(table, c.lines);
    std::vector<int> itemSlots;
    EntryTitles titles;
    EXPECT_EQ(RegroupMainMenuRecords(toolkit, table, kShortMainMenuTitle, itemSlots, titles),
              static_cast<int>(c.itemSlots.size()));
    EXPECT_EQ(itemSlots, c.itemSlots);
    std::vector<std::string> expected;
    for (const std::string& record : c.records) expected.push_back(EditTable::AsRecord(record));
    EXPECT_EQ(Records(table), expected);
    // Parentheses build c.errors copies of 9, so 0 gives an empty list; braces would give a list
    // of two numbers.
    EXPECT_EQ(errors, std::vector<int>(c.errors, 9));
  }
}

TEST_F(RegroupTest, TheTitleListHoldsThe34OrThe74CharactersAsked) {
  const std::string title = "Spear of Destiny, with every mission pack and the extras";
  // The title has 56 characters, so the short width cuts it after "every missi" and the whole
  // width keeps all of it. Both are expected padded to 74.
  for (int width : {kShortMainMenuTitle, kWholeMainMenuTitle}) {
    EditTable table("TARNDECK.CFG");
    Load(table, {MenuLine("BAT", "Shelf"), MenuLine("REM", "x"), MenuLine("SOD", title, "SPEAR")});
    std::vector<int> itemSlots;
    EntryTitles titles;
    ASSERT_EQ(RegroupMainMenuRecords(toolkit, table, width, itemSlots, titles), 1);
    EXPECT_EQ(titles.title(1), FixedText(title.substr(0, width), 74));
  }
}

TEST_F(RegroupTest, EveryItemIsListedHoweverMany) {
  std::vector<std::string> lines = {MenuLine("BAT", "Shelf")};
  // Document n is loaded into slot n + 1 behind BAT and moves up to slot n once BAT goes last.
  for (int item = 1; item <= 53; ++item) lines.push_back(MenuLine("TD1", "Document " + std::to_string(item)));
  EditTable table("TARNDECK.CFG");
  Load(table, lines);
  std::vector<int> itemSlots;
  EntryTitles titles;
  EXPECT_EQ(RegroupMainMenuRecords(toolkit, table, kShortMainMenuTitle, itemSlots, titles), 53);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(table.count(), 54);
  EXPECT_EQ(table.record(53), EditTable::AsRecord(MenuLine("TD1", "Document 53")));
  EXPECT_EQ(table.record(54), EditTable::AsRecord(MenuLine("BAT", "Shelf")));
}

// Deletions take out the entry's own record; the lines the list does not
// show stay, and the setting records stay last.
TEST_F(RegroupTest, DeletionsTakeOutOnlyTheListedRecords) {
  const std::string txt = MenuLine("TXT", "/S", "LIST");
  const std::string bat = MenuLine("BAT", "Shelf");
  const std::string one = MenuLine("WL6", "One"), two = MenuLine("SOD", "Two"), three = MenuLine("END", "Three");
  const std::string rem = MenuLine("REM", "x");
  EditTable table("TARNDECK.CFG");
  Load(table, {txt, one, bat, rem, two, MenuLine("TXT", "/Y"), three});
  ListedEntries entries(run.screen, table, kShortMainMenuTitle);
  // Of the seven lines loaded, the second TXT is the third setting record and is dropped with
  // error 9. That leaves One, REM, Two, Three, TXT, BAT, three of them listed.
  ASSERT_EQ(entries.prepare(true), 3);
  EXPECT_EQ(errors, std::vector<int>{9});
  entries.remove(1);
  EXPECT_EQ(table.count(), 5);
  ASSERT_EQ(entries.prepare(false), 2);
  std::vector<std::string> expected;
  for (const std::string& line : {rem, two, three, txt, bat}) expected.push_back(EditTable::AsRecord(line));
  EXPECT_EQ(Records(table), expected);
  EXPECT_EQ(entries.title(2), FixedText("Three", 74));
  // REM holds slot 1 without being listed, so entry 2 stands in slot 3.
  EXPECT_EQ(entries.slotOf(2), 3);
  // The higher entry goes first: taking out slot 3 leaves entry 1 in slot 2, so no new prepare is
  // needed between the two.
  entries.remove(2);
  entries.remove(1);
  ASSERT_EQ(entries.prepare(false), 0);
  EXPECT_EQ(Records(table), (std::vector<std::string>{expected[0], expected[3], expected[4]}));
  // The third setting line was reported on the first scan only.
  EXPECT_EQ(errors, std::vector<int>{9});
}

// The main menu's remembered item is counted as the main menu shows its
// items: an unknown id is one, a comment or a blank line is none.
TEST_F(RegroupTest, TheMainMenuPositionCountsTheItemsTheMainMenuShows) {
  EditTable table("TARNDECK.CFG");
  // Shown: 1 WL6, 2 XYZ, 3 SOD, 4 END; listed: WL6, SOD, END.
  Load(table, {MenuLine("WL6", "One"), MenuLine("REM", "x"), MenuLine("XYZ", "Own"), "", MenuLine("SOD", "Two"),
               MenuLine("END", "Three")});
  ListedEntries entries(run.screen, table, kShortMainMenuTitle);
  ASSERT_EQ(entries.prepare(true), 3);
  // A move shifts the listed entries through their own slots and leaves the others where they are.
  // WL6 moved last shows SOD, XYZ, END, WL6, so position 1 becomes 4, 2 stays on XYZ and END goes
  // from 4 to 3. The position of a deleted entry becomes 1.
  const struct {
    std::int16_t position;
    int source, place;  // listed entries
    std::int16_t afterMove;
    int deleted;  // listed entry
    std::int16_t afterDeletion;
  } cases[] = {
      {1, 1, 3, 4, 1, 1},  // WL6 moved last; WL6 deleted
      {2, 1, 3, 2, 1, 1},  // on XYZ, which stays; XYZ moves up when WL6 goes
      {3, 2, 1, 1, 2, 1},  // on SOD moved first; SOD deleted
      {4, 1, 3, 3, 2, 3},  // on END, which moves up a place either way
      {3, 3, 1, 4, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(entries.positionAfterMove(c.position, c.source, c.place), c.afterMove);
    EXPECT_EQ(entries.positionAfterRemove(c.position, c.deleted), c.afterDeletion);
  }
}

// The other files list every record's title: columns 1-74 of an add-on,
// 5-78 of a patch.
TEST_F(RegroupTest, OtherFilesListEveryRecordsTitle) {
  EditTable addons("ADDON.CFG");
  Load(addons, {"Chokage                                  Ann    1993  x", ""});
  // The short width does not apply to these files: the add-on title below runs past column 34 and
  // is still expected whole.
  ListedEntries addonList(run.screen, addons, kShortMainMenuTitle);
  ASSERT_EQ(addonList.prepare(true), 2);
  EXPECT_EQ(addonList.title(1), FixedText("Chokage                                  Ann    1993  x", 74));
  EXPECT_EQ(addonList.title(2), std::string(74, ' '));
  EditTable levels("LEVELS.WL6");
  // Padding to 73 and adding a mark fills all 74 columns, so a title cut one character short or
  // read from the wrong column would not match.
  const std::string title = FixedText("Original levels of the whole game, every episode and the secret one", 73) + "!";
  Load(levels, {PatchLine("L01", title, "-e 3")});
  ListedEntries levelList(run.screen, levels, kShortMainMenuTitle);
  ASSERT_EQ(levelList.prepare(true), 1);
  EXPECT_EQ(levelList.title(1), title);
  EXPECT_EQ(levels.count(), 1);
}

// Five records A01 to A05, listed: where each one stands after a move or a
// deletion is where the remembered position that pointed at it goes.
struct FiveRecords {
  // The initialisers below have already built the table and the entries on it when this body runs.
  // The lines must be loaded before prepare, which lists what the table then holds.
  FiveRecords() {
    LoadLines(table, {"A01 A", "A02 B", "A03 C", "A04 D", "A05 E"});
    entries.prepare(true);
  }
  // Looks a record up by its first three characters, so record 4 is found as A04 wherever it has
  // gone. The result 0, which is no slot, means it has been removed.
  int placeOf(int record) const {
    for (int slot = 1; slot <= table.count(); ++slot)
      if (table.record(slot).substr(0, 3) == "A0" + std::to_string(record)) return slot;
    return 0;
  }
  // Column 5 of each record holds its letter, so the untouched table reads ABCDE.
  std::string order() const {
    std::string letters;
    for (int slot = 1; slot <= table.count(); ++slot) letters += table.record(slot)[4];
    return letters;
  }
  HeadlessProgram program;
  td::Run run{program.machine};
  EditTable table{"GRAPHICS.WL6"};
  ListedEntries entries{run.screen, table, kShortMainMenuTitle};
};

TEST(PositionsTest, MovesGiveTheOrderOfTheExamples) {
  // The place is where the entry stands afterwards, not the entry it is put in front of: moving 2
  // to 4 takes B out of ABCDE, leaving ACDE, and sets it down fourth, ACDBE.
  struct Case {
    int source, place;
    std::string order;
  } cases[] = {{2, 4, "ACDBE"}, {4, 2, "ADBCE"}, {3, 1, "CABDE"}, {2, 5, "ACDEB"}, {3, 3, "ABCDE"}};
  for (const Case& c : cases) {
    FiveRecords five;
    five.entries.move(c.source, c.place);
    EXPECT_EQ(five.order(), c.order) << c.source << " to " << c.place;
  }
}

TEST(PositionsTest, APositionFollowsItsEntryThroughEveryMove) {
  for (int source = 1; source <= 5; ++source) {
    for (int place = 1; place <= 5; ++place) {
      // A fresh table for each of the 25 moves puts record n at position n to begin with, so
      // placeOf(n) is the answer expected for position n.
      FiveRecords five;
      five.entries.move(source, place);
      for (int position = 1; position <= 5; ++position)
        EXPECT_EQ(PositionAfterMove(static_cast<std::int16_t>(position), source, place), five.placeOf(position))
            << position << " moving " << source << " to " << place;
    }
  }
  // The add-on examples, with the remembered entry 2.
  EXPECT_EQ(PositionAfterMove(2, 4, 2), 3);
  EXPECT_EQ(PositionAfterMove(2, 2, 5), 5);
  EXPECT_EQ(PositionAfterMove(2, 1, 2), 1);
}

TEST(PositionsTest, APositionFollowsItsEntryThroughADeletionAndGoesToOneWithIt) {
  for (int deleted = 1; deleted <= 5; ++deleted) {
    FiveRecords five;
    five.entries.remove(deleted);
    EXPECT_EQ(five.table.count(), 4);
    for (int position = 1; position <= 5; ++position) {
      // The deleted record has no place, and placeOf would give 0, hence the separate 1. With 3
      // deleted, positions 1 to 5 become 1, 2, 1, 3, 4.
      const int expected = position == deleted ? 1 : five.placeOf(position);
      EXPECT_EQ(PositionAfterDeletion(static_cast<std::int16_t>(position), deleted), expected)
          << position << " after deleting " << deleted;
    }
  }
}

TEST(PositionsTest, NothingIsTakenOrMovedOffTheList) {
  FiveRecords five;
  // With five entries the valid numbers are 1 to 5. A deletion is tried past both ends, a move
  // with its source and then its place past the last entry, and each call has to leave the table
  // alone.
  five.entries.remove(6);
  five.entries.remove(0);
  five.entries.move(6, 1);
  five.entries.move(1, 6);
  EXPECT_EQ(five.entries.count(), 5);
  EXPECT_EQ(five.order(), "ABCDE");
  EditTable empty("GRAPHICS.WL6");
  ListedEntries none(five.run.screen, empty, kShortMainMenuTitle);
  EXPECT_EQ(none.prepare(true), 0);
  // With no entries even 1 is off the list, and the count has to stay at 0 instead of going below
  // it.
  none.remove(1);
  EXPECT_EQ(empty.count(), 0);
}

}  // namespace
}  // namespace td::test
