#pragma once
// The words for a game ID that names no game: what the user typed and the
// IDs there are, so that the next try needs no manual.
#include <string>

namespace td {

// "WL6, WL1, ... and VSI": the games table's IDs, in its order.
std::string GameIdList();

// "WL3 is no game ID; the games are WL6, WL1, ... and VSI".
std::string NoGameIdComplaint(const std::string& given);

// "TARNDECK.CFG in DIR has no line for the game WL6; tarn add-game FOLDER
// adds the game in FOLDER": a game ID of the games table that the program
// folder's main menu has no line for.
std::string NoGameLineComplaint(const std::string& programFolder, const std::string& gameId);

}  // namespace td
