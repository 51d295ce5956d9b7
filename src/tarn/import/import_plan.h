#pragma once
// What tarn import is to do, worked out whole before anything is written:
// which of the source's files make the graphics patch (VSWAP, VGA*, AUD*)
// and the levels patch (MAPHEAD, GAMEMAPS, MAPTEMP), whether each family
// they start is whole, the patch ID, the names the files take in the game
// folder, the document, and the entry the lists get. Nothing here reads or
// writes a disk.
//
// One ID serves both patches of an import, so that one README.<ID> is the
// document of both. The game folder's own files set the letter case: a
// patch file takes the spelling of the game's file it stands in for (the
// launch script's renames keep it), any other the case of the game's files.
#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/cp437.h"
#include "tarn/common/outcome.h"
#include "tarn/import/patch_source.h"

namespace td {

struct ImportRequest {
  std::string gameId;                // upper case, a game of install/game_ids.h
  std::vector<SourceFile> files;     // the source's files
  std::string sourceTitle;           // UTF-8: the title when none is given
  std::optional<std::string> id;     // as typed
  std::optional<std::string> title;  // as typed, UTF-8
  // The IDs of the graphics and the levels list (install::PatchIdOfLine).
  std::vector<std::string> graphicsIds;
  std::vector<std::string> levelsIds;
  std::vector<std::string> gameFolder;  // the entries of the game folder
};

enum class CopyRole { kGraphics, kLevels, kDocument };

struct PlannedCopy {
  std::size_t source;  // index into ImportRequest::files
  std::string target;  // its name in the game folder
  CopyRole role;
};

struct ImportPlan {
  // Why the import cannot be done, a sentence a reason; ok when it can.
  tarn::Outcome refusals;
  std::string id;  // upper case, as the lists hold it
  bool graphics = false;
  bool levels = false;
  std::string title;  // CP437, cut to the width of a list's title
  // The title's characters the code page lacks, with what took their place.
  std::vector<cp437::ChangedCharacter> titleChanges;
  std::vector<PlannedCopy> copies;  // in the launch script's family order, the document last
};

ImportPlan PlanImport(const ImportRequest& request);

// The ID a plan picks when none is given, in the words of the help.
std::string FreeIdRule();

}  // namespace td
