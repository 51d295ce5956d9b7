#include "editor/patch_id_editor.h"

#include <string>
#include <vector>

#include "editor/editor_texts.h"
#include "editor/entry_id_checks.h"
#include "editor/entry_list_screen.h"
#include "platform/text/text.h"
#include "toolkit/layout.h"

namespace td {
namespace {

using install::MenuField;

constexpr int kIdWidth = 3;
// The ID field holds the blank column behind the ID as well, so a fourth
// character typed ends the field.
constexpr int kIdFieldWidth = kIdWidth + 1;

const StepKeys& PatchIdKeys() {
  static const StepKeys keys = {{
      {{key::kEnter}, {StepOutcome::kAccept}},
      {{key::kEsc, 'Q', 'q', key::kF10}, {StepOutcome::kLeave}},
      {{'?', '/'}, {StepOutcome::kListAsDrawn}},
      {{key::kF1}, {StepOutcome::kListAsDrawn, StepAnswer::kKeysHelp}},
      {{key::kF2}, {StepOutcome::kListAsDrawn, StepAnswer::kMoreKeysHelp}},
      {{'M', 'm'}, {StepOutcome::kListAsDrawn, StepAnswer::kMemory}},
  }};
  return keys;
}

const std::vector<StepLine> kIdNotes = {
    {16, kFourthIdCharacterText},
    {18, FixedText("To keep the current ID, hit the enter key.", 71)},
};
const std::vector<StepLine> kExtensionNotes = {
    {16, kExtensionTooLongText},
    {18, FixedText("To keep the current command extension, hit the enter key.", 71)},
};

// The ID step and the extension step of a levels list for record `slot`,
// listed as `title`; `ids` are the file's IDs as the list last drew them.
class PatchIdSteps {
 public:
  PatchIdSteps(EditTable& table, int slot, const std::vector<std::string>& ids)
      : table_(table), slot_(slot), ids_(ids) {}

  std::vector<FieldStep> steps(const std::string& title) {
    const std::string name = EntryName(title);
    std::vector<FieldStep> steps = {{"Edit the 3-character ID for " + name + "...", kIdNotes,
                                     FieldOver(table_, MenuField::kId, 7, kIdWidth, kIdFieldWidth, kIdFieldWidth),
                                     [this](const std::string& field) { return refusal(field); },
                                     [this](const std::string& field) { store(field); }, nullptr}};
    if (table_.kind() == install::MenuFileKind::kLevels) {
      const int width = FieldWidth(table_, MenuField::kExtension);
      steps.push_back({"Edit the optional command extension for " + name + "...", kExtensionNotes,
                       FieldOver(table_, MenuField::kExtension, 9, width, width, width + 1), nullptr,
                       [this, width](const std::string& field) {
                         table_.setField(slot_, MenuField::kExtension, field.substr(0, width));
                       },
                       nullptr});
    }
    return steps;
  }

 private:
  // The entry's own ID, in any case, is kept without the checks; the ID's
  // blanks behind it do not count, so Enter on an unchanged field of a
  // short ID keeps it too.
  bool isOwnId(const std::string& candidate) const {
    return candidate == RightTrimmed(ids_.at(static_cast<std::size_t>(slot_ - 1)));
  }
  std::optional<Refusal> refusal(const std::string& field) const {
    const std::string candidate = install::PatchIdCandidate(field);
    if (isOwnId(candidate)) return std::nullopt;
    const install::PatchIdVerdict verdict = install::CheckPatchId(candidate, ids_);
    if (verdict == install::PatchIdVerdict::kAccepted) return std::nullopt;
    return PatchIdRefusal(verdict, candidate);
  }
  void store(const std::string& field) {
    if (isOwnId(install::PatchIdCandidate(field))) return;
    table_.setField(slot_, MenuField::kId, text::UpperCased(FixedText(field, kIdWidth)));
  }

  EditTable& table_;
  int slot_;
  const std::vector<std::string>& ids_;
};

}  // namespace

StepEnding PatchIdStepEnding(KeyCode key) { return PatchIdKeys().of(key); }

void EditPatchId(EditSession& session) {
  RunScreen& screen = session.screen;
  EditTable& table = session.table;
  EntryTitles titles;
  EntryListScreen list(screen, titles, "Choose an entry to edit...");
  std::vector<std::string> ids;
  list.prepare = [&table, &ids, &titles](bool) {
    ids = PatchIdTable(table);
    for (int slot = 1; slot <= table.count(); ++slot)
      titles.title(slot) = ColumnsFrom(table, slot, MenuField::kTitle, kEditTitleWidth);
    return table.count();
  };
  // R always brings back the first entry: returnPosition stays 1.
  list.choose = [&screen, &table, &list, &ids, &titles](std::int16_t& selection) {
    if (selection < 1 || selection > list.count()) {
      ShowInvalidSelection(screen);
      return ListMenuStep::kStay;
    }
    const std::string& title = titles.title(selection);
    PatchIdSteps steps(table, selection, ids);
    FieldDialog dialog = EntryDialog(screen, table, selection, title, PatchIdKeys());
    dialog.steps = steps.steps(title);
    dialog.summaryPrompt = kConfirmChangesText;
    dialog.summaryNotes = kSummaryNotes;
    return ListStepAfter(RunFieldDialog(screen.toolkit, dialog));
  };
  list.run();
}

}  // namespace td
