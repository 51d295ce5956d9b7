#pragma once
// The steps of tarn remove, behind one small interface so that they can be
// carried out by another mechanism (a journal that finishes or undoes them
// after a kill) without the command changing. The command's own steps
// remove the patch's files first and replace the lists last: a remove cut
// off in between leaves list entries whose files are gone, which tarn
// check reports and which running the same tarn remove again finishes.
#include <memory>
#include <string>
#include <vector>

#include "tarn/common/outcome.h"
#include "tarn/setup/setup_writes.h"

namespace td::setup {

struct RemovalPlan {
  std::string gameFolder;          // host folder
  std::vector<std::string> files;  // the patch's files there, as spelt on disk
  std::vector<FileWrite> lists;    // the lists without the patch's entries (replacements)
};

class RemovalSteps {
 public:
  virtual ~RemovalSteps() = default;
  virtual tarn::Outcome carryOut(const RemovalPlan& plan) = 0;
};

// The steps above, without a journal.
std::unique_ptr<RemovalSteps> OwnRemovalSteps();

}  // namespace td::setup
