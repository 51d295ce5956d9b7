#include "editor/edit_operations.h"

#include "editor/add_entry_dialog.h"

namespace td {

EditOperations BuiltEditOperations() {
  EditOperations operations;
  operations.addEntries = AddEntryDialog;
  return operations;
}

}  // namespace td
