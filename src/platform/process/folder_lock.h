#pragma once
// Keeps a second tarn out of a program folder: an exclusive flock on the
// folder itself. The lock belongs to the open descriptor, and the descriptor
// is inherited by every program tarn starts (the menu program, the games of
// a launch and whatever they start), so the lock lasts while any of them
// runs: a game that outlives a killed tarn still keeps the next tarn from
// putting its files back underneath it.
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
