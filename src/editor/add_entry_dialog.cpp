#include "editor/add_entry_dialog.h"

#include "editor/add_entry_steps.h"
#include "editor/edit_step.h"
#include "editor/editor_texts.h"
#include "editor/entry_id_checks.h"
#include "toolkit/array_search.h"
#include "toolkit/layout.h"
#include "toolkit/status_refusal.h"

namespace td {
namespace {

constexpr int kValueColumn = 4;
// The free main-menu IDs fill column 4 from row 5 to 14, then column 40.
constexpr int kIdListTop = 5;
constexpr int kIdListRows = 10;
constexpr int kIdListSecondColumn = 40;

// The IDs no record up to the work slot holds, the new entry's included.
void DrawIdList(RunScreen& screen, const EditTable& table, int slot) {
  std::vector<std::string> records;
  for (int record = 1; record <= slot; ++record) records.push_back(table.record(record));
  int shown = 0;
  for (const MainMenuIdRow& row : MainMenuIdRows()) {
    int count = slot - 1;
    if (FindInRecords(records, 0, kEditRecordWidth, count, row.id) >= 0) continue;
    const int column = shown < kIdListRows ? kValueColumn : kIdListSecondColumn;
    WriteAt(screen, kIdListTop + shown % kIdListRows, column, row.line);
    ++shown;
  }
}

// Enter takes a field; Esc drops the entry; any other key is an invalid
// selection and the field again, empty.
StepKeys AddKeys() { return {{{{key::kEnter}, {StepOutcome::kAccept}}, {{key::kEsc}, {StepOutcome::kLeave}}}}; }

}  // namespace

void AddEntryDialog(EditSession& session) {
  RunScreen& screen = session.screen;
  const StartFolder& start = session.start;
  EditTable& table = session.table;
  if (table.count() >= kEditSlots) {
    // The work slot would lie past the table.
    ShowRefusal(screen.toolkit, screen.colours.backgroundColour,
                {{{1, 1,
                   "     " + table.fileName() + " holds " + std::to_string(kEditSlots) +
                       " entries, as many as the editor can take."},
                  {2, 1, "     No entry can be added.  Press any key to continue"}},
                 true});
    return;
  }
  const int slot = table.count() + 1;
  table.record(slot) = install::BlankMenuLine();
  const install::MenuFileKind kind = table.kind();
  std::vector<std::string> patchIds;
  if (kind == install::MenuFileKind::kGraphics || kind == install::MenuFileKind::kLevels)
    patchIds = PatchIdTable(table);
  FieldDialog dialog = EditDialog(screen, table, slot, AddKeys());
  dialog.steps = AddStepsOf(screen, start, table, slot, patchIds);
  if (kind == install::MenuFileKind::kMainMenu) {
    dialog.drawFrame = [&screen, &table, slot, frame = dialog.drawFrame](const std::string& prompt) {
      frame(prompt);
      DrawIdList(screen, table, slot);
    };
  }
  dialog.summaryPrompt = kConfirmChangesText;
  dialog.summaryNotes = kSummaryNotes;
  // Only now is the new entry part of the file.
  dialog.complete = [&table, slot] { table.setCount(slot); };
  RunFieldDialog(screen.toolkit, dialog);
}

}  // namespace td
