#pragma once
// "Add entries": builds one new entry in the work slot after the last
// record, a field per screen, and makes it the last record only when its
// last field is accepted; Esc on any field drops it. Nothing is written to
// disk here.
#include "editor/edit_operations.h"
#include "editor/edit_table.h"

namespace td {

// A table of 600 records, or a 20th main-menu item, is refused with a
// message on the status rows and a key.
void AddEntryDialog(EditSession& session);

}  // namespace td
