#include "editor/edit_operations.h"

#include "editor/delete_entries.h"
#include "editor/edit_titles.h"
#include "editor/move_entries.h"

namespace td {

EditOperations BuiltEditOperations() {
  EditOperations operations;
  operations.deleteEntries = DeleteEntries;
  operations.moveEntries = MoveEntries;
  operations.editTitles = EditTitles;
  return operations;
}

}  // namespace td
