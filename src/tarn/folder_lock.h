#pragma once
// Keeps a second tarn out of a program folder: an exclusive flock on the
// folder itself, held for the lifetime of the object. The descriptor is not
// inherited by the programs tarn starts, so the lock ends with tarn.
#include <string>

namespace td {

class FolderLock {
 public:
  enum class State { kHeld, kTaken, kUnavailable };

  explicit FolderLock(const std::string& hostFolder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // kTaken: another process holds the lock. kUnavailable: the folder could
  // not be opened or the file system has no locks (errorNumber tells why).
  State state() const { return state_; }
  int errorNumber() const { return error_; }

 private:
  int fd_ = -1;
  State state_ = State::kUnavailable;
  int error_ = 0;
};

}  // namespace td
