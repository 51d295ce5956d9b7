#include "tarn/import/import_writes.h"

#include <map>
#include <memory>

#include "platform/dos/dos_errors.h"
#include "platform/dos/durable_files.h"
#include "platform/dos/host_folder.h"
#include "platform/dos/new_files.h"

namespace td {
namespace {

// The source's files into the batch, each under the name the plan gives it.
class CopySink : public SourceSink {
 public:
  CopySink(NewFiles& batch, const ImportPlan& plan) : batch_(batch) {
    for (const PlannedCopy& copy : plan.copies) targets_[copy.source] = copy.target;
  }
  tarn::Outcome begin(std::size_t index) override {
    target_ = targets_.at(index);
    return written(batch_.start(target_));
  }
  tarn::Outcome take(std::string_view bytes) override { return written(batch_.write(bytes)); }
  tarn::Outcome end() override { return written(batch_.finish()); }

 private:
  tarn::Outcome written(int error) const {
    if (error == 0) return {};
    return tarn::Outcome::Failed("cannot write " + target_ + ": " + DosErrorText(error));
  }

  NewFiles& batch_;
  std::map<std::size_t, std::string> targets_;
  std::string target_;
};

std::vector<std::size_t> Wanted(const ImportPlan& plan) {
  std::vector<std::size_t> wanted;
  for (const PlannedCopy& copy : plan.copies) wanted.push_back(copy.source);
  return wanted;
}

// Puts back the lists replaced so far, last first: the old bytes, or no file.
void PutBack(const DosDisk& disk, const std::vector<ListUpdate>& lists, std::size_t replaced) {
  while (replaced-- > 0) {
    const ListUpdate& list = lists[replaced];
    if (!list.existed) {
      durable_files::RemoveDurably(disk.toHostPath(list.name));
      continue;
    }
    DosFileWriter writer;
    if (disk.openReplacement(list.name, writer) == 0 && writer.write(list.oldBytes) == 0) writer.close();
  }
}

}  // namespace

std::string DosErrorText(int error) {
  const std::string_view text = dos_error::PlainText(error);
  return (text.empty() ? std::string("failed") : std::string(text)) + " (DOS error " + std::to_string(error) + ")";
}

tarn::Outcome CarryOutImport(PatchSource& source, const ImportPlan& plan, const std::string& gameFolder,
                             const DosDisk& programDisk, const std::vector<ListUpdate>& lists) {
  NewFiles batch(gameFolder);
  CopySink sink(batch, plan);
  if (tarn::Outcome copied = source.read(Wanted(plan), sink); !copied.ok()) return copied;
  // Every list is written out before a file takes its name, so that a full
  // disk stops the import while nothing has changed yet.
  std::vector<std::unique_ptr<DosFileWriter>> writers;
  for (const ListUpdate& list : lists) {
    writers.push_back(std::make_unique<DosFileWriter>());
    int error = programDisk.openReplacement(list.name, *writers.back());
    if (error == 0) error = writers.back()->write(list.newBytes);
    if (error != 0) return tarn::Outcome::Failed("cannot write " + list.name + ": " + DosErrorText(error));
  }
  if (int error = batch.place())
    return tarn::Outcome::Failed("cannot put the files in place: " + DosErrorText(error));
  for (std::size_t i = 0; i < lists.size(); ++i) {
    if (int error = writers[i]->close()) {
      PutBack(programDisk, lists, i);
      return tarn::Outcome::Failed("cannot write " + lists[i].name + ": " + DosErrorText(error));
    }
  }
  batch.keep();
  return {};
}

}  // namespace td
