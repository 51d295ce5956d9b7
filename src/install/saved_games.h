#pragma once
// A levels patch's saved games. The game writes SAVEGAM0 ... SAVEGAM9 with
// its data ID as extension, and the levels family's wildcard (?A???A*)
// carries them with the patch's maps: a save made while a levels patch is
// in comes back as SAVEGAM0.<patch ID>, and returns to the game with that
// patch only. They are the player's, so no command deletes them.
#include <string>
#include <string_view>
#include <vector>

namespace td::install {

// "SAVEGAM?.C01": the saves of a patch ID (or a data ID), as shown.
std::string SavedGamePattern(std::string_view id);

// Whether a file name is a saved game, SAVEGAM and one character, with an
// extension, in any case.
bool IsSavedGame(std::string_view fileName);

// SAVEGAM0.<ID> ... SAVEGAM9.<ID>: the ten slots the games save into.
std::vector<std::string> SavedGameSlots(std::string_view id);

// Whether a file name is a saved game carried under this ID, in any case.
bool IsSavedGameOf(std::string_view fileName, std::string_view id);

}  // namespace td::install
