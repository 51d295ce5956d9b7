#pragma once
// The engine of every dialog that leads through a record field by field: a
// dialog is a table of steps, each a prompt, its notes, the field (where its
// value lies in the record and how wide it is edited), and a check that
// refuses a value or lets it be stored. Each screen is built afresh: the
// dialog's frame, the values of the steps already accepted, the notes, and
// the field edited in place at column 4. The key that ends the field goes
// through the dialog's key rules. An accepted field is stored at once, so a
// later leave key keeps what was accepted before it. After the last field
// comes a summary of every value that waits for a key. The key bar of each
// field names the field's own keys and the endings the dialog's key rules
// give Enter, Esc and F1.
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/terminal/key_codes.h"
#include "toolkit/key_bar.h"
#include "toolkit/status_refusal.h"
#include "toolkit/toolkit.h"

namespace td {

// A text written at column 4 of a row.
struct StepLine {
  int row = 0;
  std::string text;
};

// How a dialog goes on after the key that ended a field.
enum class StepOutcome {
  kAccept,      // check the field, store it, then the next step
  kAgain,       // the same step, rebuilt from the record
  kLeave,       // the dialog ends; the screen below it is drawn again
  kListAsDrawn  // the dialog ends; the screen below takes the keyboard as drawn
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

// Which keys a dialog's fields end on and what each does.
struct StepKeys {
  std::vector<StepKeyRule> rules;
  StepEnding otherwise{StepOutcome::kAgain, StepAnswer::kInvalidSelection};
  StepEnding of(KeyCode key) const { return EndingOf(rules, key, otherwise); }
};

// What the key bar of a field says of the keys that end it: Enter, Esc and
// F1, each where a rule gives it an ending that does something (accepts,
// leaves the dialog, shows the key help).
std::vector<KeyBarLabel> EndingLabelsOf(const StepKeys& keys);

// Where a step's value lies in the record and how it is edited.
struct StepField {
  int row = 0;          // of the field and of the value on later screens, at column 4
  int firstColumn = 1;  // the value's first column in the record
  int shownWidth = 0;   // characters of the value the later screens show
  int readWidth = 0;    // characters of the record the field starts with
  int editedWidth = 0;  // cells of the field; those past readWidth start blank
  int columnWidth = 0;  // of the value's whole column in the record; 0: readWidth
};

// A refusal to show (then the step again), or nothing: the value is taken.
using StepCheck = std::function<std::optional<Refusal>(const std::string& field)>;

// The key that answers a step's question with yes: the key that accepts a
// field, pressed once more.
inline constexpr KeyCode kStepConfirmKey = key::kEnter;

struct FieldStep {
  std::string prompt;
  std::vector<StepLine> notes;
  StepField field;
  StepCheck check;  // none: every value is taken
  // Writes the field's text (trailing blanks included) into the record.
  std::function<void(const std::string& field)> store;
  // Asked when the dialog reaches the step; false passes it by. None: asked.
  std::function<bool()> asked;
  // After the check: a question whose lines are shown on the status rows;
  // the value is stored on kStepConfirmKey, any other key starts the step
  // again. None, or nothing asked: stored at once.
  StepCheck question = nullptr;
};

struct FieldDialog {
  std::vector<FieldStep> steps;
  std::string summaryPrompt;
  std::vector<StepLine> summaryNotes;
  StepKeys keys;
  // The record the values are read from (it stays in place while the dialog runs).
  const std::string* record = nullptr;
  // The screen of a step or the summary before its values: the background,
  // the prompt as the heading, the frame and the dialog's own lines.
  std::function<void(const std::string& prompt)> drawFrame;
  // A key's answer on the status rows.
  std::function<void(StepAnswer)> answer;
  int refusalColour = 0;
  // The field opens on a column that holds `stored` characters, more than
  // the `shown` ones the field starts with: said on the status rows.
  std::function<void(int stored, int shown)> longerThanShown;
  // The value stored last held typed characters the code page lacks: the
  // next screen says what was typed for them (StandInNote) on the status rows.
  std::function<void(const std::string& note)> standInsTyped;
  // Every asked step accepted, before the summary.
  std::function<void()> complete;
};

// How a dialog ended: its summary was seen, or the key rules left it.
enum class FieldDialogEnd { kDone, kLeft, kListAsDrawn };

FieldDialogEnd RunFieldDialog(Toolkit& toolkit, const FieldDialog& dialog);

// What a field says of typed characters the code page lacks, given what was
// typed for each ("" for one left out), each stand-in once: "Characters the
// PC lacks were typed as: - ...; 1 character left out".
std::string StandInNote(const std::vector<std::string>& standIns);

}  // namespace td
