#pragma once
#include "install/patch_kind.h"
#include "program/run.h"

namespace td {

using install::PatchKind;

// The graphics or levels list of the current game: Enter or Space makes the
// highlighted patch active; documents, find, paging and a shell.
void PatchListMenu(RunScreen& screen, const InstallationTables& tables, MenuPositions& positions, LaunchState& launch,
                   PatchKind kind);

}  // namespace td
