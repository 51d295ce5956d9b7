#pragma once
// The families of data files the launch script swaps as one, in script
// order. A family's files are named by a pattern with the game's data id
// (or a patch id, or ORG for the game's own files while a patch is in) as
// extension; its marker is the file whose presence shows that a patch has
// the family (as MARKER.<patch id>) and that it is swapped in (as
// MARKER.ORG). The launch script and recover both walk this table.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "install/patch_kind.h"

namespace td::install {

struct SwapFamily {
  std::string_view pattern;  // DOS wildcard for the name part
  std::string_view marker;
  PatchKind supplier;  // which active patch brings this family
  // A backup (MARKER.ORG) left by an interrupted run stops a second swap.
  bool guardsSwap;
};

inline constexpr SwapFamily kSwapFamilies[] = {
    {"?A???A*", "MAPHEAD", PatchKind::kLevels, true},  // MAPHEAD, GAMEMAPS
    {"MAPTEMP", "MAPTEMP", PatchKind::kLevels, false},
    {"AUD*", "AUDIOHED", PatchKind::kGraphics, false},  // AUDIOHED, AUDIOT
    {"VGA*", "VGAHEAD", PatchKind::kGraphics, false},   // VGAHEAD, VGAGRAPH, VGADICT
    {"VSWAP", "VSWAP", PatchKind::kGraphics, true},
};

// The files of each family, its marker first: MAPHEAD and GAMEMAPS; MAPTEMP;
// AUDIOHED and AUDIOT; VGAHEAD, VGAGRAPH and VGADICT; VSWAP.
std::span<const std::string_view> MembersOf(const SwapFamily& family);

// The files a game or a patch must hold together for the script to swap
// them whole, by the name parts it holds (`has` answers for an upper-case
// name part such as "VGAHEAD"). The graphics come in groups: VSWAP; VGAHEAD,
// VGAGRAPH and VGADICT; AUDIOHED and AUDIOT. The levels are MAPHEAD with its
// maps, GAMEMAPS or MAPTEMP (Blake Stone and Planet Strike keep them in
// MAPTEMP): a header without maps, or maps without the header, would be
// paired with the game's own. A game needs every group of a kind, a patch
// only the groups it holds a file of. Answers what is missing, in upper
// case ("VGADICT", "MAPHEAD", "GAMEMAPS or MAPTEMP"); empty when whole.
std::vector<std::string> MissingForWhole(PatchKind kind, bool wholeGame,
                                         const std::function<bool(std::string_view namePart)>& has);

// The family whose pattern matches a name part (MAPHEAD, vgadict, ...), in
// any case; null for a name of no family.
const SwapFamily* FamilyOfName(std::string_view namePart);

// The extension of the game's own files while a patch stands in for them.
inline constexpr std::string_view kBackupExtension = "ORG";

}  // namespace td::install
