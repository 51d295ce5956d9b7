#pragma once
// The check's findings about the games' releases: a user's releases.tsv
// with faulty lines (they are left out), a game's own files that no longer
// match what RELEASE.<id> recorded when the game was added (a file changed
// or truncated), a folder of an unknown release that is near a known one,
// and graphics patches whose VGAHEAD differs in size from the game's own.
#include <string>
#include <vector>

#include "tarn/check/patch_list_check.h"

namespace td::check {

std::vector<std::string> UserReleaseTableFindings();

std::vector<std::string> GameReleaseFindings(const std::string& programFolder, const std::string& gameId,
                                             const std::string& gameFolder);

std::vector<std::string> GraphicsPatchFindings(const std::string& gameId, const std::string& gameFolder,
                                               const PatchList& graphics);

}  // namespace td::check
