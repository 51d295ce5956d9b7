/*
 * Words the complaints about game IDs, listing them from the games table so that a new ID there
 * appears by itself.
 */
#include "tarn/common/game_id_words.h"

#include <iterator>

#include "install/file_names.h"
#include "install/game_ids.h"

namespace td {

std::string GameIdList() {
  std::string list;
  const std::size_t count = std::size(install::kGameIds);
  // The first ID is tested before the last, so a single one gets no separator; A, B and C become
  // "A, B and C".
  for (std::size_t at = 0; at < count; ++at)
    list.append(at == 0 ? "" : at + 1 == count ? " and " : ", ").append(install::kGameIds[at]);
  return list;
}

std::string NoGameIdComplaint(const std::string& given) {
  return given + " is no game ID; the games are " + GameIdList();
}

std::string NoGameLineComplaint(const std::string& programFolder, const std::string& gameId) {
  return install::kMainMenuFile + " in " + programFolder + " has no line for the game " + gameId +
         "; tarn add-game FOLDER adds the game in FOLDER";
}

}  // namespace td
