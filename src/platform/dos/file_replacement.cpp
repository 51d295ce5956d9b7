#include "platform/dos/file_replacement.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/dos/dos_errors.h"
#include "platform/dos/durable_files.h"
#include "platform/dos/host_folder.h"
#include "platform/text/text.h"

namespace td::file_replacement {
namespace {

const std::string kMarker = ".~td";
constexpr std::size_t kLongestProcessId = 10;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A symbolic link to a file is replaced at the file it names, so that the
// link stays a link; a dangling one is replaced by the new file.
std::string FollowedLink(const std::string& hostPath) {
  struct stat info;
  if (lstat(hostPath.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return hostPath;
  char* real = realpath(hostPath.c_str(), nullptr);
  if (real == nullptr) return hostPath;
  std::string path = real;
  std::free(real);
  return path;
}

// This process writes one replacement of a file at a time, so a temporary
// file of its own process id is a leftover of an earlier process that had
// the same id.
bool WriterGone(pid_t writer) { return writer == getpid() || (kill(writer, 0) != 0 && errno == ESRCH); }

// The old file's permission bits, and its owner where this user may give
// it (root may; anyone else keeps the file as their own, as a copy would).
bool TakeOver(int fd, const struct stat& old) {
  if ((old.st_uid != geteuid() || old.st_gid != getegid()) && fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Not allowed: the new file is this user's.
  }
  return fchmod(fd, old.st_mode & 07777) == 0;
}

}  // namespace

void RemoveLeftovers(const std::string& folder, const std::string& name) {
  for (const std::string& entry : host_folder::List(folder)) {
    pid_t writer = 0;
    if (IsTemporaryOf(entry, name, writer) && WriterGone(writer)) unlink(host_folder::Join(folder, entry).c_str());
  }
}

std::string TemporaryName(const std::string& name, pid_t writer) {
  return "." + name + kMarker + std::to_string(writer);
}

bool IsTemporaryOf(const std::string& entry, const std::string& name, pid_t& writer) {
  const std::size_t digitsAt = 1 + name.size() + kMarker.size();
  if (entry.size() <= digitsAt || entry.size() > digitsAt + kLongestProcessId || entry[0] != '.') return false;
  if (!text::EqualIgnoringCase(entry.substr(1, name.size()), name)) return false;
  if (entry.compare(1 + name.size(), kMarker.size(), kMarker) != 0) return false;
  const std::string digits = entry.substr(digitsAt);
  if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
  const long long id = std::stoll(digits);
  if (id <= 0 || id > INT_MAX) return false;
  writer = static_cast<pid_t>(id);
  return true;
}

int Begin(const std::string& hostPath, Pending& pending, int& fd) {
  fd = -1;
  pending.target = FollowedLink(hostPath);
  pending.folder = FolderOf(pending.target);
  const std::string name = NameOf(pending.target);
  struct stat old;
  const bool exists = stat(pending.target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return dos_error::FromErrno(errno);
  if (exists && !S_ISREG(old.st_mode)) return dos_error::kAccessDenied;
  // A read-only file is not replaced: it could not be written in place.
  if (exists && faccessat(AT_FDCWD, pending.target.c_str(), W_OK, AT_EACCESS) != 0)
    return dos_error::FromErrno(errno);
  RemoveLeftovers(pending.folder, name);
  pending.temporary = host_folder::Join(pending.folder, TemporaryName(name, getpid()));
  fd = open(pending.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
  // A file is created in its folder: when that is missing, the folder is.
  if (fd < 0) return errno == ENOENT ? dos_error::kPathNotFound : dos_error::FromErrno(errno);
  if (exists && !TakeOver(fd, old)) {
    const int error = errno;
    Abandon(fd, pending);
    fd = -1;
    return dos_error::FromErrno(error);
  }
  return dos_error::kNone;
}

int Commit(int fd, const Pending& pending) {
  int error = fsync(fd) == 0 ? 0 : errno;
  // On Linux the descriptor is gone even when close() reports EINTR.
  if (close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error == 0 && std::rename(pending.temporary.c_str(), pending.target.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(pending.temporary.c_str());
    return dos_error::FromErrno(error);
  }
  // The rename is durable only once the folder is on disk too. A folder
  // that cannot be flushed is written by the system later; the file is
  // already in place, so that is no failure of the write.
  durable_files::SyncFolder(pending.folder);
  return dos_error::kNone;
}

void Abandon(int fd, const Pending& pending) {
  if (fd >= 0) close(fd);
  unlink(pending.temporary.c_str());
}

}  // namespace td::file_replacement
