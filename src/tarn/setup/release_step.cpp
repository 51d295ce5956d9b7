/*
 * Identifies the release in a game folder and prepares the record of it for the program folder.
 * FolderRelease hashes the files and only builds the write, leaving the writing to its caller;
 * ReleaseTextOf reads such a record back to spare the hashing.
 */
#include "tarn/setup/release_step.h"

#include "install/file_names.h"
#include "install/release_record.h"
#include "platform/dos/host_folder.h"
#include "tarn/common/program_files.h"
#include "tarn/common/release_identification.h"
#include "tarn/common/release_tables.h"

namespace td::setup {

ReleaseStep FolderRelease(const std::string& programFolder, const std::string& hostFolder,
                          const install::GameEdition& game, const std::string& program) {
  const install::ReleaseTable& table = releases::Known().table;
  releases::FolderContents folder(hostFolder);
  const releases::Identity identity = releases::Identify(folder, table, std::string(game.id));
  const std::vector<std::string> names = releases::OwnFileNames(folder, table, std::string(game.id), program);
  const install::ReleaseRecord record = releases::RecordOf(identity, folder, names);
  ReleaseStep step;
  // No names at all means the folder itself is reported. Otherwise the first file with an empty
  // checksum is kept, under its spelling on disk. The write below is prepared all the same, so a
  // caller must look at unreadable before using it.
  if (names.empty()) step.unreadable = hostFolder;
  for (const std::string& name : names)
    if (step.unreadable.empty() && folder.checksum(name, "md5").empty())
      step.unreadable = host_folder::Join(hostFolder, folder.find(name)->onDisk);
  step.title = identity.release ? identity.release->title() : std::string(game.title);
  step.text = releases::IdentityText(identity);
  const std::string name = install::ReleaseRecordFile(std::string(game.id));
  const std::string bytes = install::ReleaseRecordText(record);
  std::string old;
  // A record left from before is replaced under the name it has on disk, with its old bytes handed
  // along.
  if (tarn_files::ReadFolderFile(programFolder, name, old))
    step.write = Replacement(programFolder, host_folder::FindEntry(programFolder, name), bytes, old);
  else
    step.write = NewFile(programFolder, name, bytes);
  step.said = name + ": " + step.text + ", " + std::to_string(record.files.size()) +
              (record.files.size() == 1 ? " file" : " files");
  return step;
}

std::string ReleaseTextOf(const std::string& programFolder, const std::string& hostFolder,
                          const install::GameEdition& game, bool listed) {
  std::string bytes;
  // A listed folder whose record cannot be read or parsed falls through to identification from its
  // files.
  if (listed && tarn_files::ReadFolderFile(programFolder, install::ReleaseRecordFile(std::string(game.id)), bytes))
    if (const std::optional<install::ReleaseRecord> record = install::ParseReleaseRecord(bytes)) return record->label;
  releases::FolderContents folder(hostFolder);
  return releases::IdentityText(releases::Identify(folder, releases::Known().table, std::string(game.id)));
}

}  // namespace td::setup
