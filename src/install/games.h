#pragma once
// The games table: every game edition an installation knows, with what tells
// it apart on disk (the extension of its data files, the file its levels'
// maps are in, the programs that start it) and its names as the menus show
// them. The menus, the editor, tarn and the demo read their game facts here;
// finding which edition a folder holds asks it by data extension.
#include <span>
#include <string_view>
#include <vector>

#include "install/swap_families.h"

namespace td::install {

struct GameEdition {
  std::string_view id;      // menu id: TARNDECK.CFG, MENUFLAG.<id>, GRAPHICS.<id>, LEVELS.<id>, ACTIVE.<id>
  std::string_view dataId;  // extension of its own data files (VSWAP.<dataId>, ...)
  // The file of its levels' maps beside MAPHEAD: GAMEMAPS, or MAPTEMP where
  // the maps are kept uncompressed (the shareware v1.0 edition, Blake Stone,
  // Planet Strike). It decides whether the edition has the MAPTEMP family.
  std::string_view maps;
  std::span<const std::string_view> programs;  // the program files that start it, the usual one first
  std::string_view title;                      // its full name: "Wolfenstein 3-D (registered v1.4)"
  std::string_view label;      // the editor's list of main-menu ids: "WL6 Registered v1.4 patch swapper"
  std::string_view listLabel;  // the editor menu's entries for its lists: "Registered graphics"
  std::string_view listName;   // its lists in the file editor's headings: "Editing registered graphics menu..."
  // Whether `programs` are known to start the edition; where they are only
  // a guess, tarn add-game takes no program on its own and asks for one.
  bool programsKnown = false;
  // Its place in the editor's list of main-menu ids, which gives the
  // Wolfenstein editions oldest first.
  int idListPlace = 0;
};

inline constexpr std::string_view kWolfensteinPrograms[] = {"WOLF3D.EXE"};
inline constexpr std::string_view kSpearPrograms[] = {"SPEAR.EXE"};
inline constexpr std::string_view kBlakeStonePrograms[] = {"BS-AOG.EXE"};
// Not known yet: Planet Strike is found by its data files alone.
inline constexpr std::span<const std::string_view> kPlanetStrikePrograms = {};

// In menu order: the order of the editor menu's lists.
inline constexpr GameEdition kGames[] = {
    {"WL6", "WL6", "GAMEMAPS", kWolfensteinPrograms, "Wolfenstein 3-D (registered v1.4)", "Registered v1.4",
     "Registered", "registered", true, 2},
    {"WL1", "WL1", "GAMEMAPS", kWolfensteinPrograms, "Wolfenstein 3-D (shareware v1.4)", "Shareware v1.4", "Shareware",
     "shareware", true, 1},
    {"WL0", "WL1", "MAPTEMP", kWolfensteinPrograms, "Wolfenstein 3-D (shareware v1.0)", "Shareware v1.0",
     "Shareware v1.0", "shareware v1.0", true, 0},
    {"SOD", "SOD", "GAMEMAPS", kSpearPrograms, "Spear of Destiny", "Spear of Destiny", "Spear", "Spear", true, 3},
    {"SDM", "SDM", "GAMEMAPS", kSpearPrograms, "Spear of Destiny (demo)", "Spear demo", "Spear demo", "Spear demo",
     false, 4},
    {"BS6", "BS6", "MAPTEMP", kBlakeStonePrograms, "Blake Stone: Aliens of Gold", "Blake Stone", "Blake Stone",
     "Blake Stone", false, 5},
    {"VSI", "VSI", "MAPTEMP", kPlanetStrikePrograms, "Blake Stone: Planet Strike", "Planet Strike", "Planet Strike",
     "Planet Strike", false, 6},
};

// The edition with this menu id, exactly as the menu files spell it; null
// for any other id.
const GameEdition* GameById(std::string_view id);
// The editions whose data files carry this extension, in any case, in table
// order: WL1 gives both shareware editions, which their maps file tells apart.
std::vector<const GameEdition*> GamesWithDataId(std::string_view dataId);
// The swap families the edition's own files make up, in script order.
std::vector<const SwapFamily*> FamiliesOf(const GameEdition& game);
// The program's name without its extension, as a menu command starts it
// ("WOLF3D" for WOLF3D.EXE).
std::string_view CommandOf(std::string_view program);

}  // namespace td::install
