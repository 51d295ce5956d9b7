#pragma once
// Whether a patch journal read back is one tarn wrote for this installation
// (patch_journal.h says what it may name), before anything of it is acted
// on.
#include <optional>
#include <string>

#include "platform/dos/dos_disk.h"
#include "tarn/settle/patch_journal.h"

namespace td::journal_trust {

// Whether the journal's game folder is the folder TARNDECK.CFG gives its
// game (for a setup change, the TARNDECK.CFG the change writes, if any).
bool GameFolderKnown(const PatchChange& change, const std::string& programFolder, const DosDisk& disk);

// Why the journal is not one tarn wrote here, or nothing.
std::optional<std::string> Untrusted(const PatchChange& change, const std::string& programFolder, const DosDisk& disk);

}  // namespace td::journal_trust
