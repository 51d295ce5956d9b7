#pragma once
// add-game's part in knowing the shelf: which release the new game's folder
// holds (tarn/common/release_identification.h), the title it gives the
// game, and RELEASE.<id> in the program folder, written with the game's
// other files, naming the release and the game's own files with their sizes
// and checksums, for scan and check to read later.
#include <string>

#include "install/games.h"
#include "tarn/setup/setup_writes.h"

namespace td::setup {

struct ReleaseStep {
  std::string title;  // the release's title; the edition's when the release is not known
  std::string text;   // "Wolfenstein 3-D v1.4 (Apogee)", or "unknown release (nearest: ...)"
  FileWrite write;    // RELEASE.<id>, new or replacing one left from before
  std::string said;   // "RELEASE.WL6: ..."
  // A file of the game that could not be read for its checksum (or the
  // folder, when it could not be listed): a record without it would miss
  // the very change check is there to see, so add-game refuses.
  std::string unreadable;
};

ReleaseStep FolderRelease(const std::string& programFolder, const std::string& hostFolder,
                          const install::GameEdition& game, const std::string& program);

// What scan says of a folder's release: for a folder TARNDECK.CFG lists,
// the label its RELEASE.<id> holds (nothing is hashed again); else, or
// without one, what the folder's files tell.
std::string ReleaseTextOf(const std::string& programFolder, const std::string& hostFolder,
                          const install::GameEdition& game, bool listed);

}  // namespace td::setup
