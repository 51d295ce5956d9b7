#pragma once
// The families of data files the launch script swaps as one, in script
// order. A family's files are named by a pattern with the game's data id
// (or a patch id, or ORG for the game's own files while a patch is in) as
// extension; its marker is the file whose presence shows that a patch has
// the family (as MARKER.<patch id>) and that it is swapped in (as
// MARKER.ORG). The launch script and recover both walk this table.
#include <span>
#include <string_view>

namespace td::install {

enum class PatchKind { kGraphics, kLevels };

struct SwapFamily {
  std::string_view pattern;  // DOS wildcard for the name part
  std::string_view marker;
  PatchKind supplier;        // which active patch brings this family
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

// The files a patch must bring together for the family to work: the marker
// (without it the script never swaps the family in) and the files read
// with it (a header without its data would be paired with the game's own).
// MAPHEAD and GAMEMAPS; MAPTEMP; AUDIOHED and AUDIOT; VGAHEAD, VGAGRAPH and
// VGADICT; VSWAP.
std::span<const std::string_view> MembersOf(const SwapFamily& family);

// The family whose pattern matches a name part (MAPHEAD, vgadict, ...), in
// any case; null for a name of no family.
const SwapFamily* FamilyOfName(std::string_view namePart);

// The extension of the game's own files while a patch stands in for them.
inline constexpr std::string_view kBackupExtension = "ORG";

}  // namespace td::install
