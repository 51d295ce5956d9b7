/*
 * Supplies what the add and edit dialogs have in common: the frame, the link between a field and
 * its record columns, the edit keys, the missing-folder question and helpers for titles and paths.
 * EditDialog ties a dialog to one record and the screen, and EntryDialog builds on it to show the
 * entry's title as well. The caller then adds the steps and runs the dialog. Record and screen are
 * held by address, so both must stay in place until the dialog ends.
 */
#include "editor/edit_step.h"

#include <algorithm>

#include "platform/dos/dos_names.h"
#include "platform/text/text.h"
#include "toolkit/layout.h"

namespace td {
namespace {

constexpr int kTextColumn = 4;
constexpr int kTitleRow = 5;
// The status row under the prompt.
constexpr int kLongerThanShownRow = 2;
// What was typed for characters the PC lacks, under it.
constexpr int kStandInsRow = 3;

// The status rows' text starts after this indent, and ends before the
// screen's last column.
const std::string kStatusIndent = "     ";
constexpr std::size_t kStatusWidth = 79;

// The lines of a refusal from row `row` on: the text in that row, or in two
// with the second row after a whole word, both after the indent; run on
// from the first row when no break gives two rows that fit.
std::vector<RefusalLine> StatusRows(int row, const std::string& text) {
  const std::string line = kStatusIndent + text;
  if (line.size() <= kStatusWidth) return {{row, 1, line}};
  // Looks for the last break that keeps the first row within 79 characters, then moves left. A
  // text of 100 characters makes a line of 105; a break at position b leaves a second row of 109 -
  // b, so b must lie between 30 and 79. Blanks inside the indent do not count as breaks.
  for (std::size_t blank = line.rfind(' ', kStatusWidth); blank != std::string::npos && blank > kStatusIndent.size();
       blank = line.rfind(' ', blank - 1)) {
    const std::string rest = kStatusIndent + line.substr(blank + 1);
    // Breaks further left only make the second row longer, so the search can end here.
    if (rest.size() > kStatusWidth) break;
    // In a run of blanks only the first one is taken, so the first row ends in a whole word.
    if (line[blank - 1] != ' ') return {{row, 1, line.substr(0, blank)}, {row + 1, 1, rest}};
  }
  return {{row, 1, line}};
}

void DrawStepFrame(RunScreen& screen, const std::string& prompt) {
  ClearInBackground(screen);
  ShowTitle(screen, prompt);
  // Everything after the frame is in the menu colour.
  DrawMenuFrame(screen);
}

}  // namespace

StepField FieldOver(const EditTable& table, install::MenuField field, int row, int shown, int read, int edited) {
  // The place in the record depends on the kind of file, so a field must be looked up with the
  // table's own kind; the three widths are the caller's choice.
  const install::FieldColumns& columns = install::ColumnsOf(table.kind(), field);
  return {row, columns.first, shown, read, edited, columns.width};
}

std::string LongerThanShownText(int stored, int shown) {
  return "This field holds " + std::to_string(stored) + " characters and shows " + std::to_string(shown) +
         ": Enter keeps the " + std::to_string(shown) + " shown.";
}

FieldDialog EditDialog(RunScreen& screen, const EditTable& table, int slot, StepKeys keys) {
  FieldDialog dialog;
  dialog.keys = std::move(keys);
  // Points at the table's own record, not a copy, so what a step stores there is what the dialog
  // sees afterwards.
  dialog.record = &table.record(slot);
  dialog.drawFrame = [&screen](const std::string& prompt) { DrawStepFrame(screen, prompt); };
  dialog.answer = [&screen](StepAnswer answer) { ShowStepAnswer(screen, answer); };
  dialog.refusalColour = screen.colours.backgroundColour;
  dialog.longerThanShown = [&screen](int stored, int shown) {
    ShowCentred(screen, kLongerThanShownRow, LongerThanShownText(stored, shown));
  };
  dialog.standInsTyped = [&screen](const std::string& note) { ShowCentred(screen, kStandInsRow, note); };
  return dialog;
}

FieldDialog EntryDialog(RunScreen& screen, const EditTable& table, int slot, const std::string& title, StepKeys keys) {
  FieldDialog dialog = EditDialog(screen, table, slot, std::move(keys));
  // Replaces the frame function set by EditDialog, so it has to draw the plain frame itself before
  // the title. The title is copied into the lambda and does not depend on the caller's string.
  dialog.drawFrame = [&screen, title](const std::string& prompt) {
    DrawStepFrame(screen, prompt);
    WriteAt(screen, kTitleRow, kTextColumn, title);
  };
  return dialog;
}

std::optional<Refusal> MissingFolderQuestion(RunScreen& screen, const StartFolder& start, const std::string& field,
                                             const std::string& starts) {
  const std::string path = RightTrimmed(field);
  // Trailing blanks do not count, and an empty path is accepted without a question.
  if (path.empty()) return std::nullopt;
  // A path without a drive is looked up on the start drive: if that is "C:", "\GAMES" is tested as
  // "C:\GAMES". The question still shows the path as typed.
  const std::string onDrive = dos_names::HasDrivePrefix(path) ? path : start.startDrive + path;
  if (screen.machine.disk.isDirectory(onDrive)) return std::nullopt;
  std::vector<RefusalLine> lines =
      StatusRows(1, path + " does not exist yet; the " + starts + " will not start until it does.");
  // Row 3 is free for this line because StatusRows fills at most rows 1 and 2.
  lines.push_back({3, 1, kStatusIndent + "Press Enter to store it all the same, any other key to edit it again"});
  return Refusal{lines, true};
}

// Only the drive letter changes, "c:\Games" to "C:\Games"; the length stays the same, so a caller
// may cut the text beforehand.
std::string StoredPath(const std::string& typed) {
  std::string path = typed;
  if (dos_names::HasDrivePrefix(path)) path[0] = text::UpperAscii(path[0]);
  return path;
}

ListMenuStep ListStepAfter(FieldDialogEnd end) {
  // The step screens clear the list away, so it is redrawn unless the dialog reports that it still
  // stands as drawn.
  return end == FieldDialogEnd::kListAsDrawn ? ListMenuStep::kStay : ListMenuStep::kRedraw;
}

const StepKeys& EditStepKeys() {
  // One table for the whole run; EditDialog takes its keys by value, so a dialog works on its own
  // copy.
  static const StepKeys keys = {{
      {{key::kEnter}, {StepOutcome::kAccept}},
      {{'?', '/'}, {StepOutcome::kAgain}},
      {{key::kEsc, 'Q', 'q', key::kF10}, {StepOutcome::kLeave}},
      {{key::kF1}, {StepOutcome::kAgain, StepAnswer::kKeysHelp}},
      {{key::kF2}, {StepOutcome::kAgain, StepAnswer::kMoreKeysHelp}},
      {{'M', 'm'}, {StepOutcome::kAgain, StepAnswer::kMemory}},
  }};
  return keys;
}

StepEnding EditStepEnding(KeyCode key) { return EditStepKeys().of(key); }

void ShowStepAnswer(RunScreen& screen, StepAnswer answer) {
  switch (answer) {
    case StepAnswer::kNone: break;
    case StepAnswer::kKeysHelp: ShowKeysHelp(screen); break;
    case StepAnswer::kMoreKeysHelp: ShowMoreKeysHelp(screen); break;
    case StepAnswer::kMemory: ShowMemory(screen); break;
    case StepAnswer::kInvalidSelection: ShowInvalidSelection(screen); break;
  }
}

// Takes `width` characters from the field's first column on, even past the field's own end.
// Columns count from 1 and string positions from 0, hence the - 1.
std::string ColumnsFrom(const EditTable& table, int slot, install::MenuField field, int width) {
  const std::size_t first = static_cast<std::size_t>(install::ColumnsOf(table.kind(), field).first - 1);
  const std::string& record = table.record(slot);
  // Taking substr from beyond the end would throw, so a record too short to reach the field counts
  // as empty text.
  return FixedText(first < record.size() ? std::string_view(record).substr(first) : std::string_view(),
                   static_cast<std::size_t>(width));
}

int FieldWidth(const EditTable& table, install::MenuField field) {
  return install::ColumnsOf(table.kind(), field).width;
}

std::string EntryName(const std::string& title, std::size_t length) {
  // Cuts first and trims afterwards, so a blank left at the cut goes too: "Castle Totenkopf" cut
  // to 7 gives "Castle".
  return RightTrimmed(std::string_view(title).substr(0, std::min(length, title.size())));
}

}  // namespace td
