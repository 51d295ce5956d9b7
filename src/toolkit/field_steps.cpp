/*
 * Leads the user through a table of steps, keeping the record as the only store of values: a
 * step's text goes into it through the step's own callback, and later screens read it back from
 * there. One run object lives for one dialog and remembers which steps were stored and what the
 * next screen has to say. For each step it draws, edits, looks up the ending key and then stores,
 * repeats or leaves. The same key rules supply the labels of the key bar, so the bar and the
 * behaviour agree.
 */
#include "toolkit/field_steps.h"

#include <algorithm>
#include <utility>

#include "platform/text/text.h"
#include "toolkit/dos_services.h"
#include "toolkit/line_editor.h"

namespace td {
namespace {

constexpr int kTextColumn = 4;

void WriteLine(Toolkit& toolkit, int row, const std::string& text) {
  toolkit.machine.console.locate(row, kTextColumn);
  toolkit.machine.console.print(text);
}

// `width` characters of the record from a 1-based column, blank-padded.
std::string RecordText(const std::string& record, int firstColumn, int width) {
  // Column 5 is offset 4; a record that ends before the column gives blanks only.
  const std::size_t first = static_cast<std::size_t>(firstColumn - 1);
  return text::FixedText(first < record.size() ? std::string_view(record).substr(first) : std::string_view(),
                         static_cast<std::size_t>(width));
}

// Keeps references to the toolkit and the dialog, so both must outlive it. The dialog's record and
// drawFrame are used without a test and must be set; the other callbacks may be empty.
class DialogRun {
 public:
  DialogRun(Toolkit& toolkit, const FieldDialog& dialog)
      : toolkit_(toolkit), dialog_(dialog), endings_(EndingLabelsOf(dialog.keys)) {}

  FieldDialogEnd run() {
    for (const FieldStep& step : dialog_.steps) {
      // Tested only when the step is reached, so the answer can depend on values stored by earlier
      // steps. A step passed by never enters `done_`, and its value is not drawn later.
      if (step.asked && !step.asked()) continue;
      if (const auto end = ask(step)) return *end;
      done_.push_back(&step);
    }
    // Runs before the summary is drawn, so what it changes in the record already shows there.
    if (dialog_.complete) dialog_.complete();
    drawScreen(dialog_.summaryPrompt, dialog_.summaryNotes);
    WaitForKey(toolkit_);
    return FieldDialogEnd::kDone;
  }

 private:
  // Nothing once the step is stored; else how the dialog ended.
  std::optional<FieldDialogEnd> ask(const FieldStep& step) {
    // What was typed before a question answered no: the field opens on it
    // again, so that it is edited, not typed anew.
    std::optional<std::string> typed;
    // A break below leaves only the switch, so the step is drawn and edited again. After a refusal
    // the field opens on the record's value, not on the refused text.
    for (;;) {
      drawScreen(step.prompt, step.notes);
      const StepField& place = step.field;
      sayWhenLongerThanShown(place);
      // The exchange empties `typed`, so the kept text serves one reopening; a later repeat
      // without a new question reads the record again.
      const std::string start =
          typed ? *std::exchange(typed, std::nullopt) : RecordText(*dialog_.record, place.firstColumn, place.readWidth);
      // What was typed before the field opened is not its business.
      toolkit_.machine.keyboard.takeStandIns();
      const FieldEdit edit =
          LineEditor(toolkit_, {place.row, kTextColumn, place.editedWidth}, start, kFieldColours, endings_);
      // Taken before the confirming question reads its key, so the list covers the edit alone.
      const std::vector<std::string> standIns = toolkit_.machine.keyboard.takeStandIns();
      const std::string& field = edit.text;
      const StepEnding ending = dialog_.keys.of(edit.exitKey);
      // Comes before the outcome is acted on, so an ending that leaves the dialog can still show
      // its answer.
      if (ending.answer != StepAnswer::kNone && dialog_.answer) dialog_.answer(ending.answer);
      switch (ending.outcome) {
        case StepOutcome::kAccept:
          if (const std::optional<Refusal> refusal = step.check ? step.check(field) : std::nullopt) {
            ShowRefusal(toolkit_, dialog_.refusalColour, *refusal);
            break;
          }
          // Asked only about a value that passed the check, and before anything is stored.
          if (!confirmed(step, field)) {
            typed = field;
            break;
          }
          if (step.store) step.store(field);
          // Held back for the next screen, since this one is about to be replaced.
          if (!standIns.empty()) standInNote_ = StandInNote(standIns);
          return std::nullopt;
        case StepOutcome::kAgain: break;
        case StepOutcome::kLeave: return FieldDialogEnd::kLeft;
        case StepOutcome::kListAsDrawn: return FieldDialogEnd::kListAsDrawn;
      }
    }
  }

  // Whether a step's question, if it asks one, was answered yes.
  bool confirmed(const FieldStep& step, const std::string& field) {
    const std::optional<Refusal> question = step.question ? step.question(field) : std::nullopt;
    return !question || AskOnStatus(toolkit_, dialog_.refusalColour, *question) == kStepConfirmKey;
  }

  // With a readWidth of 20 and a columnWidth of 30, a value of 25 characters is announced as 25
  // and 20, while one of 18 passes silently because trailing blanks do not count. It is called
  // after the screen is drawn, so that the frame does not cover the message.
  void sayWhenLongerThanShown(const StepField& place) {
    if (!dialog_.longerThanShown || place.readWidth == 0 || place.columnWidth <= place.readWidth) return;
    const std::string column = RecordText(*dialog_.record, place.firstColumn, place.columnWidth);
    const std::size_t end = column.find_last_not_of(' ');
    const int stored = end == std::string::npos ? 0 : static_cast<int>(end) + 1;
    if (stored > place.readWidth) dialog_.longerThanShown(stored, place.readWidth);
  }

  void drawScreen(const std::string& prompt, const std::vector<StepLine>& notes) {
    dialog_.drawFrame(prompt);
    if (!standInNote_.empty() && dialog_.standInsTyped) dialog_.standInsTyped(standInNote_);
    standInNote_.clear();
    for (const FieldStep* step : done_) {
      const StepField& place = step->field;
      WriteLine(toolkit_, place.row, RecordText(*dialog_.record, place.firstColumn, place.shownWidth));
    }
    for (const StepLine& note : notes) WriteLine(toolkit_, note.row, note.text);
  }

  Toolkit& toolkit_;
  const FieldDialog& dialog_;
  std::vector<const FieldStep*> done_;  // the steps stored, in order
  std::string standInNote_;             // for the next screen
  const std::vector<KeyBarLabel> endings_;
};

// What an ending does, as the key bar says it; empty for one that does
// nothing the bar could name.
std::string BarAction(const StepEnding& ending) {
  switch (ending.outcome) {
    case StepOutcome::kAccept: return "Accept";
    case StepOutcome::kLeave:
    case StepOutcome::kListAsDrawn: return "Leave";
    case StepOutcome::kAgain: break;
  }
  // Only kAgain gets here: the step repeats, and the bar names the key just when it shows the keys
  // help.
  return ending.answer == StepAnswer::kKeysHelp ? "Help" : "";
}

}  // namespace

// The first rule holding the key wins, so the order of the rules matters when a key stands in two.
StepEnding EndingOf(std::span<const StepKeyRule> rules, KeyCode key, StepEnding otherwise) {
  for (const StepKeyRule& rule : rules)
    if (std::find(rule.keys.begin(), rule.keys.end(), key) != rule.keys.end()) return rule.ending;
  return otherwise;
}

std::vector<KeyBarLabel> EndingLabelsOf(const StepKeys& keys) {
  const struct {
    KeyCode key;
    const char* name;
  } kNamed[] = {{key::kEnter, "Enter"}, {key::kEsc, "Esc"}, {key::kF1, "F1"}};
  std::vector<KeyBarLabel> labels;
  for (const auto& named : kNamed) {
    // Goes through the same lookup as a pressed key, so a key without a rule is labelled by
    // `otherwise`, which by default gives no label.
    const std::string action = BarAction(keys.of(named.key));
    if (!action.empty()) labels.push_back({named.name, action, named.key});
  }
  return labels;
}

FieldDialogEnd RunFieldDialog(Toolkit& toolkit, const FieldDialog& dialog) { return DialogRun(toolkit, dialog).run(); }

// A dash, an empty text and another dash give "Characters the PC lacks were typed as: -; 1
// character left out"; two empty texts give "2 characters the PC lacks were left out". Callers
// pass a list that is not empty, else the note would speak of 0 characters.
std::string StandInNote(const std::vector<std::string>& standIns) {
  std::string typed;
  std::size_t leftOut = 0;
  std::vector<std::string> said;
  for (const std::string& standIn : standIns) {
    if (standIn.empty()) {
      ++leftOut;
    } else if (std::find(said.begin(), said.end(), standIn) == said.end()) {
      said.push_back(standIn);
      typed += " " + standIn;
    }
  }
  const std::string lost = std::to_string(leftOut) + (leftOut == 1 ? " character" : " characters");
  if (typed.empty()) return lost + " the PC lacks " + (leftOut == 1 ? "was" : "were") + " left out";
  return "Characters the PC lacks were typed as:" + typed + (leftOut == 0 ? "" : "; " + lost + " left out");
}

}  // namespace td
