#pragma once
// The check's findings about what a new or hand-made installation trips
// over: for the program folder, a missing or unreadable COLOR.CFG (the
// menus would be drawn in colours that hide their text), menu files with
// bare LF line ends, engines files with lines no reader takes or a port
// that is gone, and no text viewer (TXT line); for each game, a
// missing ACTIVE.<id>, list entries whose patch files are nowhere, and
// saved games of a levels patch that no entry holds. Each finding says
// what to do.
#include <string>
#include <vector>

#include "tarn/check/patch_list_check.h"

namespace td::check {

// `config` is TARNDECK.CFG's lines; `gameIds` the games it lists.
std::vector<std::string> ProgramFolderSetupFindings(const std::string& programFolder,
                                                    const std::vector<std::string>& config,
                                                    const std::vector<std::string>& gameIds);

// An entry names the game's own files when its ID is 000 or its title starts
// with "Original"; every other entry needs a file with its ID as extension,
// but for those of `swappedIn` (upper case), whose files may stand under
// the game's data ID in a half-swapped folder.
std::vector<std::string> GameSetupFindings(const std::string& gameId, const std::string& gameFolder,
                                           const PatchList& graphics, const PatchList& levels, const FolderFiles& files,
                                           const std::vector<std::string>& swappedIn = {});

}  // namespace td::check
