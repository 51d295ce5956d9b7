#include "platform/dos/durable_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos/host_folder.h"

namespace td::durable_files {
namespace {

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // "/a" has its only slash at 0, where the cut would give an empty string instead of the root.
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(fd, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (count == 0) return ENOSPC;
    // A write may take only part: of 10 bytes with a count of 4, the next round writes the last 6.
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return 0;
}

int SyncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  // The errno is saved before close, which may overwrite it.
  int error = fsync(fd) == 0 ? 0 : errno;
  close(fd);
  return error == EINVAL ? 0 : error;
}

int MoveWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These three mean that the kernel or file system does not support the flag, so the link below
  // is tried; any other error, such as EEXIST, is the final answer.
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
#endif
  // Creating a link fails when the new name exists, so check and creation are one step.
  if (link(from.c_str(), to.c_str()) == 0) {
    if (unlink(from.c_str()) == 0) return 0;
    int error = errno;
    // The old name could not be removed, so the new one is taken back rather than leaving the file
    // with two names.
    unlink(to.c_str());
    return error;
  }
  if (errno == EEXIST) return EEXIST;
  // A file system without hard links: check, then rename.
  if (host_folder::Exists(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int AppendDurably(const std::string& path, const std::string& bytes) {
  const bool created = !host_folder::Exists(path);
  // A journal that is a symbolic link is not appended to: the link may
  // lead out of the installation (ELOOP, which reads as access denied).
  int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = WriteAll(fd, bytes);
  // The data and the size are what a reader needs; fdatasync spares the
  // times.
  if (error == 0 && fdatasync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && created) error = SyncFolder(FolderOf(path));
  return error;
}

int RemoveDurably(const std::string& path) {
  if (unlink(path.c_str()) != 0) return errno;
  return SyncFolder(FolderOf(path));
}

}  // namespace td::durable_files
