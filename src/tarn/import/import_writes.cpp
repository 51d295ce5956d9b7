/*
 * Carries out a finished plan in an order that lets a failure be taken back. The source's files go
 * into a batch and the new lists into open writers; then the journal records the change, the files
 * take their names, and the lists are closed one by one. Once the journal has marked the lists as
 * saved, no later step reports a failure. One Steps object counts through all of it.
 */
#include "tarn/import/import_writes.h"

#include <map>
#include <memory>

#include "platform/dos/dos_errors.h"
#include "platform/dos/durable_files.h"
#include "platform/dos/host_folder.h"
#include "platform/dos/new_files.h"
#include "tarn/settle/patch_journal.h"

namespace td {
namespace {

// The steps of an import, told to the test seam as they are done.
class Steps {
 public:
  explicit Steps(const std::function<void(int)>& after) : after_(after) {}
  void done() {
    ++done_;
    if (after_) after_(done_);
  }

 private:
  // A reference, so the caller's function has to live as long as the Steps.
  const std::function<void(int)>& after_;
  int done_ = 0;
};

// The source's files into the batch, each under the name the plan gives it.
class CopySink : public SourceSink {
 public:
  CopySink(NewFiles& batch, const ImportPlan& plan, Steps& steps) : batch_(batch), steps_(steps) {
    // Keyed by source index, because the source hands over files by index and not in the plan's
    // order of names.
    for (const PlannedCopy& copy : plan.copies) targets_[copy.source] = copy.target;
  }
  // target_ is kept for the error texts of take and end. An index outside the plan would make at()
  // throw; Wanted asks for the planned ones only.
  tarn::Outcome begin(std::size_t index) override {
    target_ = targets_.at(index);
    return written(batch_.start(target_));
  }
  tarn::Outcome take(std::string_view bytes) override { return written(batch_.write(bytes)); }
  tarn::Outcome end() override {
    tarn::Outcome finished = written(batch_.finish());
    if (finished.ok()) steps_.done();
    return finished;
  }

 private:
  tarn::Outcome written(int error) const {
    if (error == 0) return {};
    return tarn::Outcome::Failed("cannot write " + target_ + ": " + DosErrorText(error));
  }

  NewFiles& batch_;
  Steps& steps_;
  std::map<std::size_t, std::string> targets_;
  std::string target_;
};

std::vector<std::size_t> Wanted(const ImportPlan& plan) {
  std::vector<std::size_t> wanted;
  for (const PlannedCopy& copy : plan.copies) wanted.push_back(copy.source);
  return wanted;
}

}  // namespace

std::string DosErrorText(int error) {
  const std::string_view text = dos_error::PlainText(error);
  return (text.empty() ? std::string("failed") : std::string(text)) + " (DOS error " + std::to_string(error) + ")";
}

namespace {

// Reads the batch's pending files, so it has to be called after the copying and before they are
// placed.
PatchChange ChangeOf(const ImportTarget& target, const NewFiles& batch, const std::vector<ListUpdate>& lists) {
  PatchChange change;
  change.gameId = target.gameId;
  change.gameFolder = target.gameFolder;
  for (const NewFiles::Pending& file : batch.pending())
    change.added.push_back({file.name, file.temporary, file.identity, {}});
  // A list that did not exist is recorded as nullopt, which keeps it apart from one that was there
  // but empty.
  for (const ListUpdate& list : lists)
    change.lists.push_back(
        {list.name, list.existed ? std::optional(list.oldBytes) : std::nullopt, list.newBytes, false});
  return change;
}

}  // namespace

tarn::Outcome CarryOutImport(PatchSource& source, const ImportPlan& plan, const ImportTarget& target,
                             const std::vector<ListUpdate>& lists, const std::function<void(int)>& afterStep) {
  Steps steps(afterStep);
  NewFiles batch(target.gameFolder);
  CopySink sink(batch, plan, steps);
  if (tarn::Outcome copied = source.read(Wanted(plan), sink); !copied.ok()) return copied;
  // Every list is written out before a file takes its name, so that a full
  // disk stops the import while nothing has changed yet.
  std::vector<std::unique_ptr<DosFileWriter>> writers;
  // The writers stay open past this loop and match the lists by position: writers[i] belongs to
  // lists[i] when they are closed below.
  for (const ListUpdate& list : lists) {
    writers.push_back(std::make_unique<DosFileWriter>());
    int error = target.programDisk.openReplacement(list.name, *writers.back());
    if (error == 0) error = writers.back()->write(list.newBytes);
    if (error != 0) return tarn::Outcome::Failed("cannot write " + list.name + ": " + DosErrorText(error));
  }
  PatchJournal journal(target.programFolder);
  // The record has to exist before the first file takes its name, or an import killed in between
  // would leave files no journal tells of.
  if (tarn::Outcome begun = journal.begin(ChangeOf(target, batch, lists)); !begun.ok()) return begun;
  steps.done();
  if (int error = batch.place([&steps] { steps.done(); })) {
    journal.undo();
    return tarn::Outcome::Failed("cannot put the files in place: " + DosErrorText(error));
  }
  for (std::size_t i = 0; i < lists.size(); ++i) {
    // The lists close only after the files are in place, so no new list entry comes before the
    // files it stands for.
    if (int error = writers[i]->close()) {
      batch.discard();
      journal.undo();
      return tarn::Outcome::Failed("cannot write " + lists[i].name + ": " + DosErrorText(error));
    }
    steps.done();
  }
  // Until this mark succeeds, a failure still takes back both the files and the lists.
  if (tarn::Outcome marked = journal.listsSaved(); !marked.ok()) {
    batch.discard();
    journal.undo();
    return marked;
  }
  steps.done();
  // From here the files stay; only the journal is left to end.
  batch.keep();
  journal.finish();
  steps.done();
  return {};
}

}  // namespace td
