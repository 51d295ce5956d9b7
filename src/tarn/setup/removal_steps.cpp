/*
 * Carries out a removal plan as a sequence that can be taken back. carryOut collects the files'
 * identities and writes the new lists aside, and from journal.begin on every failure before the
 * journal is marked goes through undone. The files move first, the lists are saved next, and the
 * mark separates undoing from completing.
 */
#include "tarn/setup/removal_steps.h"

#include <cstring>

#include "platform/dos/dos_disk.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/durable_files.h"
#include "platform/dos/file_replacement.h"
#include "platform/dos/host_folder.h"
#include "tarn/settle/patch_journal.h"

namespace td::setup {
namespace {

std::string ErrorText(int error) {
  const std::string_view text = dos_error::PlainText(error);
  return (text.empty() ? std::string("failed") : std::string(text)) + " (DOS error " + std::to_string(error) + ")";
}

class JournalSteps : public RemovalSteps {
 public:
  explicit JournalSteps(std::function<void(int)> afterStep) : afterStep_(std::move(afterStep)) {}

  tarn::Outcome carryOut(const RemovalPlan& plan) override {
    done_ = 0;
    PatchChange change;
    change.gameId = plan.gameId;
    change.gameFolder = plan.gameFolder;
    if (tarn::Outcome taken = takenOut(plan, change); !taken.ok()) return taken;
    // Every list is written out before a file moves, so that a full disk
    // stops the removal while nothing has changed yet.
    std::vector<std::unique_ptr<DosFileWriter>> writers;
    // The writers stay open until the files have moved, and writers[i] belongs to plan.lists[i],
    // which the messages below rely on. The disk maps C: to the host's root because list.folder is
    // a host path. Old and new bytes both go into the journal's change.
    for (const FileWrite& list : plan.lists) {
      writers.push_back(std::make_unique<DosFileWriter>());
      int error = DosDisk({{'C', "/"}}, list.folder).openReplacement(list.name, *writers.back());
      if (error == 0) error = writers.back()->write(list.bytes);
      if (error != 0) return tarn::Outcome::Failed("cannot write " + list.name + ": " + ErrorText(error));
      change.lists.push_back({list.name, list.oldBytes, list.bytes, false});
    }
    PatchJournal journal(plan.programFolder);
    if (tarn::Outcome begun = journal.begin(change); !begun.ok()) return begun;
    step();
    for (const JournalFile& file : change.removed) {
      const std::string from = host_folder::Join(plan.gameFolder, file.name);
      if (int error = durable_files::MoveWithoutReplacing(from, host_folder::Join(plan.gameFolder, file.temporary)))
        return undone(journal, "cannot take out " + file.name + ": " + std::strerror(error));
      step();
    }
    // The moves are synced before the first list is closed, so that the lists do not get ahead of
    // the files on disk.
    durable_files::SyncFolder(plan.gameFolder);
    for (std::size_t i = 0; i < writers.size(); ++i) {
      if (int error = writers[i]->close())
        return undone(journal, "cannot write " + plan.lists[i].name + ": " + ErrorText(error));
      step();
    }
    if (tarn::Outcome marked = journal.listsSaved(); !marked.ok()) return undone(journal, marked.message());
    step();
    journal.finish();
    step();
    return {};
  }

 private:
  // Each file with its hidden name and the inode number that tells it there.
  static tarn::Outcome takenOut(const RemovalPlan& plan, PatchChange& change) {
    for (const std::string& name : plan.files) {
      const std::uint64_t identity = host_folder::FileIdentity(host_folder::Join(plan.gameFolder, name));
      // One file without an identity refuses the whole plan; no journal exists yet, so there is
      // nothing to undo.
      if (identity == 0)
        return tarn::Outcome::Failed("cannot remove " + name + ": it is a link, not a file of the game folder");
      change.removed.push_back(
          {name, file_replacement::TemporaryName(name, file_replacement::ThisWriter()), identity, {}});
    }
    return {};
  }

  // The failure, with what the journal could not put back.
  static tarn::Outcome undone(PatchJournal& journal, const std::string& failure) {
    // The failure is the first reason and each thing that could not be put back follows it.
    // RemovePatch takes a single reason to mean that everything is as it was.
    tarn::Outcome outcome = tarn::Outcome::Failed(failure);
    for (std::string& problem : journal.undo()) outcome.add(std::move(problem));
    return outcome;
  }

  // Two files and one list give six steps: the journal is 1, the files 2 and 3, the list 4, the
  // mark 5 and the finish 6.
  void step() {
    ++done_;
    if (afterStep_) afterStep_(done_);
  }

  std::function<void(int)> afterStep_;
  int done_ = 0;
};

}  // namespace

std::unique_ptr<RemovalSteps> JournalRemovalSteps(std::function<void(int step)> afterStep) {
  return std::make_unique<JournalSteps>(std::move(afterStep));
}

}  // namespace td::setup
