/*
 * Drives PickList with scripted keys over a headless screen and checks the selection, the page
 * start, the ending key and the cells drawn. The fixture owns the program, the toolkit and the
 * items; a test fills the items first, then calls pick, which loads the keys and runs the picker
 * to its end. Screen checks come after pick returns and read what that run left behind.
 */
#include "toolkit/picker.h"

#include <gtest/gtest.h>

#include "support/headless_program.h"

namespace td::test {
namespace {

constexpr int kNormal = 0x17;
constexpr int kHighlight = 0x70;

struct PickerTest : ::testing::Test {
  HeadlessProgram program;
  Toolkit toolkit{program.machine};
  std::vector<std::string> items;

  void makeItems(int count, int width = 10) {
    items.clear();
    for (int i = 1; i <= count; ++i) items.push_back(FixedText("item " + std::to_string(i), width));
  }
  // Runs the picker over `keys` (the last one must end it) and answers its state.
  PickResult pick(std::vector<KeyCode> keys, PickerState state, const PickerLayout& layout = {19, 1, 0, 5, 4}) {
    // Tests call pick several times on one program, so keys left from an earlier run must not leak
    // into this one.
    program.keys.clear();
    program.keys.push(keys);
    return PickList(toolkit, items, state, {kNormal, kHighlight}, layout);
  }
  // Screen columns count from 1 and string offsets from 0, hence the minus one.
  std::string slot(int row, int column = 4, int width = 10) { return program.row(row).substr(column - 1, width); }
};

TEST_F(PickerTest, MovesWithoutWrapAndScrollsByPages) {
  makeItems(30);
  struct Case {
    std::vector<KeyCode> keys;
    std::int16_t selected, first;
    std::int16_t wantSelected, wantFirst;
  } cases[] = {
      {{key::kDown}, 19, 1, 20, 20},
      {{key::kDown, key::kUp}, 19, 1, 19, 1},
      {{key::kUp}, 1, 1, 1, 1},
      {{key::kDown}, 30, 20, 30, 20},
      {{key::kRight}, 5, 1, 24, 20},
      {{key::kRight, key::kLeft}, 5, 1, 5, 1},
      {{key::kLeft}, 5, 1, 1, 1},
      {{key::kRight}, 25, 20, 30, 20},
      {{}, 3, 7, 3, 1},  // first is aligned to the page start
  };
  for (const Case& c : cases) {
    std::vector<KeyCode> keys = c.keys;
    // Page down is not a movement key here: it ends the run, so the state after the case's own
    // keys can be read.
    keys.push_back(key::kPgDn);
    PickerState state;
    state.selected = c.selected;
    state.first = c.first;
    PickResult after = pick(keys, state);
    EXPECT_EQ(after.selected, c.wantSelected) << c.selected;
    EXPECT_EQ(after.first, c.wantFirst) << c.selected;
    EXPECT_EQ(after.key, key::kPgDn);
  }
}

TEST_F(PickerTest, DrawsThePageAndBlanksPastTheEnd) {
  makeItems(30);
  PickerState state;
  state.selected = 19;
  pick({key::kDown, 'q'}, state);
  EXPECT_EQ(slot(5), "item 20   ");
  EXPECT_EQ(program.attributeAt(5, 4), kHighlight);
  EXPECT_EQ(program.attributeAt(5, 13), kHighlight);  // the whole width, trailing blanks too
  EXPECT_EQ(slot(15), "item 30   ");
  EXPECT_EQ(program.attributeAt(15, 4), kNormal);
  // The second page holds items 20 to 38 in rows 5 to 23; the list ends at 30 in row 15, leaving
  // eight blank rows.
  for (int row = 16; row <= 23; ++row) {
    EXPECT_EQ(slot(row), std::string(10, ' '));
    EXPECT_EQ(program.attributeAt(row, 4), kNormal);
  }
}

TEST_F(PickerTest, ReturnsOtherKeysAsTheirCodes) {
  makeItems(5);
  for (KeyCode key : {KeyCode{'q'}, key::kEnter, key::kEsc, key::kF1, key::kHome, key::kAltS}) {
    PickResult after = pick({key}, PickerState{});
    EXPECT_EQ(after.key, key);
    EXPECT_EQ(after.selected, 1);
  }
  EXPECT_EQ(program.keys.remaining(), 0u);  // no key read beyond the one returned
}

TEST_F(PickerTest, ColumnsStartAfterWidthAndGapAndLeaveTheGapAlone) {
  makeItems(5, 19);
  // Marks the whole row beforehand, so any cell the picker writes between columns shows up.
  for (int column = 1; column <= 80; ++column) program.machine.screen.put(5, column, Cell{'#', 7});
  // Two rows by three columns with a gap of 4, filled downwards: items 1 and 2, then 3 and 4, then
  // 5. Columns start 19 + 4 = 23 apart, at 4, 27 and 50.
  pick({key::kEnter}, PickerState{}, {2, 3, 4, 5, 4});
  EXPECT_EQ(program.row(5).substr(3, 19), FixedText("item 1", 19));
  EXPECT_EQ(program.row(5).substr(26, 19), FixedText("item 3", 19));
  EXPECT_EQ(program.row(5).substr(49, 19), FixedText("item 5", 19));
  EXPECT_EQ(program.row(5).substr(22, 4), "####");  // the gaps keep their content
  EXPECT_EQ(program.row(5).substr(45, 4), "####");
  EXPECT_EQ(program.row(6).substr(49, 19), std::string(19, ' '));  // past the last item
}

TEST_F(PickerTest, EmptyListsAndSelectionsOutsideTheListReadNothingOutside) {
  makeItems(0);
  PickResult after = pick({key::kDown, key::kUp, key::kRight, key::kLeft, key::kEnter}, PickerState{});
  EXPECT_EQ(after.key, key::kEnter);
  makeItems(4);
  PickerState zero;
  zero.selected = 0;
  after = pick({key::kUp, key::kEnter}, zero);
  EXPECT_EQ(after.selected, 0);
  // pick takes the state by value, so this run starts from 0 again.
  after = pick({key::kDown, key::kEnter}, zero);
  EXPECT_EQ(after.selected, 1);
  PickerState beyond;
  beyond.selected = 9;
  after = pick({key::kUp, key::kEnter}, beyond);
  // Up from 9 lands on the last item, 4, not on 8.
  EXPECT_EQ(after.selected, 4);
}

}  // namespace
}  // namespace td::test
