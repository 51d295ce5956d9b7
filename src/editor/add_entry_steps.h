#pragma once
// The screens the add dialog leads through for each kind of menu file: one
// field per screen, its prompt and notes, and how the typed value goes into
// the new entry's record; then the confirmation screen. Every field is one
// character wider than its longest value, since typing into a field's last
// cell ends it (and the dialog takes that as an invalid key).
#include <string>
#include <vector>

#include "editor/edit_table.h"

namespace td {

struct AddNote {
  int row;
  std::string text;
};

enum class AddStoreRule {
  kAsTyped,    // the first `kept` characters
  kUpperCase,  // the same in upper case
  kPatchId,    // the ID checks first, then as kUpperCase
  kDelay,      // the end-screen delay rule
};

struct AddStep {
  std::string prompt;  // the menu name already in place
  int row;             // of the field, at column 4
  int width;           // of the field
  std::vector<AddNote> notes;
  install::MenuField field;
  int kept;            // characters of the field stored
  AddStoreRule rule;
  int shownWidth;      // characters from the field's first column the later screens show
};

// In the order they are asked; the main menu skips the path and command for
// the IDs that take none (see TakesNoPathOrCommand).
std::vector<AddStep> AddStepsOf(EditFileKind kind, const std::string& menuName);

inline const std::string kAddConfirmPrompt = "If these changes are correct, remember to save them...";
inline const AddNote kAddConfirmNote = {16, "Press any key to continue."};

// The main menu's ID list: every ID an item can have, with the line shown
// for it while no record holds it.
struct MainMenuIdRow {
  std::string id;
  std::string line;
};
const std::vector<MainMenuIdRow>& MainMenuIdRows();

}  // namespace td
