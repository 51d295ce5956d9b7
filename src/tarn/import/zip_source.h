#pragma once
// A patch that is a .zip archive, read with libarchive: its ordinary files
// as its central directory lists them. Folder entries and links are no files
// of the patch; an entry's path (absolute, with "..", with "\") is only a
// name to match and show.
#include "tarn/import/patch_source.h"

namespace td {

// Lists the archive into `source`; fails when it cannot be listed.
tarn::Outcome OpenZipSource(const std::string& hostFile, std::unique_ptr<PatchSource>& source);

}  // namespace td
