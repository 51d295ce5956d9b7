#pragma once
// "Edit an entry's title": the title of the entry chosen is edited in place,
// on its own row of the list, and goes into its record whatever key ends
// the field (Esc too: what was typed stays).
#include "editor/edit_operations.h"
#include "editor/edit_table.h"

namespace td {

void EditTitles(EditSession& session);

// The list row (5 to 23) entry `entry` stands on: the list shows the page
// of 19 that holds it.
int TitleFieldRow(int entry);

}  // namespace td
