/*
 * Looks ids up by exact, case-sensitive comparison with the games table and the document list, so
 * "wl6" is not a game id.
 */
#include "install/game_ids.h"

namespace td::install {

bool IsGameId(std::string_view id) { return GameById(id) != nullptr; }

std::string DataIdOf(const std::string& gameId) {
  const GameEdition* game = GameById(gameId);
  return game == nullptr ? gameId : std::string(game->dataId);
}

bool IsDocumentItemId(std::string_view id) {
  for (std::string_view known : kDocumentItemIds)
    if (known == id) return true;
  return false;
}

}  // namespace td::install
