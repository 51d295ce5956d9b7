#pragma once
#include "install/patch_kind.h"
#include "launcher/game_visit.h"

namespace td {

using install::PatchKind;

// The graphics or levels list of the current game: Enter or Space makes the
// highlighted patch active; documents, find, paging and a shell. Part of
// the game menu's visit, whose ACTIVE. it shows and writes.
void PatchListMenu(GameVisit& visit, PatchKind kind);

}  // namespace td
