#pragma once
// Spear of Destiny's three missions as patches. A store's copy keeps the
// mission in place as the game's own files (*.SOD) and the others beside
// them with the mission's ID as extension (VSWAP.SD2, MAPHEAD.SD2,
// GAMEMAPS.SD2): exactly a patch of the graphics list (its VSWAP) and of
// the levels list (its maps) under one ID. The two halves of a mission
// belong together: the game reads a mission's maps with its own VSWAP.
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "install/releases.h"

namespace td::install {

// What the releases table does not say of a mission: how TarnDeck lists
// it. Its files' sizes and checksums are the table's, under `release`.
struct SpearMission {
  std::string_view id;       // SD1, SD2, SD3: the extension of its files beside the mission in place
  std::string_view title;    // as its list entries show it
  std::string_view release;  // its key in the releases table
};

// The name parts of a mission's own files, its graphics first.
inline constexpr std::array<std::string_view, 3> kMissionParts = {"VSWAP", "MAPHEAD", "GAMEMAPS"};

// The three missions of the registered game.
std::span<const SpearMission> SpearMissions();

// The title of the 000 entries of a game whose missions are entries, when
// the mission in place is none of the table's.
inline constexpr std::string_view kUnknownMissionTitle = "Mission in place";

// The game whose missions these are (not the demo's).
inline constexpr std::string_view kMissionGameId = "SOD";

// Whether the game keeps missions as patches: it is the one above.
bool KeepsMissions(std::string_view gameId);

// SD1, SD2 or SD3, in any case, without trailing blanks.
bool IsMissionId(std::string_view id);

// The mission with this ID (any case); null for any other.
const SpearMission* MissionById(std::string_view id);

// Whether a file in place ("VSWAP.SOD") of this size could be one of a
// mission's of the table, so that it is worth reading for its checksum.
bool MayBeMissionFile(const ReleaseTable& table, std::string_view inPlaceName, std::uint64_t size);

// The mission whose every file of the table is in place with the MD5 given
// for its in-place name; null when none is, or when the release that
// matches is none of the three above.
const SpearMission* MissionOfChecksums(const ReleaseTable& table, const std::map<std::string, std::string>& md5InPlace);

}  // namespace td::install
