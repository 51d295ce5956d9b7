#pragma once
// Spear of Destiny's three missions as patches. A store's copy keeps the
// mission in place as the game's own files (*.SOD) and the others beside
// them with the mission's ID as extension (VSWAP.SD2, MAPHEAD.SD2,
// GAMEMAPS.SD2): exactly a patch of the graphics list (its VSWAP) and of
// the levels list (its maps) under one ID. The two halves of a mission
// belong together: the game reads a mission's maps with its own VSWAP.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace td::install {

// A file a mission brings, by its name part, with what tells it apart.
struct MissionFile {
  std::string_view part;  // VSWAP, MAPHEAD, GAMEMAPS
  std::uint64_t size;
  std::string_view md5;
};

struct SpearMission {
  std::string_view id;     // SD1, SD2, SD3: the extension of its files beside the mission in place
  std::string_view title;  // as its list entries show it
  std::array<MissionFile, 3> files;
};

// The name parts of a mission's own files, its graphics first.
inline constexpr std::array<std::string_view, 3> kMissionParts = {"VSWAP", "MAPHEAD", "GAMEMAPS"};

// The three missions of the registered game, by their original files.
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
const SpearMission* MissionById(std::string_view id, std::span<const SpearMission> missions = SpearMissions());

// A file of a folder as the lookup compares it; `md5` is empty where the
// file was not read (its size is no mission file's).
struct FolderFileFacts {
  std::string part;  // upper case
  std::uint64_t size = 0;
  std::string md5;
};

// Whether a file of this name part and size could be one of a mission's,
// so that it is worth reading for its checksum.
bool MayBeMissionFile(std::string_view part, std::uint64_t size,
                      std::span<const SpearMission> missions = SpearMissions());

// The mission whose every file is among `files` with its size and checksum;
// null when none is. The releases told by their checksums are looked up
// here and nowhere else.
const SpearMission* MissionOfFiles(std::span<const FolderFileFacts> files,
                                   std::span<const SpearMission> missions = SpearMissions());

}  // namespace td::install
