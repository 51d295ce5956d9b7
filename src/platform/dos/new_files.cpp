/*
 * Builds a batch of files through start, write and finish for each one, then a single place and
 * keep. The first stored error makes the later steps fail until discard clears it. Descriptors
 * stay open from start until place succeeds or the batch is discarded, which keeps each file's
 * lock and lets place flush it.
 */
#include "platform/dos/new_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos_errors.h"
#include "platform/dos/durable_files.h"
#include "platform/dos/file_replacement.h"
#include "platform/dos/host_folder.h"
#include "platform/text/text.h"

namespace td {

NewFiles::NewFiles(std::string folder) : folder_(std::move(folder)) {}

NewFiles::~NewFiles() {
  if (!kept_) discard();
}

bool NewFiles::inFolder(const std::string& name) const {
  // FindEntry gives back the name itself when nothing matches, so Exists is what tells a match
  // from none.
  return host_folder::Exists(host_folder::Join(folder_, host_folder::FindEntry(folder_, name)));
}

bool NewFiles::inBatch(const std::string& name) const {
  for (const File& file : files_)
    if (text::EqualIgnoringCase(file.name, name)) return true;
  return false;
}

int NewFiles::start(const std::string& name) {
  if (error_ != 0) return error_;
  // This error is not stored: the open file can still be written and finished.
  if (open_) return dos_error::kIllegalCall;
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
    return error_ = dos_error::kBadFileName;
  if (inBatch(name) || inFolder(name)) return error_ = dos_error::kFileExists;
  // Creation refuses an existing temporary name, so a leftover of an earlier process with this
  // same id has to go first.
  file_replacement::RemoveLeftovers(folder_, name);
  File file{name, host_folder::Join(folder_, file_replacement::TemporaryName(name, getpid()))};
  file.fd = file_replacement::CreateTemporary(file.temporary, 0666);
  if (file.fd < 0) return error_ = dos_error::FromErrno(errno);
  files_.push_back(std::move(file));
  open_ = true;
  return dos_error::kNone;
}

int NewFiles::write(std::string_view bytes) {
  if (!open_) return dos_error::kBadFileNumber;
  if (error_ == 0) error_ = dos_error::FromErrno(durable_files::WriteAll(files_.back().fd, bytes));
  return error_;
}

int NewFiles::finish() {
  if (!open_) return dos_error::kBadFileNumber;
  // Only the writing ends here; the descriptor stays open, and the fsync in place() is what waits
  // for the data and reports its errors.
  open_ = false;
  // The write-back of this file runs while the next one is written.
  if (error_ == 0) sync_file_range(files_.back().fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  return error_;
}

int NewFiles::place(const std::function<void()>& afterEach) {
  if (placed_) return dos_error::kIllegalCall;
  if (open_) finish();
  if (error_ != 0) {
    // Copied because discard() sets error_ back to 0.
    const int error = error_;
    discard();
    return error;
  }
  // All files are flushed before the first rename, so no file gets its name while the data of
  // another may still fail to reach the disk.
  int error = 0;
  for (File& file : files_)
    if (error == 0 && fsync(file.fd) != 0) error = errno;
  // Each file keeps its writer's lock (file_replacement.h) until it has its
  // name, so no clean-up takes it for a leftover meanwhile.
  for (File& file : files_) {
    if (error != 0) break;
    // A file of the name may have come since start(): it is never replaced.
    const std::string target = host_folder::Join(folder_, file.name);
    // The look-up ignores case, while the rename refuses only what the file system holds to be the
    // same name: with "README" there, "readme" is caught here.
    error = inFolder(file.name) ? EEXIST : durable_files::MoveWithoutReplacing(file.temporary, target);
    file.placed = error == 0;
    if (file.placed && afterEach) afterEach();
  }
  if (error != 0) {
    discard();
    return dos_error::FromErrno(error);
  }
  for (File& file : files_) {
    close(file.fd);
    // Marks the descriptor as closed, so that a later discard() does not close a number that may
    // belong to another file by then.
    file.fd = -1;
  }
  durable_files::SyncFolder(folder_);
  placed_ = true;
  return dos_error::kNone;
}

void NewFiles::discard() {
  bool placedAny = false;
  for (File& file : files_) {
    if (file.fd >= 0) close(file.fd);
    file.fd = -1;
    // Each file goes under the name it has now: when the third of three fails to move, the first
    // two are removed by their final names and the third by its temporary one.
    unlink((file.placed ? host_folder::Join(folder_, file.name) : file.temporary).c_str());
    placedAny = placedAny || file.placed;
  }
  files_.clear();
  open_ = false;
  placed_ = false;
  error_ = 0;
  if (placedAny) durable_files::SyncFolder(folder_);
}

std::vector<std::string> NewFiles::names() const {
  std::vector<std::string> names;
  for (const File& file : files_) names.push_back(file.name);
  return names;
}

std::vector<NewFiles::Pending> NewFiles::pending() const {
  std::vector<Pending> pending;
  for (const File& file : files_) {
    struct stat info;
    const std::uint64_t identity = file.fd >= 0 && fstat(file.fd, &info) == 0 ? info.st_ino : 0;
    // Strips the folder and its slash: for "/a/b" the first 5 characters of the host path go, for
    // the root only 1, as its slash is the folder itself.
    pending.push_back({file.name, file.temporary.substr(folder_.size() + (folder_ == "/" ? 0 : 1)), identity});
  }
  return pending;
}

}  // namespace td
