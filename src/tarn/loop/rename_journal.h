#pragma once
// The journal of the renames of a running launch batch. Every ren writes the
// renames it is about to do to TARNDECK.JNL in the program folder, and the
// journal is on disk before the first file moves. A rename that puts back
// one the journal holds needs no line (undoing the journal would skip it),
// so the put-back lines run on a full disk too. When the batch has run to
// its end the journal is removed once every file is back under the name it
// recorded; a put-back that failed leaves it for the next start. A journal
// found later means the batch was cut off (a kill, a crash, a power cut)
// somewhere among its renames or could not put its files back, and undoing
// it, last rename first, puts every file back under its old name, whatever
// the ACTIVE file says by then.
//
// The file is plain text for a user to read: a header line starting with
// "#", then one rename a line, the host folder, the old and the new name
// separated by tabs. Since anyone can write such a file, its undo trusts
// only renames of an extension, of plain names, in a game or add-on folder
// of the installation's menu files.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos/dos_disk.h"
#include "platform/dos/rename_observer.h"

namespace td {

class RenameJournal : public RenameObserver {
 public:
  // `afterRename` (may be empty) is told the number of renames done so far
  // after each one; tests stop a batch there as a kill would.
  explicit RenameJournal(std::string programFolder, std::function<void(int renamesDone)> afterRename = {});

  // Appends the steps and flushes them to disk; a journal that cannot be
  // written refuses the renames with its DOS error. Steps that only put
  // back renames done before are let through unwritten.
  int beforeRenames(const std::vector<RenameStep>& steps) override;
  // A file going back under a name it had gets that name's spelling back.
  std::string spellingOf(const RenameStep& step) override;
  void renamed(const RenameStep& step) override;
  void failed(const RenameStep& step, int dosError) override;

  // While on, the renames done put back files of an earlier play (the
  // recover command): they are journaled, but they are what the batch is to
  // leave, not renames its end must see undone.
  void settle(bool on) { settling_ = on; }

  // True once this journal has written a rename.
  bool started() const { return started_; }
  // The DOS error of the journal's last refusal; 0 when it refused nothing.
  int refusal() const { return refusal_; }
  // The first rename of the batch that failed, with its DOS error; none
  // when none has (until finish()).
  std::optional<std::pair<RenameStep, int>> firstFailure() const;
  // The batch has run to its end: the journal goes once every file it
  // records is back under its old name, as the disk shows. When the batch
  // had to give back all it did (`putBackAll`: its swap failed) or the
  // journal refused a rename, what is still renamed goes back first. A
  // put-back of the batch that failed leaves the journal for the next start
  // and is reported file by file, with why. Answers the lines to report:
  // none when there is nothing to say.
  std::vector<std::string> finish(bool putBackAll = false);
  // Whether the last finish() kept the journal because files are not back.
  bool kept() const { return kept_; }

 private:
  // The rename done before that `step` puts back, if any.
  std::vector<RenameStep>::iterator putBack(const RenameStep& step);

  std::string programFolder_;
  std::string path_;
  std::function<void(int)> afterRename_;
  // The lines of a put-back that left files renamed.
  std::vector<std::string> notPutBack(const std::vector<RenameStep>& steps) const;

  std::vector<RenameStep> outstanding_;               // done and not put back, oldest first
  std::vector<std::pair<RenameStep, int>> failures_;  // renames that failed, with their DOS error
  std::vector<RenameStep> settled_;                   // done while settling, or a new save carried out: to stay
  std::vector<RenameStep> done_;                      // every rename of the batch, oldest first
  bool settling_ = false;
  bool kept_ = false;
  bool started_ = false;
  int refusal_ = 0;
  int renamesDone_ = 0;
};

// Whether the program folder holds a journal.
bool HasRenameJournal(const std::string& programFolder);

// A rename as a command for a Linux shell: `mv -n` never overwrites.
std::string MvCommand(const std::string& from, const std::string& to);

// The renames that would finish the journal of the program folder, last
// first, as mv commands: one for each file it records that is not back
// under its old name. Only those in the host folder `onlyIn`, when given.
// Empty when there is no journal or nothing is left to put back.
std::vector<std::string> RenamesToFinishJournal(const std::string& programFolder, const std::string& onlyIn = "");

// Undoes the journal of the program folder, if there is one. A rename is
// undone only where its new name exists and its old name (in any case) does
// not; nothing is overwritten. A rename the journal may not make (outside
// the game and add-on folders of TARNDECK.CFG and ADDON.CFG, read through
// `disk`, or more than a change of extension) is left alone. The journal is
// removed when every file is back; it stays for the next start when a
// rename failed; otherwise it is kept as TARNDECK.JN1 (or the next free
// number) for the user to read. Answers the lines to report (a summary,
// then each rename it left alone): none when there was no journal.
std::vector<std::string> UndoRenameJournal(const std::string& programFolder, const DosDisk& disk);

}  // namespace td
