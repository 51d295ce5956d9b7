/*
 * Maps families to their member files, and checks that a set of files is complete enough to be
 * swapped. MembersOf ties each marker to its list, and FamilyOfName searches those same lists
 * backwards from a name.
 */
#include "install/swap_families.h"

#include <array>
#include <string>

#include "platform/text/text.h"

namespace td::install {
namespace {

constexpr std::array<std::string_view, 2> kMaps = {"MAPHEAD", "GAMEMAPS"};
constexpr std::array<std::string_view, 1> kMapTemp = {"MAPTEMP"};
constexpr std::array<std::string_view, 2> kAudio = {"AUDIOHED", "AUDIOT"};
constexpr std::array<std::string_view, 3> kGraphics = {"VGAHEAD", "VGAGRAPH", "VGADICT"};
constexpr std::array<std::string_view, 1> kWalls = {"VSWAP"};

}  // namespace

std::span<const std::string_view> MembersOf(const SwapFamily& family) {
  if (family.marker == "MAPHEAD") return kMaps;
  if (family.marker == "MAPTEMP") return kMapTemp;
  if (family.marker == "AUDIOHED") return kAudio;
  if (family.marker == "VGAHEAD") return kGraphics;
  // VSWAP has no test of its own: a family added to the table without a branch above would get
  // this list.
  return kWalls;
}

std::vector<std::string> MissingForWhole(PatchKind kind, bool wholeGame,
                                         const std::function<bool(std::string_view)>& has) {
  std::vector<std::string> missing;
  if (kind == PatchKind::kGraphics) {
    for (const std::span<const std::string_view> group :
         {std::span<const std::string_view>(kWalls), std::span<const std::string_view>(kGraphics),
          std::span<const std::string_view>(kAudio)}) {
      // For a whole game each group counts as present from the start, so an entirely absent one is
      // reported too. A patch holding just VGAHEAD gets VGAGRAPH and VGADICT, and nothing about
      // VSWAP or audio.
      bool any = wholeGame;
      for (std::string_view name : group) any = any || has(name);
      if (!any) continue;
      for (std::string_view name : group)
        if (!has(name)) missing.emplace_back(name);
    }
    return missing;
  }
  const bool header = has("MAPHEAD");
  const bool maps = has("GAMEMAPS") || has("MAPTEMP");
  if (!wholeGame && !header && !maps) return missing;
  if (!header) missing.emplace_back("MAPHEAD");
  // One entry names both files, since either satisfies the check.
  if (!maps) missing.emplace_back("GAMEMAPS or MAPTEMP");
  return missing;
}

// Compares with the member names, not the wildcard pattern: "vgadict" finds its family, while
// "VGAX" gives null.
const SwapFamily* FamilyOfName(std::string_view namePart) {
  const std::string upper = text::UpperCased(namePart);
  for (const SwapFamily& family : kSwapFamilies)
    for (std::string_view member : MembersOf(family))
      if (member == upper) return &family;
  return nullptr;
}

}  // namespace td::install
