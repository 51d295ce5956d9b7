/*
 * Removes an imported patch from a game: its files, its lines in the graphics and levels lists,
 * and the desktop entries that name it. RemovePatch takes the folder lock and has RemovePlanner
 * fill a Removal without changing anything. That plan is printed for a dry run or a question, and
 * otherwise handed to the RemovalSteps, which do the work on files and lists. The desktop entries
 * go last, once the steps have succeeded. A refusal, a failure or a declined question answers 1.
 */
#include "tarn/setup/remove_command.h"

#include "install/active_record.h"
#include "install/documents.h"
#include "install/file_names.h"
#include "install/game_ids.h"
#include "install/menu_file_text.h"
#include "install/patch_ids.h"
#include "install/saved_games.h"
#include "install/spear_missions.h"
#include "install/swap_families.h"
#include "platform/dos/dos_disk.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/host_folder.h"
#include "platform/process/folder_lock.h"
#include "platform/text/shown_text.h"
#include "platform/text/text.h"
#include "tarn/common/game_id_words.h"
#include "tarn/common/program_files.h"
#include "tarn/loop/rename_journal.h"
#include "tarn/setup/desktop_command.h"

namespace td::setup {
namespace {

using install::PatchKind;

struct Removal {
  RemovalPlan plan;
  std::vector<std::string> said;   // the entries that go, "GRAPHICS.WL6 line 2, C01 ..."
  std::vector<std::string> saves;  // the patch's saved games, which stay
};

// Checks a request and turns it into a Removal. It keeps a reference to the options, so they must
// outlive it; both IDs are held in upper case, which the comparisons below rely on.
class RemovePlanner {
 public:
  RemovePlanner(const RemoveOptions& options)
      : options_(options), gameId_(text::UpperCased(options.gameId)), id_(text::UpperCased(options.patchId)) {}

  tarn::Outcome plan(Removal& removal) {
    if (!install::IsGameId(gameId_)) return tarn::Outcome::Failed(NoGameIdComplaint(options_.gameId));
    // The ID is matched against file extensions further on, so one that is empty, too wide or
    // unfit for a file name is turned away before any folder is read.
    if (id_.empty() || id_.size() > install::kPatchIdWidth || !install::IsFileNameSafeId(id_))
      return tarn::Outcome::Failed(options_.patchId + " is no patch ID");
    if (id_ == install::kOriginalPatchId)
      return tarn::Outcome::Failed(id_ + " stands for the game's own files; it stays");
    // A store's copy of Spear keeps its other missions under these IDs:
    // they are the game's own files, not an imported patch.
    if (install::KeepsMissions(gameId_) && install::IsMissionId(id_))
      return tarn::Outcome::Failed(id_ + " is a mission of Spear of Destiny: its files are the game's own; it stays");
    // The folder is found first because the checks after it look inside it. Those three are
    // gathered rather than stopped at the first, so that the user sees every obstacle at once;
    // files are collected only when none of them refuses.
    if (tarn::Outcome found = gameFolder(removal.plan); !found.ok()) return found;
    tarn::Outcome refusals;
    refusals.add(swapped(removal.plan.gameFolder));
    refusals.add(active(removal.plan.gameFolder));
    refusals.add(lists(removal));
    if (!refusals.ok()) return refusals;
    files(removal);
    return {};
  }

 private:
  tarn::Outcome gameFolder(RemovalPlan& plan) const {
    std::string config;
    const tarn_files::FileRead read =
        tarn_files::ReadBoundedFile(options_.programFolder, install::kMainMenuFile, config);
    if (tarn_files::PastBound(read))
      return tarn::Outcome::Failed(tarn_files::ReadProblem(install::kMainMenuFile, read) +
                                   tarn_files::MenuFileAdvice(read));
    if (read != tarn_files::FileRead::kRead)
      return tarn::Outcome::Failed("there is no " + install::kMainMenuFile + " in " + options_.programFolder);
    std::optional<std::string> path;
    // The loop does not stop at a match, so with two lines for the same game the path of the later
    // one counts. An empty path on that line is refused below, even if an earlier line named a
    // folder.
    for (const tarn_files::GameLine& line : tarn_files::GameLines(config))
      if (line.id == gameId_) path = line.path;
    if (!path) return tarn::Outcome::Failed(NoGameLineComplaint(options_.programFolder, gameId_));
    plan.programFolder = options_.programFolder;
    plan.gameId = gameId_;
    plan.gameFolder = path->empty() ? "" : DosDisk(options_.drives, options_.programFolder).toHostPath(*path);
    if (plan.gameFolder.empty() || !host_folder::IsFolder(plan.gameFolder))
      return tarn::Outcome::Failed("the folder of " + gameId_ + ", \"" + *path + "\", does not exist");
    return {};
  }

  // The patch's files might be standing in for the game's own right now.
  tarn::Outcome swapped(const std::string& folder) const {
    // Two signs of a swap are looked for: the journal of a launch that was cut off, and a file
    // with a swap family's name and the backup extension. In either case the patch's files may
    // stand under other names, and a plan made from the names seen now would take the wrong ones.
    if (HasRenameJournal(options_.programFolder))
      return tarn::Outcome::Failed(install::kRenameJournal +
                                   " is left by a launch that was cut off; start tarn "
                                   "once to put the files back first");
    for (const std::string& name : host_folder::List(folder)) {
      const dos_names::NameFields fields = dos_names::SplitAtLastDot(name);
      if (text::EqualIgnoringCase(fields.extension, std::string(install::kBackupExtension)) &&
          install::FamilyOfName(fields.name) != nullptr)
        return tarn::Outcome::Failed("the game folder is swapped (" + name +
                                     " holds a game file while a patch stands in); start tarn once to put the "
                                     "files back first");
    }
    return {};
  }

  // Refuses while the game's active record names the patch for graphics or levels, as the record
  // would then point at files that are gone. A record that is absent or cannot be read does not
  // hinder the removal, but one past the size bound does, since its contents are unknown.
  tarn::Outcome active(const std::string& folder) const {
    std::string record;
    const tarn_files::FileRead read = tarn_files::ReadBoundedFile(folder, install::ActiveFile(gameId_), record);
    if (tarn_files::PastBound(read))
      return tarn::Outcome::Failed(tarn_files::ReadProblem(install::ActiveFile(gameId_), read) +
                                   "; choose a patch in the game's menu first");
    if (read != tarn_files::FileRead::kRead) return {};
    const install::ActivePatches patches = install::ParseActiveRecord(record);
    // IDs are compared without their trailing blanks and in any case, so "c01 " in the record
    // matches C01.
    for (auto [id, word] : {std::pair{patches.graphics, "graphics"}, std::pair{patches.levels, "levels"}}) {
      if (text::EqualIgnoringCase(text::RightTrimmed(id), id_))
        return tarn::Outcome::Failed(install::ActiveFile(gameId_) + " names " + id_ + " as the active " + word +
                                     " patch; choose another one in the game's menu first");
    }
    return {};
  }

  // Builds the new contents of both lists by leaving out the patch's lines. A list that is too
  // large or malformed is a refusal, but the loop goes on so that the other list's problem is told
  // as well.
  tarn::Outcome lists(Removal& removal) {
    tarn::Outcome refusals;
    bool any = false;
    for (const std::string& file : {install::GraphicsListFile(gameId_), install::LevelsListFile(gameId_)}) {
      std::string bytes;
      const tarn_files::FileRead read = tarn_files::ReadBoundedFile(options_.programFolder, file, bytes);
      if (tarn_files::PastBound(read)) {
        refusals.add(tarn_files::ReadProblem(file, read) + tarn_files::MenuFileAdvice(read));
        continue;
      }
      // A list that is not there is no fault: a patch may stand in just one of the two.
      if (read != tarn_files::FileRead::kRead) continue;
      const install::MenuFileLines list = install::SplitMenuFile(bytes);
      if (list.problem != install::MenuFileProblem::kNone) {
        refusals.add(file + " has a Ctrl-Z before its end or too many lines; the editor leaves it as it is");
        continue;
      }
      std::vector<std::string> kept;
      int line = 0;
      for (const std::string& text : list.lines) {
        // Lines are counted from 1 over the whole list, kept ones included, so the number told is
        // the one in the file before the removal.
        ++line;
        if (text::RightTrimmed(install::PatchIdOfLine(text)) != id_) {
          kept.push_back(text);
          continue;
        }
        removal.said.push_back(file + " line " + std::to_string(line) + ", " + text::RightTrimmed(text.substr(0, 78)));
      }
      // A list that loses no line is left out of the plan and so is not rewritten. With three
      // lines of which the second is the patch's, kept has two and the list is planned.
      if (kept.size() == list.lines.size()) continue;
      any = true;
      removal.plan.lists.push_back(Replacement(
          options_.programFolder, host_folder::FindEntry(options_.programFolder, file), MenuFileBytes(kept), bytes));
    }
    // That neither list has the patch can be said only when both were readable, hence the test for
    // earlier refusals.
    if (refusals.ok() && !any)
      refusals.add("neither " + install::GraphicsListFile(gameId_) + " nor " + install::LevelsListFile(gameId_) +
                   " lists " + id_);
    return refusals;
  }

  // A family member or README with the ID as extension, in any case.
  // Its saved games stay: they are the player's, and come back into play
  // when the patch is imported again under its ID.
  void files(Removal& removal) const {
    RemovalPlan& plan = removal.plan;
    for (const std::string& name : host_folder::List(plan.gameFolder)) {
      // Folders and other entries that are not ordinary files are passed over, even when their
      // extension is the ID.
      if (!host_folder::IsOrdinaryFile(host_folder::Join(plan.gameFolder, name))) continue;
      const dos_names::NameFields fields = dos_names::SplitAtLastDot(name);
      if (name.find('.') == std::string::npos || !text::EqualIgnoringCase(fields.extension, id_)) continue;
      // Saved games are sorted out before the family test, so that one can never land among the
      // files to remove.
      if (install::IsSavedGameOf(name, id_)) {
        removal.saves.push_back(name);
        continue;
      }
      if (install::FamilyOfName(fields.name) != nullptr ||
          text::EqualIgnoringCase(fields.name + "." + fields.extension, install::DocumentName(1, id_)))
        plan.files.push_back(name);
    }
  }

  const RemoveOptions& options_;
  std::string gameId_;
  std::string id_;
};

// "A", "A and B", "A, B and C".
std::string Enumerated(const std::vector<std::string>& names) {
  // The separator goes before each name: for A, B and C the loop adds "A", then ", B", then " and
  // C", the last one told by i + 1 reaching the size.
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return text;
}

// One line a file and entry: what goes (or would go) and what stays.
void PrintRemoval(std::ostream& out, const Removal& removal, const RemoveOptions& options, bool planned) {
  const char* verb = planned ? "would remove " : "removed ";
  for (const std::string& name : removal.plan.files) out << verb << ShownName(name) << "\n";
  for (const std::string& entry : removal.said) out << verb << ShownName(entry) << "\n";
  if (!removal.saves.empty())
    out << (planned ? "would keep " : "kept ") << ShownName(Enumerated(removal.saves)) << ", the saved games of "
        << text::UpperCased(options.patchId) << ", in " << ShownName(removal.plan.gameFolder) << "\n";
  // Only a plan lists the desktop entries here, with the flag that leaves them in place; after a
  // real removal RemovePatch makes the same call with false.
  if (planned)
    RemoveEntriesNaming(options.applicationsFolder, options.programFolder, text::UpperCased(options.gameId),
                        text::UpperCased(options.patchId), true, out, out);
}

}  // namespace

int RemovePatch(const RemoveOptions& options, RemovalSteps& steps, std::ostream& out, std::ostream& err) {
  const std::string what = "cannot remove " + options.patchId + " of " + text::UpperCased(options.gameId);
  const FolderLock lock(options.programFolder);
  Removal removal;
  tarn::Outcome planned;
  // A dry run is allowed while TarnDeck holds the folder, because it neither settles nor writes
  // anything. It therefore plans from the files as they stand, and is refused where a rename
  // journal is still lying there.
  if (lock.state() == FolderLock::State::kTaken && !options.dryRun) {
    planned = tarn::Outcome::Failed(FolderLock::HeldBy(options.programFolder, "leave it first"));
  } else {
    // What a cut-off tarn left is settled first, as at tarn's start: the
    // plan is made from the lists and files as they are once it is.
    if (!options.dryRun) SettleFirst(options.programFolder, options.drives, err);
    planned = RemovePlanner(options).plan(removal);
  }
  if (!planned.ok()) {
    const std::vector<std::string>& reasons = planned.reasons();
    err << "tarn remove: " << ShownName(what) << (reasons.size() == 1 ? ": " : ":\n");
    for (const std::string& reason : reasons) err << (reasons.size() == 1 ? "" : "  - ") << ShownName(reason) << "\n";
    err << "Nothing was changed.\n";
    return 1;
  }
  // The question comes after planning, so the user is asked about the exact files and lines.
  // Without an ask function the removal goes ahead at once.
  if (!options.dryRun && options.ask) {
    PrintRemoval(out, removal, options, true);
    if (!options.ask("Remove " + text::UpperCased(options.patchId) + " of " + text::UpperCased(options.gameId) + "?")) {
      out << "Nothing was removed.\n";
      return 1;
    }
  }
  if (!options.dryRun) {
    if (const tarn::Outcome done = steps.carryOut(removal.plan); !done.ok()) {
      err << "tarn remove: " << ShownName(done.message()) << "\n";
      // One reason means the undo left no problem behind. Further reasons are what could not be
      // put back, and then the journal has to stay for the next tarn to work from.
      if (done.reasons().size() == 1) {
        err << "Nothing was removed: the game folder and the lists are as they were.\n";
        return 1;
      }
      for (std::size_t i = 1; i < done.reasons().size(); ++i) err << "  " << ShownName(done.reasons()[i]) << "\n";
      err << install::kPatchJournal << " is kept: the next tarn here puts the rest back.\n";
      return 1;
    }
  }
  PrintRemoval(out, removal, options, options.dryRun);
  // A desktop entry that names the patch could only start a refused play.
  if (!options.dryRun)
    RemoveEntriesNaming(options.applicationsFolder, options.programFolder, text::UpperCased(options.gameId),
                        text::UpperCased(options.patchId), false, out, err);
  return 0;
}

}  // namespace td::setup
