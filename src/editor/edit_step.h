#pragma once
// One screen of an entry's editing, as the settings, ID and main-menu
// operations lead the user through an entry field by field: a heading, the
// entry's title on row 5, the values earlier steps left in the record, the
// notes, and one field edited in place; a summary has no field and waits for
// a key. Each accepted field goes into the record at once, so a later leave
// key keeps what was accepted before it.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "editor/edit_table.h"
#include "platform/terminal/key_codes.h"
#include "toolkit/list_menu.h"

namespace td {

// Of a path's columns the editor shows and edits the first 74; the rest of
// the field keeps what it held.
constexpr int kEditedPathWidth = 74;
// Headings name an entry by the first 37 characters of its title.
constexpr std::size_t kEntryNameLength = 37;

// A text written at column 4 of a row.
struct StepLine {
  int row = 0;
  std::string text;
};

struct EditStepScreen {
  std::string heading;
  std::string title;            // the entry's 74-character title, row 5
  std::vector<StepLine> shown;  // values of the earlier steps, as the record holds them
  std::vector<StepLine> notes;
  int fieldRow = 0;   // 0 for a summary: no field, one key
  std::string field;  // the start value; its length is the field's width
};

struct EditStepEnd {
  KeyCode key = 0;
  std::string field;  // as the line editor left it, trailing blanks included
};

// Builds the screen afresh and edits the field (or waits for a key).
EditStepEnd ShowEditStep(Run& run, const EditStepScreen& screen);

// How an entry's editing goes on after the key that ended a field.
enum class StepOutcome {
  kAccept,      // store the field, then the next step
  kAgain,       // the same step, rebuilt from the record
  kLeave,       // back to the list, redrawn
  kListAsDrawn  // the list takes the keyboard over the step screen, no redraw
};
// What is shown first, on the status rows.
enum class StepAnswer { kNone, kKeysHelp, kMoreKeysHelp, kMemory, kInvalidSelection };

struct StepEnding {
  StepOutcome outcome = StepOutcome::kAgain;
  StepAnswer answer = StepAnswer::kNone;
  bool operator==(const StepEnding&) const = default;
};

struct StepKeyRule {
  std::vector<KeyCode> keys;
  StepEnding ending;
};

// The rule of the table that holds the key, else `otherwise`.
StepEnding EndingOf(std::span<const StepKeyRule> rules, KeyCode key, StepEnding otherwise);

// The add-on settings' table: Enter accepts; ? and / start the step again;
// Esc, Q, q and F10 go back to the list; F1, F2, M and m answer and start
// the step again; any other key is an invalid selection and the step again.
StepEnding EditStepEnding(KeyCode key);

void ShowStepAnswer(Run& run, StepAnswer answer);

// One step of an entry's editing. `accept` stores an Enter's field and
// answers false when it refused it (the step starts again); a summary has
// none.
struct EditStepPlan {
  std::function<EditStepScreen()> screen;
  std::function<bool(const std::string& field)> accept;
};

using StepEndingRule = std::function<StepEnding(KeyCode)>;

// Runs the steps from the first; answers how the list goes on.
ListMenuStep RunEditSteps(Run& run, std::span<const EditStepPlan> steps, const StepEndingRule& ending);

// Exactly `width` characters of a record from the first column of a field
// (blank-padded), whatever the field's own width.
std::string ColumnsFrom(const EditTable& table, int slot, install::MenuField field, int width);
// The width of a field of the table's kind of file.
int FieldWidth(const EditTable& table, install::MenuField field);
// The title cut to `length` characters, trailing blanks removed.
std::string EntryName(const std::string& title, std::size_t length = kEntryNameLength);

}  // namespace td
