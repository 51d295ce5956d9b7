#pragma once
// Spear of Destiny's missions as the stores lay them out. Steam's copy
// holds all of them in one folder: the mission in place as *.SOD, each
// other one as its VSWAP, MAPHEAD and GAMEMAPS with the mission's ID as
// extension (*.SD1, *.SD2, *.SD3), which TarnDeck lists as patches of that
// ID. GOG's older copy holds each mission whole in a folder of its own, M1,
// M2 and M3 (any case): the game is M1, and the other two are imported into
// it as SD2 and SD3.
#include <optional>
#include <string>
#include <vector>

#include "install/releases.h"
#include "install/spear_missions.h"

namespace td::setup {

// The missions whose three files all lie in the folder with their ID as
// extension, in any case, in mission order.
std::vector<const install::SpearMission*> MissionsBeside(const std::string& hostFolder);

// The mission the folder's files with `extension` (SOD: the mission in
// place) are, told by their sizes and checksums in `table` (tarn's:
// releases::Known().table); null when none. Only a file whose size is a
// mission file's is read.
const install::SpearMission* MissionIn(const std::string& hostFolder, const std::string& extension,
                                       const install::ReleaseTable& table);

// A mission folder of GOG's older layout.
struct GogMission {
  std::string folder;                              // host path
  const install::SpearMission* mission = nullptr;  // SD2 or SD3, for M2 or M3
};

// For a folder M2 or M3 beside an M1, each holding Spear's data files: the
// mission it is; nothing for any other folder.
std::optional<GogMission> GogMissionOf(const std::string& hostFolder);

// For a folder M1 beside M2 or M3 as above: whether it is the game of
// GOG's older layout, whose missions are imported into it.
bool IsGogFirstMission(const std::string& hostFolder);

// The title of a game's 000 entries: the mission in place for a folder
// that keeps missions beside it (or is GOG's M1), "Mission in place" when
// its files are no known mission's; empty for any other folder.
std::string MissionInPlaceTitle(const std::string& hostFolder, const std::string& gameId);

}  // namespace td::setup
