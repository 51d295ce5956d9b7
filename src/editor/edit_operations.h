#pragma once
// The operations of the edit menu's entries 1 to 5, each run on the file
// editor's table in place; they write no file and return to the edit menu.
#include <functional>

#include "editor/edit_table.h"

namespace td {

// The parts of the run an operation may use: the screen, the remembered
// positions that follow moved and deleted entries, and the start folder the
// path checks and the patch lists go by.
using EditOperation =
    std::function<void(RunScreen& screen, MenuPositions& positions, const StartFolder& start, EditTable& table)>;

struct EditOperations {
  EditOperation addEntries;
  EditOperation moveEntries;
  EditOperation editTitles;
  EditOperation deleteEntries;
  // Entry 5, by the kind of file.
  EditOperation mainMenuSettings;
  EditOperation addonSettings;
  EditOperation patchId;
};

// The operations this build has.
EditOperations BuiltEditOperations();

}  // namespace td
