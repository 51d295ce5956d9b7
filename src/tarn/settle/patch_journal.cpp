/*
 * Records a change before it happens and brings a cut-off one to one of its two ends. PatchJournal
 * serves a running change of patches: begin stamps the files and writes the journal, listsSaved
 * marks it, and finish or undo closes it; WriteSetupChange does the whole round for a setup in one
 * call. SettlePatchJournal comes later: it parses the journal, has journal_trust vet it, and runs
 * Undo or Complete by the saved mark. Both compare the disk with the record before they touch it,
 * so a settling can be run again. Failures gathered in a Report keep the journal.
 */
#include "tarn/settle/patch_journal.h"

#include <cerrno>
#include <cstring>

#include "install/file_names.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/durable_files.h"
#include "platform/dos/file_replacement.h"
#include "platform/dos/host_folder.h"
#include "platform/text/text.h"
#include "tarn/common/program_files.h"
#include "tarn/settle/journal_text.h"
#include "tarn/settle/journal_trust.h"

namespace td {
namespace {

using host_folder::FileStamp;

// What settling says besides doing its work: notes, and failures, for
// which the journal stays so that the next tarn tries again.
struct Report {
  std::vector<std::string> lines;
  bool failed = false;
  void note(std::string line) { lines.push_back(std::move(line)); }
  void fail(std::string line) {
    lines.push_back(std::move(line));
    failed = true;
  }
};

FileStamp StampIn(const std::string& folder, const std::string& name) {
  return host_folder::StampOf(host_folder::Join(folder, name));
}

// Inode 0 stands for no file, so such a stamp matches nothing; without that test a missing file
// could equal an empty stamp.
bool Is(const std::string& folder, const std::string& name, const FileStamp& stamp) {
  return stamp.inode != 0 && StampIn(folder, name) == stamp;
}

// No file is a good answer and leaves `bytes` without a value, the way a JournalList records it;
// false means that something is there and could not be read.
bool ReadWhole(const std::string& path, std::optional<std::string>& bytes) {
  bytes.reset();
  if (!host_folder::Exists(path)) return true;
  std::string contents;
  const std::string folder = path.substr(0, path.rfind('/'));
  if (!tarn_files::ReadFolderFile(folder.empty() ? "/" : folder, path.substr(path.rfind('/') + 1), contents))
    return false;
  bytes = std::move(contents);
  return true;
}

// The list as `bytes` say (no bytes: no file), replaced whole.
int WriteList(const std::string& path, const std::optional<std::string>& bytes) {
  // Removing a list that is gone already counts as done.
  if (!bytes) return host_folder::Exists(path) ? durable_files::RemoveDurably(path) : 0;
  file_replacement::Pending pending;
  int fd = -1;
  if (int error = file_replacement::Begin(path, pending, fd)) return error;
  // The list itself is not replaced before Commit, so giving up the temporary file is enough here.
  // Callers report a DOS error number, hence the conversion of the errno.
  if (int error = durable_files::WriteAll(fd, *bytes)) {
    file_replacement::Abandon(fd, pending);
    return dos_error::FromErrno(error);
  }
  return file_replacement::Commit(fd, pending);
}

std::string ListPath(const PatchChange& change, const std::string& programFolder, const JournalList& list) {
  const std::string& folder = list.inGameFolder ? change.gameFolder : programFolder;
  return host_folder::Join(folder, host_folder::FindEntry(folder, list.name));
}

// Each list as `to` has it, where it is as `from` has it; one changed by
// someone else is left alone. Answers what could not be done.
void TurnLists(const PatchChange& change, const std::string& programFolder, bool back, Report& report) {
  for (const JournalList& list : change.lists) {
    // With old contents A and new contents B, turning back goes from B to A: a list holding B is
    // rewritten to A, one holding A is done already, and one holding C is a failure and stays. A
    // list the change created has no old contents, so turning it back removes the file.
    const std::optional<std::string>& from = back ? list.newBytes : list.oldBytes;
    const std::optional<std::string>& to = back ? list.oldBytes : list.newBytes;
    const std::string path = ListPath(change, programFolder, list);
    std::optional<std::string> now;
    if (!ReadWhole(path, now)) {
      report.fail("cannot read " + list.name);
    } else if (now == to) {
      continue;
    } else if (now != from) {
      report.fail(list.name + " was changed meanwhile; it is left as it is");
    } else if (int error = WriteList(path, to)) {
      report.fail("cannot write " + list.name + " (DOS error " + std::to_string(error) + ")");
    }
  }
}

void RemoveIfThere(const std::string& path, Report& report) {
  if (const int error = host_folder::RemoveFile(path))
    report.fail("cannot remove " + path + ": " + std::strerror(error));
}

// A file the journal cannot vouch for, or one in the way, goes to the
// first free NAME.1, NAME.2, ... beside it, where nothing takes it for a
// leftover; answers false when it could not.
bool KeepAsCopy(const std::string& folder, const std::string& entry, const std::string& name, Report& report) {
  // For FILE.ABC the copies tried are FILE.ABC.1 to FILE.ABC.999; past that the file stays under
  // the name it has, and the failure is reported.
  for (int number = 1; number < 1000; ++number) {
    const std::string copy = name + "." + std::to_string(number);
    if (host_folder::Exists(host_folder::Join(folder, host_folder::FindEntry(folder, copy)))) continue;
    const int error =
        durable_files::MoveWithoutReplacing(host_folder::Join(folder, entry), host_folder::Join(folder, copy));
    // The name was taken between the look and the move, so the next number is tried.
    if (error == EEXIST) continue;
    if (error == 0)
      report.note(entry + " is kept as " + copy + " in " + folder);
    else
      report.fail("cannot keep " + entry + " in " + folder + ": " + std::strerror(error));
    return error == 0;
  }
  report.fail("cannot keep " + entry + " in " + folder + ": no free numbered name");
  return false;
}

// A temporary name that holds another file than the recorded one is kept
// (anything but a file is no journal's and is left alone).
void KeepStranger(const std::string& folder, const JournalFile& file, Report& report) {
  const FileStamp there = StampIn(folder, file.temporary);
  if (there.inode != 0 && there != file.stamp) KeepAsCopy(folder, file.temporary, file.name, report);
}

// The recorded file from its temporary name to its name; where its name is
// taken meanwhile it is kept as a numbered copy.
void MoveBack(const std::string& folder, const JournalFile& file, Report& report) {
  // The temporary name must still hold the recorded file. Where it holds nothing, as after a move
  // that was already made, KeepStranger finds no file and nothing happens.
  if (!Is(folder, file.temporary, file.stamp)) return KeepStranger(folder, file, report);
  const std::string source = host_folder::Join(folder, file.temporary);
  if (host_folder::Exists(host_folder::Join(folder, host_folder::FindEntry(folder, file.name)))) {
    // A taken name is a note and no failure: once the copy is made both files are there, and the
    // journal may go.
    report.note(file.name + " is in " + folder + " again");
    KeepAsCopy(folder, file.temporary, file.name, report);
  } else if (int error = durable_files::MoveWithoutReplacing(source, host_folder::Join(folder, file.name))) {
    report.fail("cannot rename " + file.temporary + " to " + file.name + " in " + folder + ": " + std::strerror(error));
  }
}

// The recorded file gone under either name; another one is left or kept.
void TakeAway(const std::string& folder, const JournalFile& file, Report& report) {
  // A change can be cut off on either side of a rename, so the file is looked for under both
  // names. A stranger under the plain name gives a note, which does not keep the journal.
  if (Is(folder, file.name, file.stamp))
    RemoveIfThere(host_folder::Join(folder, file.name), report);
  else if (host_folder::Exists(host_folder::Join(folder, file.name)))
    report.note(file.name + " in " + folder + " is not the file the journal recorded; it is left as it is");
  if (Is(folder, file.temporary, file.stamp))
    RemoveIfThere(host_folder::Join(folder, file.temporary), report);
  else
    KeepStranger(folder, file, report);
}

Report Undo(const PatchChange& change, const std::string& programFolder) {
  Report report;
  // Added files go first, because a change may add a file under the name of one it takes out. The
  // old file can return to that name only once the new one is gone; otherwise MoveBack would leave
  // it as a numbered copy.
  for (const JournalFile& file : change.added) TakeAway(change.gameFolder, file, report);
  for (const JournalFile& file : change.removed) MoveBack(change.gameFolder, file, report);
  if (!change.added.empty() || !change.removed.empty()) durable_files::SyncFolder(change.gameFolder);
  TurnLists(change, programFolder, true, report);
  return report;
}

Report Complete(const PatchChange& change, const std::string& programFolder) {
  Report report;
  // The mirror of Undo: added files still under temporary names get their real ones, removed files
  // go, and the lists move on to their new contents. Where the moves were all made before the cut,
  // the first loop finds nothing to do.
  for (const JournalFile& file : change.added) MoveBack(change.gameFolder, file, report);
  for (const JournalFile& file : change.removed) TakeAway(change.gameFolder, file, report);
  if (!change.added.empty() || !change.removed.empty()) durable_files::SyncFolder(change.gameFolder);
  TurnLists(change, programFolder, false, report);
  return report;
}

// The files an unverified journal names under temporary names are made
// plain numbered copies, so that no clean-up removes what may be the only
// copy of a game's file; only in a folder TARNDECK.CFG knows.
std::vector<std::string> KeepTemporaries(const PatchChange& change, const std::string& programFolder,
                                         const DosDisk& disk) {
  Report report;
  if (!journal_trust::GameFolderKnown(change, programFolder, disk)) return {};
  for (const auto* files : {&change.added, &change.removed}) {
    for (const JournalFile& file : *files) {
      pid_t writer = 0;
      // The names come from a journal that was not accepted, so the slash is refused and the name
      // must be a proper temporary one of its file; identity 0 means that no file is there. Stamps
      // are not compared, as an older journal has no size and time to compare.
      if (file.temporary.find('/') != std::string::npos ||
          !file_replacement::IsTemporaryOf(file.temporary, file.name, writer) ||
          host_folder::FileIdentity(host_folder::Join(change.gameFolder, file.temporary)) == 0)
        continue;
      KeepAsCopy(change.gameFolder, file.temporary, file.name, report);
    }
  }
  return report.lines;
}

std::string JournalPath(const std::string& programFolder) {
  return host_folder::Join(programFolder, host_folder::FindEntry(programFolder, install::kPatchJournal));
}

// The patch ID every file carries as extension, when they all carry one.
std::string CommonExtension(const PatchChange& change) {
  std::string id;
  for (const auto* files : {&change.added, &change.removed}) {
    for (const JournalFile& file : *files) {
      // Extensions are compared in upper case: A.ABC and B.abc give ABC, while A.ABC and B.XYZ
      // give an empty ID.
      const std::size_t dot = file.name.rfind('.');
      const std::string extension = dot == std::string::npos ? "" : text::UpperCased(file.name.substr(dot + 1));
      if (!id.empty() && id != extension) return "";
      id = extension;
    }
  }
  return id;
}

int WriteJournal(const std::string& programFolder, const PatchChange& change, bool saved) {
  const std::string path = JournalPath(programFolder);
  // A journal that is there belongs to a change not yet settled, and writing over it would lose
  // the record needed to settle that one.
  if (host_folder::Exists(path)) return dos_error::kFileExists;
  return WriteList(path, journal_text::Text(change, saved));
}

}  // namespace

PatchJournal::PatchJournal(std::string programFolder) : folder_(std::move(programFolder)) {}

tarn::Outcome PatchJournal::begin(const PatchChange& change) {
  const std::string path = JournalPath(folder_);
  if (host_folder::Exists(path))
    return tarn::Outcome::Failed(install::kPatchJournal + " of a change that was cut off is in " + folder_ +
                                 "; start tarn there once to settle it");
  change_ = change;
  // Each file as it is now, under the name it has now.
  for (JournalFile& file : change_.added) file.stamp = StampIn(change_.gameFolder, file.temporary);
  for (JournalFile& file : change_.removed) file.stamp = StampIn(change_.gameFolder, file.name);
  // The inode must be the one the caller noted while preparing the change; otherwise the journal
  // would vouch for a file that someone else put there.
  for (const auto* files : {&change_.added, &change_.removed})
    for (const JournalFile& file : *files)
      if (file.stamp.inode == 0 || file.stamp.inode != file.identity)
        return tarn::Outcome::Failed("cannot write " + install::kPatchJournal + ": " + file.name +
                                     " is not the file it was");
  change_.patchId = CommonExtension(change_);
  if (int error = WriteJournal(folder_, change_, false))
    return tarn::Outcome::Failed("cannot write " + install::kPatchJournal + " (DOS error " + std::to_string(error) +
                                 ")");
  // Set last, so that after a begin that failed, finish and undo have nothing to do.
  begun_ = true;
  return {};
}

tarn::Outcome PatchJournal::listsSaved() {
  // This one appended line turns the change from one to be undone into one to be completed, so it
  // must follow the saving of the last list.
  if (int error = durable_files::AppendDurably(JournalPath(folder_), "saved\n"))
    return tarn::Outcome::Failed("cannot write " + install::kPatchJournal + ": " + std::strerror(error));
  return {};
}

void PatchJournal::finish() {
  if (!begun_) return;
  Report report;
  for (const JournalFile& file : change_.removed)
    RemoveIfThere(host_folder::Join(change_.gameFolder, file.temporary), report);
  // The files taken out are gone for good before the journal that names them.
  if (!change_.removed.empty()) durable_files::SyncFolder(change_.gameFolder);
  // If a file could not be removed, the journal stays so that a later settling can remove it.
  if (!report.failed) durable_files::RemoveDurably(JournalPath(folder_));
  begun_ = false;
}

std::vector<std::string> PatchJournal::undo() {
  if (!begun_) return {};
  const Report report = Undo(change_, folder_);
  begun_ = false;
  // Success answers nothing, even where the report holds notes; after a failure the journal stays,
  // and notes and failures are given together.
  if (report.failed) return report.lines;
  durable_files::RemoveDurably(JournalPath(folder_));
  return {};
}

int WriteSetupChange(const std::string& programFolder, const PatchChange& change, std::string& failedName) {
  failedName = install::kPatchJournal;
  if (int error = WriteJournal(programFolder, change, true)) return error;
  PatchChange done = change;
  // Gathers the lists written so far, so that a failure turns back those alone and leaves the one
  // it stopped at, which may hold someone else's contents.
  done.lists.clear();
  int error = 0;
  for (const JournalList& list : change.lists) {
    const std::string path = ListPath(change, programFolder, list);
    std::optional<std::string> now;
    failedName = list.name;
    if (!ReadWhole(path, now))
      error = dos_error::kAccessDenied;
    else if (now != list.oldBytes)
      error = list.oldBytes ? dos_error::kAccessDenied : dos_error::kFileExists;
    else
      error = WriteList(path, list.newBytes);
    if (error != 0) break;
    done.lists.push_back(list);
  }
  // Put back what was written; the journal stays for the next tarn to
  // complete the change where even that fails.
  Report putBack;
  if (error != 0) TurnLists(done, programFolder, true, putBack);
  // Without an error nothing was turned back and `failed` is false, so the journal goes. It also
  // goes after an error whose lists were all put back, and failedName then still names the list.
  if (putBack.failed) return error;
  durable_files::RemoveDurably(JournalPath(programFolder));
  if (error == 0) failedName.clear();
  return error;
}

std::optional<std::string> PatchJournalOutlook(const std::string& programFolder, const DosDisk& disk) {
  if (!host_folder::Exists(JournalPath(programFolder))) return std::nullopt;
  std::string text;
  PatchChange change;
  bool saved = false;
  // Asks what SettlePatchJournal asks, in the same order, but writes nothing: a journal that is
  // unreadable, older or untrusted is left. A condition changed in one of the two must change in
  // the other, or the forecast will be wrong.
  if (!tarn_files::ReadFolderFile(programFolder, install::kPatchJournal, text) ||
      journal_text::Parse(text, change, saved) != journal_text::Form::kWhole ||
      journal_trust::Untrusted(change, programFolder, disk))
    return "leaves it as it is";
  return saved ? "completes it" : "undoes it";
}

std::vector<std::string> SettlePatchJournal(const std::string& programFolder, const DosDisk& disk) {
  const std::string path = JournalPath(programFolder);
  if (!host_folder::Exists(path)) return {};
  std::string text;
  PatchChange change;
  bool saved = false;
  const std::string name = install::kPatchJournal;
  const tarn_files::FileRead read = tarn_files::ReadBoundedFile(programFolder, name, text);
  if (tarn_files::PastBound(read))
    return {tarn_files::ReadProblem(name, read) +
            " to be a patch journal tarn wrote; it is left as it is (remove it once the game folder is in order)"};
  // A read that failed for another reason than the bound counts as broken. Nothing that a broken
  // journal names is used, not even to keep temporary files.
  const journal_text::Form form =
      read == tarn_files::FileRead::kRead ? journal_text::Parse(text, change, saved) : journal_text::Form::kBroken;
  if (form == journal_text::Form::kBroken)
    return {name +
            " cannot be read as a patch journal; it is left as it is (remove it once the game folder is "
            "in order)"};
  std::vector<std::string> lines;
  if (form == journal_text::Form::kOlder)
    lines.push_back(name +
                    " was written by an older tarn, and what it names cannot be told from other files; "
                    "nothing of it is undone or completed, and it is left as it is (remove it once the game folder is "
                    "in order)");
  else if (const std::optional<std::string> why = journal_trust::Untrusted(change, programFolder, disk))
    lines.push_back(name + " is not one tarn wrote here (" + *why +
                    "); it is left as it is (remove it once the game folder is in order)");
  // A line at this point means the journal was refused as older or untrusted. Its temporary files
  // are still given numbered names where the folder is known.
  if (!lines.empty()) {
    for (const std::string& problem : KeepTemporaries(change, programFolder, disk)) lines.push_back("  " + problem);
    return lines;
  }
  const std::string what = change.setup ? "a setup of " + (change.gameId.empty() ? programFolder : change.gameId)
                                        : "a change of the patches of " + change.gameId;
  lines.push_back(saved ? what + " was cut off after its lists were saved: completed"
                        : what + " was cut off before its lists were saved: undone");
  const Report report = saved ? Complete(change, programFolder) : Undo(change, programFolder);
  for (const std::string& line : report.lines) lines.push_back("  " + line);
  // Notes alone let the journal go. After a failure it stays, and the next try finds the finished
  // steps done and passes over them.
  if (!report.failed)
    durable_files::RemoveDurably(path);
  else
    lines.push_back("  " + name + " is kept: the next tarn here tries again");
  return lines;
}

}  // namespace td
