#pragma once
// Spear of Destiny's missions in the game menu: a mission's graphics (its
// VSWAP) and levels (its maps) are one, so choosing a mission in one list
// chooses it in the other, and a play with the graphics of one mission and
// the levels of another is refused before any script is written. The
// missions are the entries SD1 to SD3 of a game that keeps missions, and
// 000 (the mission in place) once its lists hold one of them.
#include <optional>
#include <string>

#include "install/patch_kind.h"
#include "program/run.h"
#include "toolkit/status_refusal.h"

namespace td {

// The ID the other list's active patch takes when `chosenId` (padded, as
// the list holds it) is chosen in the list of `kind`: the same mission when
// a mission is chosen and the other list has it (000 only in place of
// another mission), else the other list's active ID as it is.
std::string PartnerOfChoice(const InstallationTables& tables, const LaunchState& launch, install::PatchKind kind,
                            const std::string& chosenId);

// The refusal of a play with two different missions active.
std::optional<Refusal> MixedMissionsRefusal(const InstallationTables& tables, const LaunchState& launch);

}  // namespace td
