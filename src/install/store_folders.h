#pragma once
// Where the stores put the games of the games table: Steam's roots and the
// files listing its further libraries, the folders below a library that
// hold an edition's data files, and GOG's games folder with the layouts of
// its packages. A store finder (tarn scan with no folder) reads its places
// here; what a folder holds is still told by its data files.
#include <string_view>

namespace td::install {

// Steam's roots below HOME; ~/.steam/steam is usually a link to the first.
inline constexpr std::string_view kSteamRoots[] = {
    ".local/share/Steam",
    ".steam/steam",
    ".var/app/com.valvesoftware.Steam/.local/share/Steam",
};

// Below a root or a library, in any case (older installs spell it SteamApps).
inline constexpr std::string_view kSteamAppsFolder = "steamapps";
inline constexpr std::string_view kSteamGamesFolder = "common";
// The libraries of a root: a "path" pair per library in the list file of
// its steamapps folder; older installs keep BaseInstallFolder_1, _2, ... in
// config/config.vdf.
inline constexpr std::string_view kSteamLibraryList = "libraryfolders.vdf";
inline constexpr std::string_view kSteamLibraryPathKey = "path";
inline constexpr std::string_view kSteamOldConfig = "config/config.vdf";
inline constexpr std::string_view kSteamOldLibraryKey = "BaseInstallFolder_";

struct StoreGameFolder {
  std::string_view folder;  // below <library>/steamapps/common/
  std::string_view gameId;  // the edition it holds (games.h)
};

// Spear of Destiny of the Wolfenstein 3D package sits in base/m1 beside
// the Wolfenstein data of base/.
inline constexpr StoreGameFolder kSteamGameFolders[] = {
    {"Wolfenstein 3D/base", "WL6"},
    {"Wolfenstein 3D/base/m1", "SOD"},
    {"Spear of Destiny/base", "SOD"},
    {"The Apogee Throwback Pack/Blake Stone", "BS6"},
    {"The Apogee Throwback Pack/Planet Strike", "VSI"},
    {"Blake Stone Aliens of Gold/Blake Stone - Aliens of Gold", "BS6"},
    {"Blake Stone Planet Strike/Blake Stone - Planet Strike", "VSI"},
};

// GOG's Linux installers put each game in its own folder below this one
// (below HOME), named for its title.
inline constexpr std::string_view kGogGamesFolder = "GOG Games";
// Where a package keeps its data, below its title's folder, found in any
// case: Blake Stone in data/, Wolfenstein 3D at the top with Spear of
// Destiny in m1/ (the older Spear package: M1/, its first mission).
inline constexpr std::string_view kGogDataFolders[] = {"data", "", "m1"};

}  // namespace td::install
