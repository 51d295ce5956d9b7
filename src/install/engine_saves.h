#pragma once
// Where an engine that is given its files keeps a game's saves and
// settings: a folder per game and levels, under TarnDeck's data folder,
// which no TarnDeck command ever removes. The game folder and the stage
// never hold them.
#include <string>
#include <string_view>

namespace td::install {

// "saves/<game ID>/<levels ID>", or the game's data ID in place of a levels
// ID that is blank or the game's own levels (000): the same folder as a
// play of the game's own maps. IDs trimmed, upper case.
std::string SavesSubfolder(std::string_view gameId, std::string_view levelsId, std::string_view dataId);


}  // namespace td::install
