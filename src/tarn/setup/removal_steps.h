#pragma once
// The steps of tarn remove, behind one small interface so that the command
// does not change with the mechanism that carries them out. They are
// carried out on the patch journal (tarn/settle/patch_journal.h): each
// list's new contents written out, the journal, each of the patch's files
// moved to its hidden temporary name, the lists saved, the journal marked,
// the files removed. A failure puts everything back; a kill at any point
// is settled by the next tarn, which undoes the removal (cut off before the
// journal is marked) or completes it, so that the game folder and the lists
// are as before the removal or as after it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tarn/common/outcome.h"
#include "tarn/setup/setup_writes.h"

namespace td::setup {

struct RemovalPlan {
  std::string programFolder;       // host folder holding the lists
  std::string gameId;              // upper case, a game of TARNDECK.CFG
  std::string gameFolder;          // host folder, as TARNDECK.CFG's last line of the game gives it
  std::vector<std::string> files;  // the patch's files there, as spelt on disk
  std::vector<FileWrite> lists;    // the lists without the patch's entries (replacements)
};

class RemovalSteps {
 public:
  virtual ~RemovalSteps() = default;
  // Fails with what went wrong first; any further reasons are what could
  // not be put back (the journal stays for the next tarn then).
  virtual tarn::Outcome carryOut(const RemovalPlan& plan) = 0;
};

// The steps above. `afterStep` (may be empty) is told the number of steps
// done after each one: the journal written, each file moved, each list
// saved, the lists marked saved, the journal gone; tests stop the removal
// there, as a kill would.
std::unique_ptr<RemovalSteps> JournalRemovalSteps(std::function<void(int step)> afterStep = {});

}  // namespace td::setup
