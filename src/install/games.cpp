/*
 * Answers lookups by scanning the constant tables in order, so results keep table order and the
 * pointers stay valid for the program's whole run.
 */
#include "install/games.h"

#include "platform/text/text.h"

namespace td::install {

const GameEdition* GameById(std::string_view id) {
  for (const GameEdition& game : kGames)
    if (game.id == id) return &game;
  return nullptr;
}

std::vector<const GameEdition*> GamesWithDataId(std::string_view dataId) {
  std::vector<const GameEdition*> games;
  for (const GameEdition& game : kGames)
    if (text::EqualIgnoringCase(game.dataId, dataId)) games.push_back(&game);
  return games;
}

std::vector<const SwapFamily*> FamiliesOf(const GameEdition& game) {
  std::vector<const SwapFamily*> families;
  for (const SwapFamily& family : kSwapFamilies) {
    // MAPHEAD's family holds GAMEMAPS; an edition with MAPTEMP has MAPHEAD alone in it.
    if (family.marker == "MAPTEMP" && game.maps != "MAPTEMP") continue;
    families.push_back(&family);
  }
  return families;
}

// Cuts at the last dot; without one, rfind gives npos and the whole name comes back. The result is
// a view into the caller's text.
std::string_view CommandOf(std::string_view program) { return program.substr(0, program.rfind('.')); }

}  // namespace td::install
