/*
 * Tries once for an exclusive flock on a folder and keeps the descriptor open only when the lock
 * is held.
 */
#include "platform/process/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace td {

FolderLock::FolderLock(const std::string& hostFolder) {
  // No O_CLOEXEC: the programs tarn starts hold the lock with it.
  fd_ = open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  int result;
  do {
    result = flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    state_ = State::kHeld;
    return;
  }
  error_ = errno;
  state_ = error_ == EWOULDBLOCK ? State::kTaken : State::kUnavailable;
  close(fd_);
  fd_ = -1;
}

// Closed without LOCK_UN, which would release the lock for the programs that inherited the
// descriptor too.
FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace td
