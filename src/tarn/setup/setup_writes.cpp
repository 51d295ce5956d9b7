#include "tarn/setup/setup_writes.h"

#include <map>
#include <memory>

#include "install/menu_file_text.h"
#include "platform/dos/dos_disk.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/new_files.h"
#include "tarn/common/shown_name.h"
#include "tarn/settle/cut_off_work.h"

namespace td::setup {
namespace {

std::string ErrorText(int error) {
  const std::string_view text = dos_error::PlainText(error);
  return (text.empty() ? std::string("failed") : std::string(text)) + " (DOS error " + std::to_string(error) + ")";
}

tarn::Outcome Failed(const std::string& what, int error) {
  return tarn::Outcome::Failed("cannot write " + what + ": " + ErrorText(error));
}

// A folder as the only drive, current: the file's name is all a write needs.
DosDisk FolderDisk(const std::string& folder) { return DosDisk({{'C', "/"}}, folder); }

// Puts back the replacements committed so far, last first.
void PutBack(const std::vector<const FileWrite*>& replaced, std::size_t count) {
  while (count-- > 0) {
    const FileWrite& write = *replaced[count];
    DosFileWriter writer;
    if (FolderDisk(write.folder).openReplacement(write.name, writer) == 0 && writer.write(write.oldBytes) == 0)
      writer.close();
  }
}

}  // namespace

tarn::Outcome WriteTogether(const std::vector<FileWrite>& writes) {
  std::map<std::string, std::unique_ptr<NewFiles>> batches;
  std::vector<const FileWrite*> replacements;
  std::vector<std::unique_ptr<DosFileWriter>> writers;
  for (const FileWrite& write : writes) {
    if (write.replaces) {
      writers.push_back(std::make_unique<DosFileWriter>());
      int error = FolderDisk(write.folder).openReplacement(write.name, *writers.back());
      if (error == 0) error = writers.back()->write(write.bytes);
      if (error != 0) return Failed(write.name, error);
      replacements.push_back(&write);
      continue;
    }
    std::unique_ptr<NewFiles>& batch = batches[write.folder];
    if (!batch) batch = std::make_unique<NewFiles>(write.folder);
    int error = batch->start(write.name);
    if (error == 0) error = batch->write(write.bytes);
    if (error == 0) error = batch->finish();
    if (error != 0) return Failed(write.name, error);
  }
  // Every file is written before any takes its name: a full disk stops the
  // command while nothing has changed.
  for (auto& [folder, batch] : batches) {
    if (int error = batch->place()) {
      for (auto& [other, placed] : batches) placed->discard();
      return tarn::Outcome::Failed("cannot put the new files in place in " + folder + ": " + ErrorText(error));
    }
  }
  for (std::size_t i = 0; i < writers.size(); ++i) {
    if (int error = writers[i]->close()) {
      PutBack(replacements, i);
      for (auto& [folder, batch] : batches) batch->discard();
      return Failed(replacements[i]->name, error);
    }
  }
  for (auto& [folder, batch] : batches) batch->keep();
  return {};
}

std::string MenuFileBytes(const std::vector<std::string>& lines) { return install::MenuFileText(lines); }

void SettleFirst(const std::string& programFolder, const std::map<char, std::string>& drives, std::ostream& err) {
  for (const std::string& line : SettleCutOffWork(programFolder, DosDisk(drives, programFolder)))
    err << "tarn: " << ShownName(line) << "\n";
}

}  // namespace td::setup
