#pragma once
// "Move entries": Enter on an entry takes it, Enter on a place puts it in
// there; the list is shown again, ready for the next move. The remembered
// main-menu or add-on position follows the entry it points at.
#include <cstdint>

#include "editor/edit_operations.h"
#include "editor/edit_table.h"

namespace td {

void MoveEntries(EditSession& session);

// A remembered position after the entry at `source` was put in at `place`:
// the moved entry's goes with it, the entries between shift one place.
std::int16_t PositionAfterMove(std::int16_t position, int source, int place);

}  // namespace td
