#pragma once
// The check of one patch list of a game, GRAPHICS.<id> or LEVELS.<id>, read
// as the menu program reads it: every line up to a Ctrl-Z is an entry, its
// ID columns 1 to 3 and its title from column 5. An entry's data files are
// the members of the swap families its kind supplies, named with the ID as
// extension in the game folder; its document is README.<ID> there, what
// the list's ? shows.
#include <set>
#include <string>
#include <vector>

#include "install/swap_families.h"

namespace td::check {

// The ordinary files of a host folder, read once and looked up by name in
// any case, as DOS finds them.
class FolderFiles {
 public:
  explicit FolderFiles(const std::string& hostFolder);
  bool has(const std::string& name) const;
  // As spelt on disk, in byte order.
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
  std::set<std::string> upperNames_;
};

struct PatchEntry {
  int line = 0;       // in the list, from 1
  std::string id;     // three characters, as the game menu compares them
  std::string title;  // right-trimmed
};

struct PatchList {
  std::string file;  // GRAPHICS.WL6
  std::string gameId;
  install::PatchKind kind = install::PatchKind::kGraphics;
  bool found = false;
  std::vector<PatchEntry> entries;
};

// A family's members under one extension in a folder: how many are there,
// and the names of those that are not (MEMBER.EXT, upper case).
struct FamilyFiles {
  int present = 0;
  std::vector<std::string> missing;
};
FamilyFiles FilesOf(const install::SwapFamily& family, const std::string& extension, const FolderFiles& folder);

// "VGAHEAD, VGAGRAPH and VGADICT go together" for the groups of the missing
// files of a patch; the maps rule for levels.
std::string RuleFor(install::PatchKind kind, const std::vector<std::string>& missing);

// " is missing" or " are missing" after the enumeration of `missing`.
std::string MissingVerb(const std::vector<std::string>& missing);

// What the folder lacks of a kind's files under an extension for a whole
// swap (install::MissingForWhole), as file names: "VGADICT.A01", or "the
// maps (GAMEMAPS.B01 or MAPTEMP.B01)".
std::vector<std::string> MissingFiles(install::PatchKind kind, bool wholeGame, const std::string& extension,
                                      const FolderFiles& folder);

// The list of a game in the program folder (host path), found in any case.
PatchList ReadPatchList(const std::string& programFolder, const std::string& gameId, install::PatchKind kind);

// Whether an entry has exactly this three-character ID, as the game menu
// looks up an ACTIVE file's IDs.
bool ListsId(const PatchList& list, const std::string& id);

// One line a finding: an ID used twice in the list (in any case: the files
// are found in any case) or one the editor refuses as dangerous; and, with
// the game folder's files, an entry whose family is there in part and an
// entry with data files but no README.<ID>. An entry with none of its data
// files (an "original files" entry) and a blank ID (no patch) are fine.
std::vector<std::string> CheckPatchList(const PatchList& list, const FolderFiles* gameFolder);

// "A", "A and B", "A, B and C".
std::string Enumeration(const std::vector<std::string>& items);

}  // namespace td::check
