/*
 * Compares two VGAHEAD sizes and, when they differ, searches the releases that share the edition's
 * data ID for the patch's size, to name them in the warning.
 */
#include "tarn/common/graphics_match.h"

#include <set>

#include "install/game_ids.h"

namespace td::releases {

std::string VgaheadMismatch(std::uint64_t patchSize, std::uint64_t gameSize, const std::string& edition,
                            const install::ReleaseTable& table) {
  if (patchSize == gameSize) return "";
  const std::string dataId = install::DataIdOf(edition);
  std::set<std::string> seen;
  std::string madeFor;
  bool gameKnown = false;
  for (const install::Release& release : table.releases) {
    if (install::DataIdOf(release.edition) != dataId) continue;
    for (const install::ReleaseFile& file : release.files) {
      // Searching backwards from position 0 can match only at the start, so this accepts any
      // extension after "VGAHEAD.".
      if (file.name.rfind("VGAHEAD.", 0) != 0) continue;
      gameKnown = gameKnown || file.size == gameSize;
      // The label is marked as seen only once the size has matched, so a file of another size
      // cannot use it up, and a label shared by several rows is named once.
      if (file.size != patchSize || !seen.insert(release.label).second) continue;
      madeFor += (madeFor.empty() ? "" : " or ") + release.label;
    }
  }
  // Sizes that are no release's say nothing of the program the pictures
  // need (a game's files rebuilt whole, a made-up folder).
  if (!gameKnown && madeFor.empty()) return "";
  return "its VGAHEAD is " + std::to_string(patchSize) + " bytes and the game's own " + std::to_string(gameSize) +
         ", so its pictures will not match this game's program; " +
         (madeFor.empty() ? "no known release has a VGAHEAD of that size" : "it seems made for " + madeFor);
}

}  // namespace td::releases
