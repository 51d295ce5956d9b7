#pragma once
// Carrying out an import plan: the patch's files and its document go into
// the game folder as one batch of new files (see platform/dos/new_files.h),
// then each list the import fills is replaced whole with the entry appended.
// A failure at any step takes back what the import did, so the game folder
// and the lists are left as they were.
#include <string>
#include <vector>

#include "platform/dos/dos_disk.h"
#include "tarn/common/outcome.h"
#include "tarn/import/import_plan.h"
#include "tarn/import/patch_source.h"

namespace td {

// A list's new contents, and its old ones to put back.
struct ListUpdate {
  std::string name;      // in the program folder, as spelt on disk (a new list: upper case)
  bool existed = false;  // a list that did not exist is removed again
  std::string oldBytes;
  std::string newBytes;
};

// The target names of the plan's copies, into `gameFolder` (a host folder);
// the lists through `programDisk`, whose current folder is the program
// folder. Fails with what went wrong, and nothing of the import is left.
tarn::Outcome CarryOutImport(PatchSource& source, const ImportPlan& plan, const std::string& gameFolder,
                           const DosDisk& programDisk, const std::vector<ListUpdate>& lists);

// "the disk is full (DOS error 61)" and the like.
std::string DosErrorText(int error);

}  // namespace td
