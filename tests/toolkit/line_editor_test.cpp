// The line editor on the headless machine with scripted keys. Each screen
// the user saw when a key was asked for is kept, so the cursor and the
// field's cells can be checked at every step, not only at the end.
#include "toolkit/line_editor.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/headless_program.h"
#include "support/keys.h"
#include "toolkit/screen_primitives.h"

namespace td::test {
namespace {

constexpr int kRow = 10;
constexpr int kLeft = 20;
constexpr KeyCode kUntouched = 12345;  // an exit key no key can give

struct ShownScreens : Display {
  void present(const TextScreen& screen) override { shown.push_back(screen); }
  void suspend() override {}
  void resume() override {}
  std::vector<TextScreen> shown;
};

struct LineEditorTest : ::testing::Test {
  HeadlessProgram program;
  ShownScreens display;
  Machine machine{display, program.keys, program.speaker, program.memory, program.disk, program.interpreter};
  Toolkit toolkit{machine};

  struct Result {
    std::string text;
    KeyCode exit = kUntouched;
  };

  // Edits `text` at row 10, column 20; the last key must end editing.
  Result edit(std::string text, const std::vector<KeyCode>& keys, int cursorColumn = kLeft,
              int editAttribute = kFieldEditAttribute, int exitAttribute = kFieldExitAttribute) {
    program.keys.clear();
    program.keys.push(keys);
    display.shown.clear();
    Result result;
    const FieldPlace place{kRow, kLeft, static_cast<int>(text.size()), cursorColumn - kLeft};
    const FieldEdit edited = LineEditor(toolkit, place, text, {exitAttribute, editAttribute});
    EXPECT_EQ(program.keys.remaining(), 0u) << "editing ended before its last key";
    if (edited.ended) result.exit = edited.exitKey;
    result.text = edited.text;
    return result;
  }
  // The field's cell (from 0) the cursor was on when the last key was asked for.
  int lastCursorCell() const {
    const TextScreen::Cursor& cursor = display.shown.back().cursor;
    EXPECT_EQ(cursor.row, kRow);
    return cursor.column - kLeft;
  }
  void putRow(const std::string& text, std::uint8_t attribute) {
    for (int column = 1; column <= TextScreen::kColumns; ++column)
      machine.screen.put(kRow, column, Cell{static_cast<std::uint8_t>(text[(column - 1) % text.size()]), attribute});
  }
};

TEST_F(LineEditorTest, KeyTable) {
  const int kLast = kLeft + 3;
  const struct Case {
    const char* name;
    std::string text;
    std::vector<KeyCode> keys;
    bool insertOnEntry;
    int cursorColumn;
    std::string wantText;
    KeyCode wantExit;
    int wantCursor;  // cell of the cursor when the ending key was asked for
  } cases[] = {
      {"typing overwrites", "    ", Then(Typed("ABC"), {key::kEnter}), false, kLeft, "ABC ", 13, 3},
      {"typing into the last cell ends", "    ", Typed("ABCD"), false, kLeft, "ABCD", 68, 3},
      {"Enter on an untouched field", "WOLF", {key::kEnter}, false, kLeft, "WOLF", 13, 0},
      {"insert pushes the last cell out", "ABC ", Then(Typed("X"), {key::kEnter}), true, kLeft, "XABC", 13, 1},
      {"insert again loses the C", "ABC ", Then(Typed("XY"), {key::kEnter}), true, kLeft, "XYAB", 13, 2},
      {"insert into the last cell ends", "ABCD", Typed("X"), true, kLast, "ABCX", 'X', 3},
      {"Ins toggles to insert", "ABC ", {key::kIns, 'X', key::kEnter}, false, kLeft, "XABC", 13, 1},
      {"Ins toggles back to overwrite", "ABC ", {key::kIns, 'X', key::kEnter}, true, kLeft, "XBC ", 13, 1},
      {"bytes 128 and 255 are typed", "    ", {128, 255, key::kEsc}, false, kLeft, "\x80\xff  ", 27, 2},
      {"Del on the last cell", "ABCD", {key::kDel, key::kEnter}, false, kLast, "ABC ", 13, 3},
      {"Del pulls the rest left", "ABCD", {key::kDel, key::kEnter}, false, kLeft + 1, "ACD ", 13, 1},
      {"Backspace on the first cell", "ABCD", {key::kBackspace}, false, kLeft, "ABCD", 8, 0},
      {"Backspace deletes the left one", "ABCD", {key::kBackspace, key::kEnter}, false, kLeft + 2, "ACD ", 13, 1},
      {"Alt-C clears", "WOLF", {key::kAltC, key::kEnter}, false, kLeft + 2, "    ", 13, 0},
      {"Alt-C then Alt-R",
       "WOLF",
       {key::kAltC, key::kRight, key::kRight, key::kAltR, key::kEnter},
       false,
       kLeft,
       "WOLF",
       13,
       2},
      {"Alt-R undoes typing", "WOLF", Then(Typed("XY"), {key::kAltR, key::kEnter}), false, kLeft, "WOLF", 13, 2},
      {"End after the text", "AB  ", {key::kEnd, key::kEnter}, false, kLeft, "AB  ", 13, 2},
      {"End inside gaps", " B  ", {key::kEnd, key::kEnter}, false, kLast, " B  ", 13, 2},
      {"End on a full field", "ABCD", {key::kEnd, key::kEnter}, false, kLeft, "ABCD", 13, 3},
      {"End on a blank field", "    ", {key::kEnd, key::kEnter}, false, kLast, "    ", 13, 0},
      {"Home", "ABCD", {key::kHome, key::kEnter}, false, kLast, "ABCD", 13, 0},
      {"Left moves", "ABCD", {key::kLeft, key::kEnter}, false, kLast, "ABCD", 13, 2},
      {"Left on the first cell ends", "ABCD", Then(Typed("X"), {key::kLeft, key::kLeft}), false, kLeft, "XBCD", -75, 0},
      {"Right moves", "ABCD", {key::kRight, key::kEnter}, false, kLeft, "ABCD", 13, 1},
      {"Right on the last cell ends", "ABCD", {key::kRight}, false, kLast, "ABCD", -77, 3},
      {"Esc", "ABCD", Then(Typed("X"), {key::kEsc}), false, kLeft, "XBCD", 27, 1},
      {"Tab", "ABCD", {key::kTab}, false, kLeft, "ABCD", 9, 0},
      {"Ctrl-A", "ABCD", {1}, false, kLeft, "ABCD", 1, 0},
      {"cursor left of the field", "ABCD", {key::kEnter}, false, 5, "ABCD", 13, 0},
      {"cursor right of the field", "ABCD", {key::kEnter}, false, 70, "ABCD", 13, 3},
      {"cursor inside the field", "ABCD", {key::kEnter}, false, kLeft + 2, "ABCD", 13, 2},
  };
  for (const Case& c : cases) {
    machine.screen.cursor = TextScreen::Cursor{};
    machine.screen.cursor.insertShape = c.insertOnEntry;
    Result result = edit(c.text, c.keys, c.cursorColumn);
    EXPECT_EQ(result.text, c.wantText) << c.name;
    EXPECT_EQ(result.exit, c.wantExit) << c.name;
    EXPECT_EQ(lastCursorCell(), c.wantCursor) << c.name;
  }
}

// Every other extended key ends editing with minus its scan code and keeps
// what was typed.
TEST_F(LineEditorTest, ExtendedKeysEndWithTheirScanCode) {
  const KeyCode keys[] = {key::kUp,  key::kDown, key::kPgUp,     key::kPgDn, key::kF1,
                          key::kF10, key::kF12,  key::kShiftTab, key::kAltS, key::AltLetter('X')};
  const int numbers[] = {-72, -80, -73, -81, -59, -68, -134, -15, -31, -45};
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    Result result = edit("     ", Then(Typed("AB"), {keys[i]}));
    EXPECT_EQ(result.exit, numbers[i]) << numbers[i];
    EXPECT_EQ(result.text, "AB   ") << numbers[i];
  }
}

TEST_F(LineEditorTest, AnEmptyTextReturnsWithoutReadingAKey) {
  putRow("x", 0x1e);
  program.keys.push(key::kEnter);
  const FieldEdit edited = LineEditor(toolkit, {kRow, kLeft, 0}, "");
  EXPECT_EQ(program.keys.keysRead, 0);
  EXPECT_FALSE(edited.ended);
  EXPECT_EQ(edited.text, "");
  EXPECT_TRUE(display.shown.empty());
  EXPECT_EQ(machine.screen.at(kRow, kLeft), (Cell{'x', 0x1e}));
  EXPECT_FALSE(machine.screen.cursor.visible);
}

// The text handed in is fitted to the field: blank-padded when shorter, cut
// when longer, and Alt-R brings back the fitted text; the cells after the
// field keep what stood there.
TEST_F(LineEditorTest, TheTextIsFittedToTheWidthOfItsPlace) {
  const struct Case {
    std::string text;
    int width;
    std::vector<KeyCode> keys;
    std::string want;
  } cases[] = {
      {"AB", 5, {key::kEnter}, "AB   "},
      {"WOLF3D", 4, {key::kEnter}, "WOLF"},
      {"WOLF3D", 4, {key::kAltC, key::kAltR, key::kEnter}, "WOLF"},
      {"AB", 4, Then(Typed("XYZ"), {key::kAltR, key::kEnter}), "AB  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
    putRow("#", 0x1e);
    program.keys.clear();
    program.keys.push(c.keys);
    const FieldEdit edited = LineEditor(toolkit, {kRow, kLeft, c.width}, c.text);
    EXPECT_EQ(program.keys.remaining(), 0u);
    EXPECT_TRUE(edited.ended);
    EXPECT_EQ(edited.exitKey, key::kEnter);
    EXPECT_EQ(edited.text, c.want);
    EXPECT_EQ(machine.screen.rowText(kRow, kLeft - 1, kLeft + c.width), "#" + c.want + "#");
  }
}

// The field is drawn in the edit attribute over whatever stood there, and
// ends in the exit attribute; the cells beside it are never touched.
TEST_F(LineEditorTest, FieldIsDrawnInTheEditAttributeAndLeftInTheExitAttribute) {
  putRow("-", 0x1e);
  Result result = edit("WOLF3D", Then(Typed("ab"), {key::kAltC, 'z', key::kDown}), kLeft, 0x4f, 0x07);
  EXPECT_EQ(result.text, "z     ");
  const TextScreen& first = display.shown.front();
  EXPECT_EQ(first.rowText(kRow, kLeft - 1, kLeft + 6), "-WOLF3D-");
  for (int column = kLeft; column < kLeft + 6; ++column) EXPECT_EQ(first.at(kRow, column).attribute, 0x4f);
  // Cleared cells are blanks in the edit attribute too.
  const TextScreen& cleared = display.shown[3];
  EXPECT_EQ(cleared.rowText(kRow, kLeft, kLeft + 5), "      ");
  for (int column = kLeft; column < kLeft + 6; ++column) EXPECT_EQ(cleared.at(kRow, column).attribute, 0x4f);
  for (int column = kLeft; column < kLeft + 6; ++column)
    EXPECT_EQ(machine.screen.at(kRow, column).attribute, 0x07) << column;
  EXPECT_EQ(machine.screen.rowText(kRow, kLeft, kLeft + 5), "z     ");
  EXPECT_EQ(machine.screen.at(kRow, kLeft - 1), (Cell{'-', 0x1e}));
  EXPECT_EQ(machine.screen.at(kRow, kLeft + 6), (Cell{'-', 0x1e}));
}

// With attribute 255 the cells keep theirs, which shows what moves: Del and
// insert move whole cells, a typed character keeps the cell's attribute.
TEST_F(LineEditorTest, CellsMoveWithTheirAttributes) {
  for (int cell = 0; cell < 4; ++cell)
    machine.screen.put(kRow, kLeft + cell, Cell{' ', static_cast<std::uint8_t>(0x11 * (cell + 1))});
  auto attributes = [this] {
    std::vector<int> values;
    for (int cell = 0; cell < 4; ++cell) values.push_back(machine.screen.at(kRow, kLeft + cell).attribute);
    return values;
  };
  edit("ABCD", {key::kDel, key::kEnter}, kLeft + 1, kKeepAttribute, kKeepAttribute);
  EXPECT_EQ(machine.screen.rowText(kRow, kLeft, kLeft + 3), "ACD ");
  EXPECT_EQ(attributes(), (std::vector<int>{0x11, 0x33, 0x44, 0x44}));
  edit("ABCD", {key::kIns, 'X', key::kEnter}, kLeft, kKeepAttribute, kKeepAttribute);
  EXPECT_EQ(machine.screen.rowText(kRow, kLeft, kLeft + 3), "XABC");
  EXPECT_EQ(attributes(), (std::vector<int>{0x11, 0x11, 0x33, 0x44}));
}

// The cursor shows while editing, insert shape for insert mode; the mode
// starts from the shape found on entry and the entry shape comes back.
TEST_F(LineEditorTest, CursorShapeShowsTheModeAndIsRestored) {
  const struct {
    bool visibleOnEntry, insertOnEntry;
  } entries[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (const auto& entry : entries) {
    machine.screen.cursor = TextScreen::Cursor{3, 7, entry.visibleOnEntry, entry.insertOnEntry};
    Result result = edit("ABCD", {'X', key::kIns, 'Y', key::kEnter});
    ASSERT_EQ(display.shown.size(), 4u);
    const bool insert = entry.insertOnEntry;
    const bool modes[] = {insert, insert, !insert, !insert};
    for (std::size_t step = 0; step < 4; ++step) {
      EXPECT_TRUE(display.shown[step].cursor.visible) << step;
      EXPECT_EQ(display.shown[step].cursor.insertShape, modes[step]) << insert << " step " << step;
    }
    // The shape tells the mode the first character was typed in.
    EXPECT_EQ(display.shown[1].rowText(kRow, kLeft, kLeft + 3), insert ? "XABC" : "XBCD");
    EXPECT_EQ(result.text, "XYBC");
    EXPECT_EQ(machine.screen.cursor.visible, entry.visibleOnEntry);
    EXPECT_EQ(machine.screen.cursor.insertShape, entry.insertOnEntry);
  }
}

TEST_F(LineEditorTest, CursorFollowsTheEditedCellOnItsRow) {
  edit("        ", Then(Typed("AB"), {key::kLeft, key::kEnd, key::kHome, key::kEnter}), kLeft + 1);
  const int cells[] = {1, 2, 3, 2, 3, 0};
  ASSERT_EQ(display.shown.size(), std::size(cells));
  for (std::size_t step = 0; step < std::size(cells); ++step) {
    EXPECT_EQ(display.shown[step].cursor.row, kRow);
    EXPECT_EQ(display.shown[step].cursor.column, kLeft + cells[step]) << step;
  }
}

}  // namespace
}  // namespace td::test
