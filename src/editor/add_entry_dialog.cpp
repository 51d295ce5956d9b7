#include "editor/add_entry_dialog.h"

#include "editor/add_entry_steps.h"
#include "editor/end_screen_delay.h"
#include "editor/entry_id_checks.h"
#include "platform/text/text.h"
#include "program/layout.h"
#include "toolkit/array_search.h"
#include "toolkit/dos_services.h"
#include "toolkit/line_editor.h"

namespace td {
namespace {

using install::MenuField;

constexpr int kValueColumn = 4;
// The free main-menu IDs fill column 4 from row 5 to 14, then column 40.
constexpr int kIdListTop = 5;
constexpr int kIdListRows = 10;
constexpr int kIdListSecondColumn = 40;

// A refusal the dialog makes of its own: on the status rows, then a key.
void ShowRefusal(Run& run, const std::string& first, const std::string& second) {
  run.machine.speaker.beep();
  ClearStatus(run);
  WriteAt(run, 1, 1, first);
  WriteAt(run, 2, 1, second);
  WaitForKey(run.toolkit);
}

class AddEntry {
 public:
  AddEntry(Run& run, EditTable& table)
      : run_(run), table_(table), steps_(AddStepsOf(table.kind(), table.menuName())) {}

  void run();

 private:
  // What became of one field.
  enum class Outcome { kAccepted, kAgain, kLeave };

  bool isMainMenu() const { return table_.kind() == EditFileKind::kMainMenu; }
  bool isLastStep(std::size_t index) const;
  Outcome edit(std::size_t index);
  bool store(const AddStep& step, const std::string& fieldText);
  bool mainMenuIsFull(const std::string& id);
  void drawScreen(const std::string& prompt, const std::vector<AddNote>& notes);
  void drawIdList();

  Run& run_;
  EditTable& table_;
  std::vector<AddStep> steps_;
  int slot_ = 0;
  std::vector<std::string> patchIds_;
  // The steps whose values are stored, in order; each later screen shows them.
  std::vector<std::size_t> done_;
};

void AddEntry::run() {
  if (table_.count() >= kEditSlots) {
    // The work slot would lie past the table.
    ShowRefusal(run_, "     " + table_.fileName() + " holds " + std::to_string(kEditSlots) +
                          " entries, as many as the editor can take.",
                "     No entry can be added.  Press any key to continue");
    return;
  }
  slot_ = table_.count() + 1;
  table_.record(slot_) = install::BlankMenuLine();
  const EditFileKind kind = table_.kind();
  if (kind == EditFileKind::kGraphicsList || kind == EditFileKind::kLevelsList) patchIds_ = PatchIdTable(table_);
  for (std::size_t index = 0;;) {
    const Outcome outcome = edit(index);
    if (outcome == Outcome::kLeave) return;
    if (outcome == Outcome::kAgain) continue;
    done_.push_back(index);
    if (isLastStep(index)) break;
    ++index;
  }
  // Only now is the new entry part of the file.
  table_.setCount(slot_);
  drawScreen(kAddConfirmPrompt, {kAddConfirmNote});
  WaitForKey(run_.toolkit);
}

bool AddEntry::isLastStep(std::size_t index) const {
  if (index + 1 == steps_.size()) return true;
  return isMainMenu() && steps_[index].field == MenuField::kTitle &&
         TakesNoPathOrCommand(table_.field(slot_, MenuField::kId));
}

AddEntry::Outcome AddEntry::edit(std::size_t index) {
  const AddStep& step = steps_[index];
  drawScreen(step.prompt, step.notes);
  std::string text(static_cast<std::size_t>(step.width), ' ');
  KeyCode exitKey = 0;
  LineEditor(run_.toolkit, text, exitKey, kFieldExitAttribute, kFieldEditAttribute, step.row, kValueColumn,
             kValueColumn);
  if (exitKey == key::kEsc) return Outcome::kLeave;
  if (exitKey != key::kEnter) {
    ShowInvalidSelection(run_);
    return Outcome::kAgain;
  }
  return store(step, text) ? Outcome::kAccepted : Outcome::kAgain;
}

// False when the value was refused (the refusal has been shown).
bool AddEntry::store(const AddStep& step, const std::string& fieldText) {
  std::string value = fieldText.substr(0, static_cast<std::size_t>(step.kept));
  switch (step.rule) {
    case AddStoreRule::kAsTyped: break;
    case AddStoreRule::kPatchId: {
      const std::string candidate = install::PatchIdCandidate(fieldText);
      const install::PatchIdVerdict verdict = install::CheckPatchId(candidate, patchIds_);
      if (verdict != install::PatchIdVerdict::kAccepted) {
        ShowPatchIdRefusal(run_, verdict, candidate);
        return false;
      }
      [[fallthrough]];
    }
    case AddStoreRule::kUpperCase: value = text::UpperCased(value); break;
    case AddStoreRule::kDelay:
      value = EndScreenDelay(fieldText);
      // A delay the launcher would not hold (a negative one) is asked again.
      if (!IsStorableDelay(value)) {
        ShowDelayRefusal(run_, RightTrimmed(fieldText));
        return false;
      }
      break;
  }
  if (isMainMenu() && step.field == MenuField::kId && mainMenuIsFull(value)) return false;
  table_.setField(slot_, step.field, value);
  return true;
}

// The main menu shows at most 19 items; a line that would be a 20th is
// refused, while settings and comment lines can still be added.
bool AddEntry::mainMenuIsFull(const std::string& id) {
  if (!MakesMainMenuItem(id) || MainMenuItemCount(table_) < kMainMenuRows) return false;
  ShowRefusal(run_, "     The main menu holds " + std::to_string(kMainMenuRows) + " items, as many as it can show.",
              "     Only a REM, TXT or BAT line can be added.  Press any key to continue");
  return true;
}

void AddEntry::drawScreen(const std::string& prompt, const std::vector<AddNote>& notes) {
  ClearInBackground(run_);
  ShowTitle(run_, prompt);
  // Everything after the frame is in the menu colour.
  DrawMenuFrame(run_);
  if (isMainMenu()) drawIdList();
  for (const AddNote& note : notes) WriteAt(run_, note.row, kValueColumn, note.text);
  const std::string& record = table_.record(slot_);
  for (std::size_t index : done_) {
    const AddStep& step = steps_[index];
    const int first = install::ColumnsOf(table_.columns(), step.field).first;
    WriteAt(run_, step.row, kValueColumn,
            record.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(step.shownWidth)));
  }
}

// The IDs no record holds anywhere, the new entry's included.
void AddEntry::drawIdList() {
  std::vector<std::string> records;
  for (int slot = 1; slot <= slot_; ++slot) records.push_back(table_.record(slot));
  int shown = 0;
  for (const MainMenuIdRow& row : MainMenuIdRows()) {
    int count = slot_ - 1;
    if (FindInRecords(records, 0, kEditRecordWidth, count, row.id) >= 0) continue;
    const int column = shown < kIdListRows ? kValueColumn : kIdListSecondColumn;
    WriteAt(run_, kIdListTop + shown % kIdListRows, column, row.line);
    ++shown;
  }
}

}  // namespace

void AddEntryDialog(Run& run, EditTable& table) { AddEntry(run, table).run(); }

}  // namespace td
