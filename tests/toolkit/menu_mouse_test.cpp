// The mouse in the list menus, on the headless machine: scripted SGR mouse
// events (ScriptedKeyboard::pushMouse) on entries, off them, the wheel and
// the key bar, with press times from a clock the test sets.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <deque>

#include "support/headless_program.h"
#include "toolkit/list_menu.h"
#include "toolkit/picker.h"

namespace td::test {
namespace {

using std::chrono::milliseconds;

constexpr int kNormal = 0x17;
constexpr int kHighlight = 0x70;

// Answers each now() with the next of its times (the last one again when
// they run out); the menus ask it once for every press on an entry.
struct PressClock : Clock {
  std::deque<milliseconds> times{milliseconds(0)};
  TimePoint now() override {
    const milliseconds at = times.front();
    if (times.size() > 1) times.pop_front();
    return TimePoint{} + at;
  }
  int waitForInput(pollfd*, std::size_t, std::optional<TimePoint>) override { return 0; }
};

struct ListServices : ListMenuServices {
  ListColours colours() override { return {kNormal, kHighlight}; }
  void showKeysHelp() override { events.push_back("help"); }
  void answerStatusKey(KeyCode key) override { events.push_back("status " + std::to_string(key)); }
  void showInvalidSelection() override { events.push_back("invalid"); }
  void openShell() override { events.push_back("shell"); }
  void showFindLine(const std::string&) override { events.push_back("find"); }
  std::vector<std::string> events;
};

MouseEvent Press(int row, int column, MouseEvent::Button button = MouseEvent::Button::kLeft) {
  return {MouseEvent::Kind::kPress, button, row, column};
}
const MouseEvent kWheelDown{MouseEvent::Kind::kWheelDown, MouseEvent::Button::kNone, 12, 40};
const MouseEvent kWheelUp{MouseEvent::Kind::kWheelUp, MouseEvent::Button::kNone, 12, 40};
const MouseEvent kRelease{MouseEvent::Kind::kRelease, MouseEvent::Button::kNone, 7, 5};

// The wheel down to entry 20, the first of the second page, then the event.
std::vector<MouseEvent> OnSecondPage(const MouseEvent& event) {
  std::vector<MouseEvent> events(19, kWheelDown);
  events.push_back(event);
  return events;
}

// Entries "Entry 01" to "Entry 45", 10 wide from column 4, 19 rows from row
// 5: entry n of the first page is on row n + 4, columns 4 to 13.
struct MenuMouseTest : ::testing::Test {
  HeadlessProgram program;
  Toolkit toolkit{program.machine};
  ListServices services;
  PressClock clock;
  std::vector<std::string> titles;

  MenuMouseTest() {
    program.machine.clock = &clock;
    for (int entry = 1; entry <= 45; ++entry) {
      char text[16];
      std::snprintf(text, sizeof text, "Entry %02d", entry);
      titles.push_back(text);
    }
  }
  ListMenuEntries entries() {
    return {
        [] { return 45; }, [this](int entry) -> std::string_view { return titles[entry - 1]; }, 10, {19, 1, 0, 5, 4}};
  }
  std::string highlighted() const {
    for (int row = 5; row <= 23; ++row)
      if (program.attributeAt(row, 4) == kHighlight) return RightTrimmed(program.row(row).substr(3, 10));
    return "";
  }
  // The first column of a label of the key bar as the screen shows it.
  int barColumn(const std::string& label) const {
    const std::size_t at = program.row(25).find(label);
    EXPECT_NE(at, std::string::npos) << label;
    return static_cast<int>(at) + 1;
  }
};

TEST_F(MenuMouseTest, ClicksWheelAndBarInAListMenu) {
  struct Case {
    const char* what;
    std::vector<MouseEvent> events;
    std::vector<int> pressTimes;  // milliseconds, one for each press on an entry
    std::string highlight;        // when the menu is left
    std::vector<std::string> seen;
  } cases[] = {
      {"a click on an entry marks it", {Press(7, 5)}, {0}, "Entry 03", {}},
      {"on its last column", {Press(8, 13)}, {0}, "Entry 04", {}},
      {"a double click chooses", {Press(7, 5), Press(7, 9)}, {0, 399}, "Entry 03", {"choose 3"}},
      {"two clicks too far apart only mark", {Press(7, 5), Press(7, 5)}, {0, 401}, "Entry 03", {}},
      {"two quick clicks on two entries mark the second", {Press(7, 5), Press(8, 5)}, {0, 100}, "Entry 04", {}},
      {"a release between the presses", {Press(7, 5), kRelease, Press(7, 5)}, {0, 100}, "Entry 03", {"choose 3"}},
      {"the wheel between the presses", {Press(7, 5), kWheelDown, kWheelUp, Press(7, 5)}, {0, 100}, "Entry 03", {}},
      {"a press off the entries between them", {Press(7, 5), Press(2, 5), Press(7, 5)}, {0, 100}, "Entry 03", {}},
      {"one click on the highlighted entry", {Press(5, 4)}, {0}, "Entry 01", {}},
      {"a double click on the highlighted entry", {Press(5, 4), Press(5, 4)}, {0, 200}, "Entry 01", {"choose 1"}},
      {"off the entries: frame, right of the title, status rows",
       {Press(4, 5), Press(7, 14), Press(7, 3), Press(2, 5), Press(24, 5)},
       {},
       "Entry 01",
       {}},
      {"the right button", {Press(7, 5, MouseEvent::Button::kRight)}, {}, "Entry 01", {}},
      {"a release", {{MouseEvent::Kind::kRelease, MouseEvent::Button::kLeft, 7, 5}}, {}, "Entry 01", {}},
      {"the wheel: one entry a notch", {kWheelDown, kWheelDown, kWheelDown, kWheelUp}, {}, "Entry 03", {}},
      {"the wheel past the page", std::vector<MouseEvent>(20, kWheelDown), {}, "Entry 21", {}},
      {"a click then the wheel", {Press(7, 5), kWheelDown, kWheelDown}, {0}, "Entry 05", {}},
      {"a click on the second page", OnSecondPage(Press(6, 5)), {0}, "Entry 21", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services.events.clear();
    program.keys.clear();
    clock.times.clear();
    for (int time : c.pressTimes) clock.times.push_back(milliseconds(time));
    if (clock.times.empty()) clock.times.push_back(milliseconds(0));
    ListMenu menu(toolkit, services, entries());
    menu.bind(kChooseKeys, [this](std::int16_t& selection, KeyCode) {
      services.events.push_back("choose " + std::to_string(selection));
      return ListMenuStep::kStay;
    });
    for (const MouseEvent& event : c.events) program.keys.pushMouse(event);
    program.keys.push(key::kEsc);
    menu.run();
    EXPECT_EQ(highlighted(), c.highlight);
    EXPECT_EQ(services.events, c.seen);
    EXPECT_FALSE(program.keys.mouseWanted());
  }
}

// A key between two quick presses on one entry: the second only marks it.
TEST_F(MenuMouseTest, AKeyBetweenTwoPressesIsNoDoubleClick) {
  std::vector<std::string> chosen;
  ListMenu menu(toolkit, services, entries());
  menu.bind(kChooseKeys, [&chosen](std::int16_t& selection, KeyCode) {
    chosen.push_back(std::to_string(selection));
    return ListMenuStep::kStay;
  });
  clock.times = {milliseconds(0), milliseconds(100), milliseconds(200)};
  program.keys.pushMouse(Press(7, 5));
  program.keys.push(key::kDown);
  program.keys.pushMouse(Press(7, 5));
  program.keys.pushMouse(Press(7, 5));
  program.keys.push(key::kEsc);
  menu.run();
  EXPECT_EQ(chosen, std::vector<std::string>{"3"});  // the third press with the second
}

// A click on a label is the label's key; between labels it is nothing.
TEST_F(MenuMouseTest, AClickOnTheKeyBarIsTheLabelsKey) {
  ListMenu probe(toolkit, services, entries());
  probe.find = true;
  const std::string bar = probe.keyBar().text();
  // No own Enter: the bar does not offer it.
  ASSERT_EQ(RightTrimmed(bar), " Esc Back  F1 Help  F Find  A Again  S Shell");
  const struct {
    std::string label;
    int offset;  // columns into the label
    std::vector<std::string> seen;
    bool left;
  } cases[] = {
      {"F1 Help", 0, {"status " + std::to_string(key::kF1)}, false},
      {"F1 Help", 6, {"status " + std::to_string(key::kF1)}, false},
      {"S Shell", 3, {"shell"}, false},
      {"F Find", 7, {}, false},  // the blanks after the label
      {"Esc Back", 2, {"leave"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label + " +" + std::to_string(c.offset));
    services.events.clear();
    program.keys.clear();
    ListMenu menu(toolkit, services, entries());
    menu.find = true;
    menu.leave = [this] { services.events.push_back("leave"); };
    const int column = static_cast<int>(bar.find(c.label)) + 1 + c.offset;
    program.keys.pushMouse(Press(25, column));
    if (!c.left) program.keys.push('x');
    program.keys.push(key::kEsc);
    menu.run();
    std::vector<std::string> want = c.seen;
    if (!c.left) want.insert(want.end(), {"status " + std::to_string('x'), "leave"});
    EXPECT_EQ(services.events, want);
  }
}

// Several columns with gaps (the colour choice): the cells between two
// columns hold no entry; with clickChooses one click chooses.
TEST_F(MenuMouseTest, TheColumnsOfABlockAndAClickThatChooses) {
  std::vector<std::string> items;
  for (int n = 1; n <= 40; ++n) items.push_back(FixedText("Color " + std::to_string(n), 9));
  const PickerLayout layout{19, 3, 2, 5, 4};  // columns at 4, 15 and 26
  const KeyBar bar({{"Esc", "Back", key::kEsc}});
  const struct {
    MouseEvent event;
    KeyCode key;
    int selected;
  } cases[] = {
      {Press(5, 15), key::kEnter, 20},  // second column, first row
      {Press(6, 34), key::kEnter, 40},  // third column, last cell of its item
      {Press(7, 26), 'x', 1},           // item 41 does not exist
      {Press(5, 13), 'x', 1},           // the gap
      {Press(25, 2), key::kEsc, 1},     // the bar
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.event.row) + "," + std::to_string(c.event.column));
    program.keys.clear();
    program.keys.pushMouse(c.event);
    program.keys.push('x');
    const PickerList list{[&items](int item) -> std::string_view { return items[item - 1]; }, 9, 40};
    const PickResult state = PickList(toolkit, list, PickerState{}, {kNormal, kHighlight}, layout, {true, true, &bar});
    EXPECT_EQ(state.key, c.key);
    EXPECT_EQ(state.selected, c.selected);
  }
}

// A picker that is not asked to take the mouse never meets an event.
TEST_F(MenuMouseTest, APickerWithoutTheMouseDropsItsEvents) {
  std::vector<std::string> items = {"one", "two"};
  program.keys.pushMouse(Press(6, 4));
  program.keys.push(key::kEnter);
  const PickResult state = PickList(toolkit, items, PickerState{}, {kNormal, kHighlight}, {19, 1, 0, 5, 4});
  EXPECT_EQ(state.key, key::kEnter);
  EXPECT_EQ(state.selected, 1);
}

}  // namespace
}  // namespace td::test
