#pragma once
// "Delete entries": every Enter removes the highlighted entry from the edit
// table at once, without asking, and the list is shown again for the next.
// The remembered main-menu or add-on position follows the deletions.
#include <cstdint>

#include "editor/edit_operations.h"
#include "editor/edit_table.h"

namespace td {

void DeleteEntries(EditSession& session);

// The remembered menu position that follows the entries of the file: the
// add-on menu's for ADDON.CFG, the main menu's for TARNDECK.CFG; none for
// the patch lists.
std::int16_t* RememberedPositionOf(MenuPositions& positions, install::MenuFileKind kind);

// A remembered position after entry `deleted` went: the entry itself sends
// it back to 1, an entry above it moves it up one, one below leaves it.
std::int16_t PositionAfterDeletion(std::int16_t position, int deleted);

}  // namespace td
