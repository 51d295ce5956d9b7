// The key bar: which labels fit the row, where a click lands, and the bars
// the list-menu loop and the field engine build from their key tables.
#include "toolkit/key_bar.h"

#include <gtest/gtest.h>

#include "support/headless_program.h"
#include "toolkit/field_steps.h"
#include "toolkit/line_editor.h"
#include "toolkit/list_menu.h"

namespace td::test {
namespace {

TEST(KeyBarText, LabelsThatFitInOrderAndTheColumnsOfEach) {
  const KeyBar bar({{"Enter", "Choose", key::kEnter}, {"Esc", "Back", key::kEsc}});
  EXPECT_EQ(bar.text(), " Enter Choose  Esc Back" + std::string(57, ' '));
  const struct {
    int column;
    std::optional<KeyCode> key;
  } cases[] = {{1, std::nullopt},  {2, key::kEnter}, {13, key::kEnter}, {14, std::nullopt},
               {15, std::nullopt}, {16, key::kEsc},  {23, key::kEsc},   {24, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(bar.keyAt(c.column), c.key) << "column " << c.column;

  // Six labels of 10 end on column 71; the seventh would end on 83, so it
  // and every label after it stay off the bar, even one that would fit.
  std::vector<KeyBarLabel> many(7, {"F9", "Abcdefg", key::kF9});
  many.push_back({"X", "Y", 'x'});
  const KeyBar full(many);
  EXPECT_EQ(full.labels().size(), 6u);
  EXPECT_EQ(full.text().size(), 80u);
  EXPECT_EQ(full.keyAt(71), key::kF9);
  EXPECT_EQ(full.keyAt(75), std::nullopt);
}

struct MenuHost {
  HeadlessProgram program;
  Toolkit toolkit{program.machine};
  struct : ListMenuServices {
    ListColours colours() override { return {}; }
    void showKeysHelp() override {}
    void answerStatusKey(KeyCode) override {}
    void showInvalidSelection() override {}
    void openShell() override {}
    void showFindLine(const std::string&) override {}
  } services;
  ListMenu menu() {
    return ListMenu(toolkit, services, {[] { return 0; }, [](int) { return std::string_view(); }, 10, {}});
  }
};

ListMenuStep Stay(std::int16_t&, KeyCode) { return ListMenuStep::kStay; }

// Only keys the menu takes: Enter only where bound, F and A only with find,
// R only with a remembered entry, ? only with a word of its own.
TEST(KeyBarOfAListMenu, NamesTheKeysOfItsTable) {
  const struct {
    const char* what;
    std::function<void(ListMenu&)> configure;
    std::string bar;
  } cases[] = {
      {"the shared keys alone", [](ListMenu&) {}, " Esc Back  F1 Help  S Shell"},
      {"a menu that chooses", [](ListMenu& menu) { menu.bindEntry(kChooseKeys, Stay); },
       " Enter Choose  Esc Back  F1 Help  S Shell"},
      {"a list with find and R",
       [](ListMenu& menu) {
         menu.find = true;
         menu.rememberedEntry = [] { return std::int16_t{1}; };
       },
       " Esc Back  F1 Help  F Find  A Again  S Shell  R Return"},
      {"documents on ?", [](ListMenu& menu) { menu.bindEntry(kHelpKeys, Stay, "Docs"); },
       " Esc Back  F1 Help  ? Docs  S Shell"},
      {"? bound without a word", [](ListMenu& menu) { menu.bind(kHelpKeys, Stay); }, " Esc Back  F1 Help  S Shell"},
      {"own words for Enter and Esc",
       [](ListMenu& menu) {
         menu.bind(kChooseKeys, Stay, "Play");
         menu.leaveAction = "Quit";
       },
       " Enter Play  Esc Quit  F1 Help  S Shell"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MenuHost host;
    ListMenu menu = host.menu();
    c.configure(menu);
    EXPECT_EQ(RightTrimmed(menu.keyBar().text()), c.bar);
  }
}

StepKeyRule Rule(std::vector<KeyCode> keys, StepOutcome outcome, StepAnswer answer = StepAnswer::kNone) {
  return {std::move(keys), {outcome, answer}};
}

// Enter, Esc and F1 each where the dialog's rules make them do something.
TEST(KeyBarOfAField, TheEndingsTheRulesGive) {
  const std::string own = " Ins Insert/Overwrite  Alt-C Clear  Alt-R Restore";
  const struct {
    const char* what;
    StepKeys keys;
    std::string bar;
  } cases[] = {
      {"no rules", {}, own},
      {"accept and leave",
       {{Rule({key::kEnter}, StepOutcome::kAccept), Rule({key::kEsc, 'q'}, StepOutcome::kLeave)}},
       own + "  Enter Accept  Esc Leave"},
      {"Esc back to the list as drawn", {{Rule({key::kEsc}, StepOutcome::kListAsDrawn)}}, own + "  Esc Leave"},
      {"Esc only redraws the step", {{Rule({key::kEsc}, StepOutcome::kAgain)}}, own},
      // With every ending the row is full before F1.
      {"F1 help does not fit after the others",
       {{Rule({key::kEnter}, StepOutcome::kAccept), Rule({key::kEsc}, StepOutcome::kLeave),
         Rule({key::kF1}, StepOutcome::kAgain, StepAnswer::kKeysHelp)}},
       own + "  Enter Accept  Esc Leave"},
      {"F1 help where there is room",
       {{Rule({key::kF1}, StepOutcome::kAgain, StepAnswer::kKeysHelp)}},
       own + "  F1 Help"},
      {"what every other key does counts for Enter and Esc",
       {{}, {StepOutcome::kAccept}},
       own + "  Enter Accept  Esc Accept"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RightTrimmed(FieldKeyBar(EndingLabelsOf(c.keys)).text()), c.bar);
  }
}

// The field takes clicks on its bar and on its own cells; row 25 is as it
// was once editing ends.
TEST(KeyBarOfAField, ClicksOnTheBarAndTheFieldAndRow25Afterwards) {
  HeadlessProgram program;
  Toolkit toolkit{program.machine};
  const std::string before = "  the list's own bar";
  for (int column = 1; column <= 80; ++column)
    program.machine.screen.put(25, column,
                               Cell{static_cast<std::uint8_t>(column <= 20 ? before[column - 1] : ' '), 0x1e});
  auto press = [](int row, int column) {
    return MouseEvent{MouseEvent::Kind::kPress, MouseEvent::Button::kLeft, row, column};
  };
  const int clear = static_cast<int>(FieldKeyBar(AcceptEndingLabels()).text().find("Alt-C")) + 1;
  const int accept = static_cast<int>(FieldKeyBar(AcceptEndingLabels()).text().find("Enter Accept")) + 1;
  std::string rowDuring;
  program.display.onPresent = [&](const TextScreen& screen) { rowDuring = RightTrimmed(screen.rowText(25)); };
  program.keys.pushMouse(press(25, clear + 2));  // Alt-C: the field blank, the cursor on its first cell
  program.keys.type("AB");
  program.keys.pushMouse(press(10, 25));  // the fifth cell
  program.keys.pushMouse({MouseEvent::Kind::kWheelDown, MouseEvent::Button::kNone, 10, 25});
  program.keys.pushMouse(press(11, 22));  // below the field: nothing
  program.keys.type("C");
  program.keys.pushMouse(press(25, accept));
  const FieldEdit edited = LineEditor(toolkit, {10, 21, 8}, "WOLF3D  ");
  EXPECT_EQ(edited.exitKey, key::kEnter);
  EXPECT_EQ(edited.text, "AB  C   ");
  EXPECT_EQ(rowDuring, " Ins Insert/Overwrite  Alt-C Clear  Alt-R Restore  Enter Accept");
  EXPECT_EQ(program.row(25), before + std::string(60, ' '));
  EXPECT_EQ(program.attributeAt(25, 40), 0x1e);
  EXPECT_FALSE(program.keys.mouseWanted());
}

}  // namespace
}  // namespace td::test
