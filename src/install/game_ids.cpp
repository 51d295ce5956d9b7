#include "install/game_ids.h"

#include <algorithm>

namespace td::install {

bool IsGameId(std::string_view id) { return std::find(kGameIds.begin(), kGameIds.end(), id) != kGameIds.end(); }

std::string DataIdOf(const std::string& gameId) { return gameId == "WL0" ? "WL1" : gameId; }

bool IsDocumentItemId(std::string_view id) {
  for (std::string_view known : kDocumentItemIds)
    if (known == id) return true;
  return false;
}

}  // namespace td::install
