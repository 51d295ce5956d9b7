#pragma once
// Which game edition a folder holds, told by its data files: the games
// table's data extension on the members of the swap families (VSWAP.WL6,
// maphead.sod, ...), in any case. The shareware v1.0 edition (WL0) carries
// WL1 as well and is told apart only when asked for by its id. A set is
// whole by the rule tarn check applies to a game's own files: every
// graphics group, and MAPHEAD with its maps.
#include <string>
#include <vector>

#include "install/games.h"

namespace td::setup {

struct DetectedEdition {
  const install::GameEdition* game = nullptr;
  std::vector<std::string> missing;  // what a whole set lacks: "VGADICT.WL6", "GAMEMAPS.WL6 or MAPTEMP.WL6"
  std::string program;               // the edition's program as spelt in the folder; "" when none is known or there
};

// The editions with at least one data file in the host folder, in table
// order (WL0 never: its files read as WL1's).
std::vector<DetectedEdition> DetectEditions(const std::string& hostFolder);

// One edition asked for by id; `game` stays null when the folder holds none
// of its data files.
DetectedEdition DetectEdition(const std::string& hostFolder, const install::GameEdition& game);

// "VSWAP.WL6, VGAHEAD.WL6, ..." : the data files a whole set of the edition has.
std::string DataFileNames(const install::GameEdition& game);

}  // namespace td::setup
