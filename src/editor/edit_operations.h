#pragma once
// The operations of the edit menu's entries 1 to 5, each run on the file
// editor's table in place; they write no file and return to the edit menu.
#include <functional>

#include "editor/edit_table.h"

namespace td {

struct EditOperations;

// What the edit menu's entries and operations work on, passed whole: the
// screen, the tables the save reads again, the remembered positions that
// follow moved and deleted entries, the start folder the path checks and
// the patch lists go by, and the table.
struct EditSession {
  RunScreen& screen;
  InstallationTables& tables;
  MenuPositions& positions;
  const StartFolder& start;
  EditTable& table;
  const EditOperations& operations;
};

using EditOperation = std::function<void(EditSession& session)>;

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
