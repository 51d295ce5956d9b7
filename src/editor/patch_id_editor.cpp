#include "editor/patch_id_editor.h"

#include <string>
#include <vector>

#include "editor/entry_id_checks.h"
#include "editor/entry_list_screen.h"
#include "platform/text/text.h"
#include "program/layout.h"

namespace td {
namespace {

using install::MenuField;

constexpr int kIdWidth = 3;
// The ID field holds the blank column behind the ID as well, so a fourth
// character typed ends the field.
constexpr int kIdFieldWidth = kIdWidth + 1;

const std::vector<StepKeyRule>& PatchIdRules() {
  static const std::vector<StepKeyRule> rules = {
      {{key::kEnter}, {StepOutcome::kAccept}},
      {{key::kEsc, 'Q', 'q', key::kF10}, {StepOutcome::kLeave}},
      {{'?', '/'}, {StepOutcome::kListAsDrawn}},
      {{key::kF1}, {StepOutcome::kListAsDrawn, StepAnswer::kKeysHelp}},
      {{key::kF2}, {StepOutcome::kListAsDrawn, StepAnswer::kMoreKeysHelp}},
      {{'M', 'm'}, {StepOutcome::kListAsDrawn, StepAnswer::kMemory}},
  };
  return rules;
}

const std::vector<StepLine> kIdNotes = {
    {16, "If you try to enter a 4th character, you will be prompted to try again."},
    {18, FixedText("To keep the current ID, hit the enter key.", 71)},
};
const std::vector<StepLine> kExtensionNotes = {
    {16, "If you try to enter a 33rd character, you will be prompted to try again."},
    {18, FixedText("To keep the current command extension, hit the enter key.", 71)},
};
const std::vector<StepLine> kSummaryNotes = {{16, "Press any key to continue."}};

// The ID step, the extension step of a levels list and the summary for
// record `slot`; `ids` are the file's IDs as the list last drew them.
class PatchIdSteps {
 public:
  PatchIdSteps(Run& run, EditTable& table, int slot, const std::vector<std::string>& ids)
      : run_(run), table_(table), slot_(slot), ids_(ids), levels_(table.kind() == EditFileKind::kLevelsList) {}

  std::vector<EditStepPlan> plans() {
    std::vector<EditStepPlan> plans = {
        {[this] { return idStep(); }, [this](const std::string& field) { return acceptId(field); }}};
    if (levels_) {
      plans.push_back({[this] { return extensionStep(); }, [this](const std::string& field) {
                         table_.setField(slot_, MenuField::kExtension, field.substr(0, extensionWidth()));
                         return true;
                       }});
    }
    plans.push_back({[this] { return summary(); }, nullptr});
    return plans;
  }

 private:
  std::string name() const { return EntryName(table_.title(slot_)); }
  int extensionWidth() const { return FieldWidth(table_, MenuField::kExtension); }
  std::string id(int width) const { return ColumnsFrom(table_, slot_, MenuField::kId, width); }
  std::string extension() const { return ColumnsFrom(table_, slot_, MenuField::kExtension, extensionWidth()); }

  EditStepScreen idStep() const {
    return {"Edit the 3-character ID for " + name() + "...", table_.title(slot_), {}, kIdNotes, 7,
            id(kIdFieldWidth)};
  }
  EditStepScreen extensionStep() const {
    return {"Edit the optional command extension for " + name() + "...",
            table_.title(slot_),
            {{7, id(kIdWidth)}},
            kExtensionNotes,
            9,
            extension() + " "};
  }
  EditStepScreen summary() const {
    std::vector<StepLine> shown = {{7, id(kIdWidth)}};
    if (levels_) shown.push_back({9, extension()});
    return {"If these changes are correct, remember to save them...", table_.title(slot_), shown, kSummaryNotes, 0,
            {}};
  }

  // The entry's own ID, in any case, is kept without the checks; the ID's
  // blanks behind it do not count, so Enter on an unchanged field of a
  // short ID keeps it too.
  bool acceptId(const std::string& field) {
    const std::string candidate = install::PatchIdCandidate(field);
    if (candidate == RightTrimmed(ids_.at(static_cast<std::size_t>(slot_ - 1)))) return true;
    const install::PatchIdVerdict verdict = install::CheckPatchId(candidate, ids_);
    if (verdict != install::PatchIdVerdict::kAccepted) {
      ShowPatchIdRefusal(run_, verdict, candidate);
      return false;
    }
    table_.setField(slot_, MenuField::kId, text::UpperCased(FixedText(field, kIdWidth)));
    return true;
  }

  Run& run_;
  EditTable& table_;
  int slot_;
  const std::vector<std::string>& ids_;
  bool levels_;
};

}  // namespace

StepEnding PatchIdStepEnding(KeyCode key) {
  return EndingOf(PatchIdRules(), key, {StepOutcome::kAgain, StepAnswer::kInvalidSelection});
}

void EditPatchId(Run& run, EditTable& table) {
  EntryListScreen list(run, table, "Choose an entry to edit...");
  std::vector<std::string> ids;
  list.prepare = [&table, &ids](bool) {
    ids = PatchIdTable(table);
    for (int slot = 1; slot <= table.count(); ++slot)
      table.title(slot) = ColumnsFrom(table, slot, MenuField::kTitle, kEditTitleWidth);
    return table.count();
  };
  // R always brings back the first entry: returnPosition stays 1.
  list.choose = [&run, &table, &list, &ids](std::int16_t& selection) {
    if (selection < 1 || selection > list.count()) {
      ShowInvalidSelection(run);
      return ListMenuStep::kStay;
    }
    PatchIdSteps steps(run, table, selection, ids);
    const std::vector<EditStepPlan> plans = steps.plans();
    return RunEditSteps(run, plans, PatchIdStepEnding);
  };
  list.run();
}

}  // namespace td
