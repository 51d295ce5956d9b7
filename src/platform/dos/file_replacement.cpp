#include "platform/dos/file_replacement.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>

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

// A writer takes the lock a moment after it creates the file: a file that
// new, of a live process id, may be one whose lock is still to come.
constexpr std::time_t kLockGraceSeconds = 10;

enum class LockState { kHeld, kFree, kUnknown };

LockState LockOf(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return LockState::kUnknown;
  LockState state = LockState::kUnknown;
  if (flock(fd, LOCK_SH | LOCK_NB) == 0)
    state = LockState::kFree;
  else if (errno == EWOULDBLOCK)
    state = LockState::kHeld;
  close(fd);
  return state;
}

bool ProcessGone(pid_t writer) { return kill(writer, 0) != 0 && errno == ESRCH; }

bool ChangedLately(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && std::time(nullptr) - info.st_mtime < kLockGraceSeconds;
}

// This process writes one replacement of a file at a time and holds its
// lock, so a temporary file of its own process id without the lock is a
// leftover of an earlier process that had the same id; so is one of a live
// id without the lock, unless it is new enough to be waiting for it.
bool WriterGone(const std::string& path, pid_t writer) {
  switch (LockOf(path)) {
    case LockState::kHeld: return false;
    case LockState::kFree: return writer == getpid() || ProcessGone(writer) || !ChangedLately(path);
    case LockState::kUnknown: break;
  }
  return writer == getpid() || ProcessGone(writer);
}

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
    const std::string path = host_folder::Join(folder, entry);
    if (IsTemporaryOf(entry, name, writer) && WriterGone(path, writer)) unlink(path.c_str());
  }
}

bool IsTemporary(const std::string& entry, std::string& name, pid_t& writer) {
  const std::size_t marker = entry.rfind(kMarker);
  if (marker == std::string::npos || marker < 2 || entry[0] != '.') return false;
  name = entry.substr(1, marker - 1);
  return IsTemporaryOf(entry, name, writer);
}

std::vector<std::string> AllLeftovers(const std::string& folder) {
  std::vector<std::string> leftovers;
  for (const std::string& entry : host_folder::List(folder)) {
    std::string name;
    pid_t writer = 0;
    if (IsTemporary(entry, name, writer) && WriterGone(host_folder::Join(folder, entry), writer))
      leftovers.push_back(entry);
  }
  return leftovers;
}

std::vector<std::string> RemoveAllLeftovers(const std::string& folder) {
  std::vector<std::string> removed;
  for (const std::string& entry : AllLeftovers(folder))
    if (unlink(host_folder::Join(folder, entry).c_str()) == 0) removed.push_back(entry);
  if (!removed.empty()) durable_files::SyncFolder(folder);
  return removed;
}

int CreateTemporary(const std::string& hostPath, mode_t mode) {
  const int fd = open(hostPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  // A file system without locks still takes the file: its leftovers are
  // then judged by the process id.
  if (fd >= 0) flock(fd, LOCK_EX | LOCK_NB);
  return fd;
}

std::string TemporaryName(const std::string& name, pid_t writer) {
  return "." + name + kMarker + std::to_string(writer);
}

pid_t ThisWriter() { return getpid(); }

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
  pending.target = hostPath;
  pending.folder = FolderOf(pending.target);
  const std::string name = NameOf(pending.target);
  struct stat old;
  const bool exists = lstat(pending.target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return dos_error::FromErrno(errno);
  // Nothing is written through a symbolic link, which may lead out of the
  // installation (an ACTIVE.WL6 linked to a file of the user's elsewhere):
  // a link, dangling or not, is refused, it and what it names left as they
  // are. Only the file's own entry is looked at; its folders are taken as
  // they resolve. The rename below replaces an entry and never follows one,
  // so a link made meanwhile is replaced, not written through.
  if (exists && !S_ISREG(old.st_mode)) return dos_error::kAccessDenied;
  // A read-only file is not replaced: it could not be written in place.
  if (exists && faccessat(AT_FDCWD, pending.target.c_str(), W_OK, AT_EACCESS) != 0) return dos_error::FromErrno(errno);
  RemoveLeftovers(pending.folder, name);
  pending.temporary = host_folder::Join(pending.folder, TemporaryName(name, getpid()));
  fd = CreateTemporary(pending.temporary, exists ? 0600 : 0666);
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
  // The rename comes before the close, so that the temporary file is never
  // without its writer's lock while it has its temporary name.
  if (error == 0 && std::rename(pending.temporary.c_str(), pending.target.c_str()) != 0) error = errno;
  // The data is on disk already: a close has nothing more to report.
  close(fd);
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
  unlink(pending.temporary.c_str());
  if (fd >= 0) close(fd);
}

}  // namespace td::file_replacement
