/*
 * Builds and recognises saved-game names, which have a fixed layout: the stem, one slot character,
 * a dot and the ID. The tests go by position in the name.
 */
#include "install/saved_games.h"

#include "platform/text/text.h"

namespace td::install {
namespace {

constexpr std::string_view kStem = "SAVEGAM";

}  // namespace

std::string SavedGamePattern(std::string_view id) { return std::string(kStem) + "?." + text::UpperCased(id); }

bool IsSavedGame(std::string_view fileName) {
  // The dot's index, 8. A name needs at least 10 characters, so "SAVEGAM0." fails, and the length
  // test comes first because it keeps the indexing in range.
  const std::size_t dot = kStem.size() + 1;
  return fileName.size() > dot + 1 && fileName[dot] == '.' && fileName.find('.', dot + 1) == std::string_view::npos &&
         fileName[kStem.size()] != '.' && text::EqualIgnoringCase(fileName.substr(0, kStem.size()), kStem);
}

std::vector<std::string> SavedGameSlots(std::string_view id) {
  std::vector<std::string> names;
  for (char slot = '0'; slot <= '9'; ++slot) names.push_back(std::string(kStem) + slot + "." + text::UpperCased(id));
  return names;
}

bool IsSavedGameOf(std::string_view fileName, std::string_view id) {
  return IsSavedGame(fileName) && text::EqualIgnoringCase(fileName.substr(kStem.size() + 2), id);
}

}  // namespace td::install
