#pragma once
// Whether a patch of the lists already holds the files an import is to
// copy: importing the same archive twice would make a second patch of the
// same files. A listed patch has them when each data file the import copies
// (MEMBER.<new ID>) is in the game folder as MEMBER.<its ID> with the same
// size and checksum; the document does not count.
#include <optional>
#include <string>
#include <vector>

#include "tarn/import/import_plan.h"
#include "tarn/import/patch_source.h"

namespace td {

// The first of `listedIds` (the lists' IDs, in their order; the game's own
// 000 and the new ID are passed by) whose files are the import's; nothing
// when none has them all, or the source cannot be read.
std::optional<std::string> PatchWithTheSameFiles(PatchSource& source, const ImportPlan& plan,
                                                 const std::string& gameFolder,
                                                 const std::vector<std::string>& listedIds);

// Whether the import's data files are the game's own, MEMBER.<data ID> of
// the game folder with the same sizes and checksums: the game folder (or a
// copy of it) given as the patch.
bool HoldsTheGamesOwnFiles(PatchSource& source, const ImportPlan& plan, const std::string& gameFolder,
                           const std::string& dataId);

}  // namespace td
