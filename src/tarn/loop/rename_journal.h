#pragma once
// The journal of the renames of a running launch batch. Every ren writes the
// renames it is about to do to TARNDECK.JNL in the program folder, and the
// journal is on disk before the first file moves; when the batch has run to
// its end the journal is removed. A journal found later means the batch was
// cut off (a kill, a crash, a power cut) somewhere among its renames, and
// undoing it, last rename first, puts every file back under its old name,
// whatever the ACTIVE file says by then.
//
// The file is plain text for a user to read: a header line starting with
// "#", then one rename a line, the host folder, the old and the new name
// separated by tabs.
#include <functional>
#include <string>
#include <vector>

#include "platform/dos/rename_observer.h"

namespace td {

class RenameJournal : public RenameObserver {
 public:
  // `afterRename` (may be empty) is told the number of renames done so far
  // after each one; tests stop a batch there as a kill would.
  explicit RenameJournal(std::string programFolder, std::function<void(int renamesDone)> afterRename = {});

  // Appends the steps and flushes them to disk; a journal that cannot be
  // written refuses the renames with its DOS error.
  int beforeRenames(const std::vector<RenameStep>& steps) override;
  void renamed(const RenameStep& step) override;

  // True once this journal has written a rename.
  bool started() const { return started_; }
  // The batch has run to its end: the journal goes.
  void finish();

 private:
  std::string path_;
  std::function<void(int)> afterRename_;
  bool started_ = false;
  int renamesDone_ = 0;
};

// Whether the program folder holds a journal.
bool HasRenameJournal(const std::string& programFolder);

// Undoes the journal of the program folder, if there is one, and removes
// it. A rename is undone only where its new name exists and its old name
// (in any case) does not; nothing is overwritten. Answers the lines to
// report (a summary, then each rename it left alone): none when there was
// no journal.
std::vector<std::string> UndoRenameJournal(const std::string& programFolder);

}  // namespace td
