/*
 * Builds a relative path from ids brought to one spelling, so that blanks or case never split a
 * game's saves over two folders.
 */
#include "install/engine_saves.h"

#include "install/patch_ids.h"
#include "platform/text/text.h"

namespace td::install {

namespace {

std::string Trimmed(std::string_view id) { return text::UpperCased(text::LeftTrimmed(text::RightTrimmed(id))); }

}  // namespace

std::string SavesSubfolder(std::string_view gameId, std::string_view levelsId, std::string_view dataId) {
  std::string levels = Trimmed(levelsId);
  // Game "wl6" with blank levels and data id "wl6" gives "saves/WL6/WL6".
  if (levels.empty() || levels == kOriginalPatchId) levels = Trimmed(dataId);
  return "saves/" + Trimmed(gameId) + "/" + levels;
}


}  // namespace td::install
