#pragma once
// The patch lists' fifth edit entry: a patch chosen from the list gets its
// three-character ID edited under the ID checks and, in a levels list, its
// command extension, then a summary. A new ID goes into the record only;
// the patch's data files in the game folder keep their extension, so the
// user renames them to the new ID.
#include "editor/edit_operations.h"
#include "editor/edit_step.h"
#include "editor/edit_table.h"

namespace td {

void EditPatchId(EditSession& session);

// The ending keys of its fields: Enter accepts; Esc, Q, q and F10 go back to
// the list; ? and / hand the keyboard to the list at once, drawn over the
// step screen; F1, F2, M and m answer first, then the same; any other key
// is an invalid selection and the step again.
StepEnding PatchIdStepEnding(KeyCode key);

}  // namespace td
