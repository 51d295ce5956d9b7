#include "editor/edit_step.h"

#include <algorithm>

#include "program/layout.h"
#include "toolkit/dos_services.h"
#include "toolkit/line_editor.h"

namespace td {
namespace {

constexpr int kTextColumn = 4;
constexpr int kTitleRow = 5;

const std::vector<StepKeyRule>& EditStepRules() {
  static const std::vector<StepKeyRule> rules = {
      {{key::kEnter}, {StepOutcome::kAccept}},
      {{'?', '/'}, {StepOutcome::kAgain}},
      {{key::kEsc, 'Q', 'q', key::kF10}, {StepOutcome::kLeave}},
      {{key::kF1}, {StepOutcome::kAgain, StepAnswer::kKeysHelp}},
      {{key::kF2}, {StepOutcome::kAgain, StepAnswer::kMoreKeysHelp}},
      {{'M', 'm'}, {StepOutcome::kAgain, StepAnswer::kMemory}},
  };
  return rules;
}

void WriteLines(Run& run, const std::vector<StepLine>& lines) {
  for (const StepLine& line : lines) WriteAt(run, line.row, kTextColumn, line.text);
}

}  // namespace

EditStepEnd ShowEditStep(Run& run, const EditStepScreen& screen) {
  ClearInBackground(run);
  ShowTitle(run, screen.heading);
  DrawMenuFrame(run);
  WriteAt(run, kTitleRow, kTextColumn, screen.title);
  WriteLines(run, screen.shown);
  WriteLines(run, screen.notes);
  EditStepEnd end;
  if (screen.fieldRow == 0) {
    end.key = WaitForKey(run.toolkit);
    return end;
  }
  end.field = screen.field;
  LineEditor(run.toolkit, end.field, end.key, kFieldExitAttribute, kFieldEditAttribute, screen.fieldRow,
             kTextColumn, kTextColumn);
  return end;
}

StepEnding EndingOf(std::span<const StepKeyRule> rules, KeyCode key, StepEnding otherwise) {
  for (const StepKeyRule& rule : rules)
    if (std::find(rule.keys.begin(), rule.keys.end(), key) != rule.keys.end()) return rule.ending;
  return otherwise;
}

StepEnding EditStepEnding(KeyCode key) {
  return EndingOf(EditStepRules(), key, {StepOutcome::kAgain, StepAnswer::kInvalidSelection});
}

void ShowStepAnswer(Run& run, StepAnswer answer) {
  switch (answer) {
    case StepAnswer::kNone: break;
    case StepAnswer::kKeysHelp: ShowKeysHelp(run); break;
    case StepAnswer::kMoreKeysHelp: ShowMoreKeysHelp(run); break;
    case StepAnswer::kMemory: ShowMemory(run); break;
    case StepAnswer::kInvalidSelection: ShowInvalidSelection(run); break;
  }
}

ListMenuStep RunEditSteps(Run& run, std::span<const EditStepPlan> steps, const StepEndingRule& ending) {
  std::size_t step = 0;
  while (step < steps.size()) {
    const EditStepPlan& plan = steps[step];
    const EditStepEnd end = ShowEditStep(run, plan.screen());
    // A summary: any key goes back to the list.
    if (!plan.accept) return ListMenuStep::kRedraw;
    const StepEnding what = ending(end.key);
    ShowStepAnswer(run, what.answer);
    switch (what.outcome) {
      case StepOutcome::kAccept:
        if (plan.accept(end.field)) ++step;
        break;
      case StepOutcome::kAgain: break;
      case StepOutcome::kLeave: return ListMenuStep::kRedraw;
      case StepOutcome::kListAsDrawn: return ListMenuStep::kStay;
    }
  }
  return ListMenuStep::kRedraw;
}

std::string ColumnsFrom(const EditTable& table, int slot, install::MenuField field, int width) {
  const std::size_t first = static_cast<std::size_t>(install::ColumnsOf(table.columns(), field).first - 1);
  const std::string& record = table.record(slot);
  return FixedText(first < record.size() ? std::string_view(record).substr(first) : std::string_view(),
                   static_cast<std::size_t>(width));
}

int FieldWidth(const EditTable& table, install::MenuField field) {
  return install::ColumnsOf(table.columns(), field).width;
}

std::string EntryName(const std::string& title, std::size_t length) {
  return RightTrimmed(std::string_view(title).substr(0, std::min(length, title.size())));
}

}  // namespace td
