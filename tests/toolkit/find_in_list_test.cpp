/*
 * Runs the list's find prompt, the repeated find and the input line below them against a headless
 * program with scripted keys and a readable screen. The fixture offers eight padded titles as list
 * entries and keeps one FindState, through which a find hands its text and its failure on to the
 * next find again. Keys must be queued before a call, because the call reads them until Enter.
 * Results are checked in the returned outcome, the selection changed in place, and the text and
 * colours left on the status rows.
 */
#include "toolkit/find_in_list.h"

#include <gtest/gtest.h>

#include "program/menu_services.h"
#include "support/headless_program.h"
#include "toolkit/input_line.h"
#include "toolkit/layout.h"

namespace td::test {
namespace {

// Entries count from 1. The expected selections depend on this order: "b" in either case is in
// entries 2, 4 and 8 only, so adding or moving a title changes several tests.
const std::vector<std::string> kTitles = {
    "Wolfenstein 3-D", "A bad day",    "Spear of Destiny", "The ABCD patch",
    "Nothing here",    "Mission pack", "Chokage hall",     "Blake Stone",
};

// The order of the members matters: screen is built on program.machine and services on screen, so
// each must be declared after the one it uses.
struct FindInListTest : ::testing::Test {
  HeadlessProgram program;
  td::RunScreen screen{program.machine};
  ShellMenuServices services{screen};
  std::vector<std::string> titles;
  int count = static_cast<int>(kTitles.size());
  // Both functions look at the fixture when they are called, so a test may change count
  // afterwards. Entry numbers start at 1, hence the minus one, and the views point into titles,
  // which must not change during a search.
  ListMenuEntries entries{
      [this] { return count; }, [this](int entry) -> std::string_view { return titles[entry - 1]; }, 74, {}};
  FindState state;

  FindInListTest() {
    // Pads each title to the 74 characters that entries gives as its width.
    for (const std::string& title : kTitles) titles.push_back(FixedText(title, 74));
    screen.colours = ColourSet{23, 31, 112, 1, 0x1e};
    screen.console().setColours(7, 0);
    screen.console().clearScreen();
  }
  FindOutcome find(const std::string& typed, std::int16_t& selection) {
    program.keys.type(typed);
    program.keys.push(key::kEnter);
    return FindInList(screen.toolkit, services, entries, selection, state);
  }
  // Queues no keys: the text to look for comes from state, left there by an earlier find.
  FindOutcome findAgain(std::int16_t& selection) { return FindAgainInList(services, entries, selection, state); }
};

// The search starts below the highlighted entry and does not wrap. In these cases the message
// depends on that entry: "chok" from 7, which holds it, gives "no more occurrences", while
// "nothing" from 6 gives "not found" although entry 5 has it.
TEST_F(FindInListTest, FindMovesDownOrReports) {
  struct Case {
    std::string typed;
    std::int16_t from;
    std::int16_t to;
    FindOutcome outcome;
    std::string row2;  // trimmed, when the screen is kept
    std::string kept;  // the find text afterwards
  } cases[] = {
      {"chok", 3, 7, FindOutcome::kRedraw, "", "CHOK"},
      {"chok", 7, 7, FindOutcome::kKeepScreen, "  There are no more occurrences of CHOK", "CHOK"},
      {"zork", 1, 1, FindOutcome::kKeepScreen, "  ZORK was not found", "ZORK"},
      {"nothing", 6, 6, FindOutcome::kKeepScreen, "  NOTHING was not found", "NOTHING"},  // never above
      {"b?d", 1, 2, FindOutcome::kRedraw, "", "B?D"},                                     // a bad day
      {"b?d", 2, 4, FindOutcome::kRedraw, "", "B?D"},  // ABCD; the highlighted match is skipped
      {"?", 3, 4, FindOutcome::kRedraw, "", "?"},
      {"a", 7, 8, FindOutcome::kRedraw, "", "A"},  // the last entry is searched too
      {"", 3, 4, FindOutcome::kRedraw, "", ""},
      {"", 8, 8, FindOutcome::kKeepScreen, "  There are no more occurrences of", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed + " from " + std::to_string(c.from));
    program.keys.clear();
    // A fresh state for each case, or the failed flag and text of the case before would carry
    // over.
    state = FindState{};
    std::int16_t selection = c.from;
    EXPECT_EQ(find(c.typed, selection), c.outcome);
    EXPECT_EQ(selection, c.to);
    EXPECT_EQ(state.findText, c.kept);
    EXPECT_EQ(state.findFailed, c.outcome == FindOutcome::kKeepScreen);
    // Only a failed find leaves a message to check; after kRedraw the caller is expected to draw
    // the list anew.
    if (c.outcome == FindOutcome::kKeepScreen) {
      EXPECT_EQ(program.trimmedRow(2), c.row2);
      EXPECT_EQ(program.attributeAt(2, 3), 0x1e);
    }
  }
}

TEST_F(FindInListTest, TextLongerThanATitleIsNeverFound) {
  std::int16_t selection = 1;
  // One character more than the 74 of a title, so even question marks, which match any character,
  // cannot fit.
  EXPECT_EQ(find(std::string(75, '?'), selection), FindOutcome::kKeepScreen);
  EXPECT_EQ(state.findText.size(), 75u);
  // The message runs on into row 3.
  EXPECT_EQ(program.row(2).substr(2), std::string(75, '?') + " wa");
  // Row 2 is full after two blanks, 75 question marks and " wa", which makes 80; the other 11
  // characters go on here.
  EXPECT_EQ(program.trimmedRow(3), "s not found");
}

TEST_F(FindInListTest, FindAgainWalksThroughEveryMatchThenStops) {
  std::int16_t selection = 1;
  EXPECT_EQ(find("b", selection), FindOutcome::kRedraw);
  EXPECT_EQ(selection, 2);
  // From entry 2 the remaining matches are 4 and 8. Each call starts from the selection the call
  // before has set.
  for (std::int16_t next : {4, 8}) {
    EXPECT_EQ(findAgain(selection), FindOutcome::kRedraw);
    EXPECT_EQ(selection, next);
  }
  EXPECT_EQ(findAgain(selection), FindOutcome::kKeepScreen);
  EXPECT_EQ(program.trimmedRow(2), "  There are no more occurrences of B");
  // After a failure find again searches nothing and leaves the message.
  EXPECT_EQ(findAgain(selection), FindOutcome::kRedraw);
  EXPECT_EQ(selection, 8);
  EXPECT_EQ(program.trimmedRow(2), "  There are no more occurrences of B");
}

TEST_F(FindInListTest, FindAgainBeforeAnyFindOnlyRedraws) {
  WriteAt(screen, 2, 1, "kept");
  std::int16_t selection = 3;
  EXPECT_EQ(findAgain(selection), FindOutcome::kRedraw);
  // An empty text matches any title, so a search would have moved on to entry 4. Staying on 3
  // shows that none took place.
  EXPECT_EQ(selection, 3);
  EXPECT_EQ(program.trimmedRow(2), "kept");
  EXPECT_EQ(program.keys.keysRead, 0);
}

TEST_F(FindInListTest, PromptClearsTheStatusRows) {
  WriteAt(screen, 1, 1, "old title");
  WriteAt(screen, 3, 1, "old row three");
  program.keys.type("wol");
  std::int16_t selection = 1;
  // No Enter is queued, so the keys run out while the prompt is open. The exception ends the call
  // there and leaves the half-finished prompt on the screen to be checked.
  EXPECT_THROW(FindInList(screen.toolkit, services, entries, selection, state), KeysExhausted);
  EXPECT_EQ(program.trimmedRow(1), "");
  EXPECT_EQ(program.trimmedRow(2), "   What would you like to find ? : wol");
  EXPECT_EQ(program.trimmedRow(3), "");
  // The prompt takes 35 columns, so column 36 holds the first typed letter.
  EXPECT_EQ(program.attributeAt(2, 36), 0x1e);  // the echo in the background colour
}

TEST_F(FindInListTest, EmptyListReportsNotFound) {
  std::int16_t selection = 1;
  program.keys.type("x");
  program.keys.push(key::kEnter);
  // Empties the list through count alone; the eight titles are still in the vector but must not be
  // searched.
  count = 0;
  EXPECT_EQ(FindInList(screen.toolkit, services, entries, selection, state), FindOutcome::kKeepScreen);
  EXPECT_EQ(program.trimmedRow(2), "  X was not found");
  EXPECT_EQ(selection, 1);
}

TEST_F(FindInListTest, InputLineEditsAndEchoes) {
  struct Case {
    std::vector<KeyCode> keys;
    std::string line;
  } cases[] = {
      {{'a', 'b', 'c', key::kBackspace, 'd'}, "abd"},
      {{'a', 'b', key::kEsc, 'x'}, "x"},
      {{key::kBackspace, 'a'}, "a"},
      {{'a', key::kF1, key::kLeft, key::kDel, key::kTab, 'b'}, "ab"},  // extended and control keys ignored
      {{'a', 'b', key::kBackspace, key::kBackspace}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    screen.console().setColours(7, 0);
    screen.console().clearScreen();
    // A colour unlike the one the screen was cleared with, so the check below can tell echoed
    // cells from untouched ones.
    screen.console().setColourNumber(0x4e);
    screen.console().locate(2, 10);
    program.keys.clear();
    program.keys.push(c.keys);
    program.keys.push(key::kEnter);
    EXPECT_EQ(InputLine(screen.toolkit), c.line);
    // Deleted characters must be gone from the screen as well as from the line. Trimming the
    // expected text covers the empty line, where only the nine blanks before column 10 remain.
    EXPECT_EQ(program.trimmedRow(2), RightTrimmed(std::string(9, ' ') + c.line));
    for (std::size_t i = 0; i < c.line.size(); ++i) EXPECT_EQ(program.attributeAt(2, 10 + i), 0x4e);
  }
}

TEST_F(FindInListTest, InputLineStopsTakingCharactersAtItsLimit) {
  // Column 36 is where the find prompt puts the typed text, which leaves 45 cells on this row.
  screen.console().locate(2, 36);
  program.keys.type(std::string(90, 'k'));
  program.keys.push(key::kEnter);
  const std::string line = InputLine(screen.toolkit);
  // Of 90 characters typed the last 14 are dropped, and Enter still ends the line.
  EXPECT_EQ(line, std::string(76, 'k'));
  EXPECT_EQ(program.trimmedRow(3), std::string(31, 'k'));  // 45 on row 2, the rest on row 3
  EXPECT_EQ(program.trimmedRow(4), "");
}

}  // namespace
}  // namespace td::test
