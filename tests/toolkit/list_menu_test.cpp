// The list-menu loop on a tiny menu of numbered entries, driven by scripted
// keys on the headless machine. The shared keys are pinned here once; the
// menus' scenario tests pin what each menu adds.
#include "toolkit/list_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "support/headless_program.h"
#include "support/keys.h"

namespace td::test {
namespace {

constexpr int kNormal = 0x17;
constexpr int kHighlight = 0x70;

// Records what the loop hands to the program above it, in order, next to
// the menu's own hooks ("redraw 3" is a redraw with entry 3 highlighted).
struct RecordingServices : ListMenuServices {
  explicit RecordingServices(Machine& machine) : machine(machine) {}
  ListColours colours() override { return {kNormal, kHighlight}; }
  void showKeysHelp() override { events.push_back("help"); }
  void answerStatusKey(KeyCode key) override { events.push_back("status " + std::to_string(key)); }
  void showInvalidSelection() override { events.push_back("invalid"); }
  void openShell() override { events.push_back("shell"); }
  void showFindLine(const std::string& text) override {
    events.push_back("find line: " + text);
    machine.console.locate(2, 3);
    machine.console.print(text);
  }
  Machine& machine;
  std::vector<std::string> events;
};

std::string Title(int entry) {
  char text[16];
  std::snprintf(text, sizeof text, "Entry %02d", entry);
  return text;
}

struct ListMenuTest : ::testing::Test {
  HeadlessProgram program;
  Toolkit toolkit{program.machine};
  RecordingServices services{program.machine};
  int count = 45;
  std::vector<std::string> titles;
  std::int16_t kept = -1;  // the menu's kept position

  ListMenuTest() {
    for (int entry = 1; entry <= 45; ++entry) titles.push_back(Title(entry));
  }
  ListMenuEntries entries() {
    return {[this] { return count; },
            [this](int entry) -> std::string_view { return titles[entry - 1]; },
            10,
            {19, 1, 0, 5, 4}};
  }
  // A menu with every hook recording, a long list or a short menu.
  ListMenu menu(bool longList) {
    ListMenu menu(toolkit, services, entries());
    menu.pageMarks = longList;
    menu.find = longList;
    menu.redraw = [this](std::int16_t& selection) { services.events.push_back("redraw " + std::to_string(selection)); };
    menu.leave = [this] { services.events.push_back("leave"); };
    menu.keptPosition = &kept;
    return menu;
  }
  // Runs the menu over the keys and a final Esc (left unread when the keys
  // already leave).
  void run(ListMenu& menu, std::vector<KeyCode> keys, std::int16_t selection = 1) {
    keys.push_back(key::kEsc);
    program.keys.push(keys);
    menu.run(selection);
  }
  // The title in the highlight colour, empty when none is.
  std::string highlighted() const {
    for (int row = 5; row <= 23; ++row)
      if (program.attributeAt(row, 4) == kHighlight) return RightTrimmed(program.row(row).substr(3, 10));
    return "";
  }
  std::string firstShown() const { return RightTrimmed(program.row(5).substr(3, 10)); }
};

using Events = std::vector<std::string>;

TEST_F(ListMenuTest, SharedKeys) {
  const std::string kF1 = "status " + std::to_string(key::kF1);
  const std::string kLetterR = "status " + std::to_string('r');
  const std::string kLetterF = "status " + std::to_string('f');
  struct Case {
    bool longList;
    bool remembers;  // R goes back to entry 7
    std::int16_t from;
    std::vector<KeyCode> keys;
    int selection;    // highlighted when the menu is left
    std::string top;  // the first entry shown then
    Events events;    // before the final leave
  } cases[] = {
      // Short menus: the page keys move the highlight, the screen stays.
      {false, false, 1, {key::kPgDn}, 20, "Entry 20", {"redraw 1"}},
      {false, false, 1, {key::kPgDn, key::kPgDn, key::kPgDn}, 45, "Entry 39", {"redraw 1"}},
      {false, false, 30, {key::kPgUp}, 11, "Entry 01", {"redraw 30"}},
      {false, false, 5, {key::kEnd, key::kHome}, 1, "Entry 01", {"redraw 5"}},
      // Long lists: they redraw, and PgUp or PgDn puts the highlight on its page's top.
      {true, false, 1, {key::kPgDn}, 20, "Entry 20", {"redraw 1", "redraw 20"}},
      {true, false, 5, {key::kPgDn}, 20, "Entry 20", {"redraw 5", "redraw 24"}},
      {true, false, 30, {key::kPgUp}, 1, "Entry 01", {"redraw 30", "redraw 11"}},
      {true, false, 40, {key::kPgDn}, 45, "Entry 39", {"redraw 40", "redraw 45"}},  // the last entry stays
      {true, false, 30, {key::kEnd, key::kHome}, 1, "Entry 01", {"redraw 30", "redraw 45", "redraw 1"}},
      {true, false, 5, {key::kEnd, key::kDown, key::kUp}, 44, "Entry 39", {"redraw 5", "redraw 45"}},
      // R: back to the remembered entry; in a short menu the screen stays.
      {false, true, 3, {key::kDown, 'r'}, 7, "Entry 01", {"redraw 3"}},
      {true, true, 30, {'R'}, 7, "Entry 01", {"redraw 30", "redraw 7"}},
      {false, false, 3, {'r'}, 3, "Entry 01", {"redraw 3", kLetterR}},
      // Help, the shell, the status keys.
      {false, false, 2, {'?', '/'}, 2, "Entry 01", {"redraw 2", "help", "help"}},
      {true, false, 2, {'s', key::kDown, 'S'}, 3, "Entry 01", {"redraw 2", "shell", "redraw 2", "shell", "redraw 3"}},
      {false, false, 2, {key::kF1, 'x'}, 2, "Entry 01", {"redraw 2", kF1, "status " + std::to_string('x')}},
      // Find and find again, in the lists only.
      {true,
       false,
       1,
       Answered('f', "ry 3"),
       30,
       "Entry 20",
       {"redraw 1", "find line:  What would you like to find ? : ", "redraw 30"}},
      {true,
       false,
       1,
       Then(Answered(key::kAltS, "ry 4"), {'a', key::kF3, 'A'}),
       43,
       "Entry 39",
       {"redraw 1", "find line:  What would you like to find ? : ", "redraw 40", "redraw 41", "redraw 42",
        "redraw 43"}},
      {true,
       false,
       44,
       Then(Answered('F', "ry 4"), {'a', 'a'}),
       45,
       "Entry 39",
       {"redraw 44", "find line:  What would you like to find ? : ", "redraw 45",
        "find line: There are no more occurrences of RY 4", "redraw 45"}},
      {true, false, 1, {'a'}, 1, "Entry 01", {"redraw 1", "redraw 1"}},  // nothing to repeat yet
      {false, false, 1, {'f'}, 1, "Entry 01", {"redraw 1", kLetterF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys) + (c.longList ? " in a long list" : " in a short menu"));
    services.events.clear();
    program.keys.clear();
    ListMenu tiny = menu(c.longList);
    if (c.remembers) tiny.rememberedEntry = [] { return std::int16_t{7}; };
    run(tiny, c.keys, c.from);
    Events want = c.events;
    want.push_back("leave");
    EXPECT_EQ(services.events, want);
    EXPECT_EQ(kept, c.selection);
    EXPECT_EQ(highlighted(), Title(c.selection));
    EXPECT_EQ(firstShown(), c.top);
  }
}

TEST_F(ListMenuTest, EveryLeaveKeyRunsTheLeaveActionAndReturns) {
  for (KeyCode leave : {key::kEsc, KeyCode{'q'}, KeyCode{'Q'}, key::kF10}) {
    SCOPED_TRACE(leave);
    services.events.clear();
    program.keys.clear();
    ListMenu tiny = menu(false);
    program.keys.push({key::kDown, leave, 'x'});
    tiny.run(4);
    EXPECT_EQ(services.events, (Events{"redraw 4", "leave"}));
    EXPECT_EQ(kept, 5);
    EXPECT_EQ(program.keys.remaining(), 1u);
  }
}

TEST_F(ListMenuTest, TheMenusOwnActionsReplaceSharedOnes) {
  ListMenu tiny = menu(true);
  tiny.bind(kHelpKeys, [this](std::int16_t& selection, KeyCode key) {
    services.events.push_back("documents of " + std::to_string(selection) + " for " + std::to_string(key));
    return ListMenuStep::kRedraw;
  });
  tiny.bind(std::array<KeyCode, 1>{'x'}, [this](std::int16_t& selection, KeyCode) {
    services.events.push_back("x with kept " + std::to_string(kept));
    selection = 9;
    return ListMenuStep::kStay;
  });
  run(tiny, {key::kDown, '/', 'x', key::kDown, 'm'}, 2);
  EXPECT_EQ(services.events, (Events{"redraw 2", "documents of 3 for 47", "redraw 3", "x with kept 3",
                                     "status " + std::to_string('m'), "leave"}));
  EXPECT_EQ(kept, 10);  // the next pick starts where the action put the highlight
}

TEST_F(ListMenuTest, EntryActionsAreRefusedWithoutAnEntry) {
  struct Case {
    int count;
    std::int16_t from;
    Events events;
  } cases[] = {
      {0, 1, {"redraw 1", "invalid", "invalid", "leave"}},
      {3, 0, {"redraw 0", "invalid", "invalid", "leave"}},  // a stored position before the first entry
      {3, 7, {"redraw 7", "invalid", "invalid", "leave"}},  // or past the last
      {3, 2, {"redraw 2", "chose 2 with 13", "chose 2 with 32", "leave"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " entries, from " + std::to_string(c.from));
    services.events.clear();
    program.keys.clear();
    count = c.count;
    ListMenu tiny = menu(true);
    tiny.bindEntry(kChooseKeys, [this](std::int16_t& selection, KeyCode key) {
      services.events.push_back("chose " + std::to_string(selection) + " with " + std::to_string(key));
      return ListMenuStep::kStay;
    });
    run(tiny, {key::kEnter, key::kSpace}, c.from);
    EXPECT_EQ(services.events, c.events);
  }
}

TEST_F(ListMenuTest, AnActionThatLeavesSkipsTheLeaveAction) {
  ListMenu tiny = menu(false);
  tiny.bindEntry(kChooseKeys, [](std::int16_t&, KeyCode key) {
    return key == key::kEnter ? ListMenuStep::kLeave : ListMenuStep::kRedraw;
  });
  run(tiny, {key::kSpace, key::kDown, key::kEnter}, 1);
  EXPECT_EQ(services.events, (Events{"redraw 1", "redraw 1"}));
  EXPECT_EQ(program.keys.remaining(), 1u);  // the Esc after it
}

TEST_F(ListMenuTest, TheRedrawMayMoveTheHighlightAndTheCountIsAskedAtEveryPick) {
  ListMenu tiny = menu(true);
  int redraws = 0;
  tiny.redraw = [&](std::int16_t& selection) {
    if (++redraws == 2) {
      count = 10;
      selection = 3;
    }
  };
  run(tiny, {key::kEnd, key::kEnd}, 1);
  EXPECT_EQ(redraws, 3);
  EXPECT_EQ(kept, 10);
  EXPECT_EQ(highlighted(), "Entry 10");
  EXPECT_EQ(RightTrimmed(program.row(15).substr(3, 10)), "");  // past the shorter list
}

TEST_F(ListMenuTest, EntriesUseTheServicesColoursAndTheMenusLayout) {
  ListMenuEntries threeColumns = entries();
  threeColumns.layout = {5, 3, 2, 6, 10};
  count = 12;
  ListMenu tiny(toolkit, services, threeColumns);
  program.keys.push({key::kRight, key::kEsc});
  tiny.run(2);
  EXPECT_EQ(RightTrimmed(program.row(6).substr(9, 10)), "Entry 01");
  EXPECT_EQ(RightTrimmed(program.row(7).substr(21, 10)), "Entry 07");  // second column, 12 cells on
  EXPECT_EQ(program.attributeAt(7, 22), kHighlight);
  EXPECT_EQ(program.attributeAt(7, 10), kNormal);
  EXPECT_EQ(program.row(8).substr(33, 10), std::string(10, ' '));  // third column: past the last entry
}

}  // namespace
}  // namespace td::test
