#pragma once
// A patch that is a folder: every ordinary file under it, at any depth (a
// link to a file inside the folder counts as the file; a link to anything
// outside it is skipped and named; a link to a folder is not followed, so
// that a loop of links cannot hold the walk).
#include "tarn/import/patch_source.h"

namespace td {

// Lists the folder into `source`; fails when it cannot be listed.
tarn::Outcome OpenFolderSource(const std::string& hostFolder, std::unique_ptr<PatchSource>& source);

}  // namespace td
