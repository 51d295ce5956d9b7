#pragma once
// Carrying out an import plan: the patch's files and its document go into
// the game folder as one batch of new files (see platform/dos/new_files.h),
// then each list the import fills is replaced whole with the entry appended.
// A failure at any step takes back what the import did, so the game folder
// and the lists are left as they were; a kill at any step is settled by the
// next tarn from the patch journal (patch_journal.h), written before the
// first file takes its name.
#include <functional>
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

// Where the import goes: the game and its host folder, the program folder
// (a host folder) and a disk whose current folder it is.
struct ImportTarget {
  std::string gameId;
  std::string gameFolder;
  std::string programFolder;
  const DosDisk& programDisk;
};

// The target names of the plan's copies, into the game folder; the lists
// into the program folder. Fails with what went wrong, and nothing of the
// import is left. `afterStep` (may be empty) is told the number of steps
// done after each one (a file written, the journal, a file placed, a list
// saved, the lists marked saved, the journal gone); tests stop the import
// there, as a kill would.
tarn::Outcome CarryOutImport(PatchSource& source, const ImportPlan& plan, const ImportTarget& target,
                             const std::vector<ListUpdate>& lists, const std::function<void(int)>& afterStep = {});

// "the disk is full (DOS error 61)" and the like.
std::string DosErrorText(int error);

}  // namespace td
