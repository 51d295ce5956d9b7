#pragma once
// Keeps a second tarn out of a program folder: an exclusive flock on the
// folder itself. The lock belongs to the open descriptor, and the descriptor
// is inherited by every program tarn starts (the menu program, the games of
// a launch and whatever they start), so the lock lasts while any of them
// runs: a game that outlives a killed tarn still keeps the next tarn from
// putting its files back underneath it.
#include <optional>
#include <string>

namespace td {

// A process that holds the lock of a folder: its id, its command line as
// `ps` would show it (the program's name, then its arguments) and whether it
// is a tarn (the menus, a play, an import) or something a tarn started and
// left running.
struct LockHolder {
  int pid = 0;
  std::string command;
  bool isTarn = false;
};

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

  // Who holds the lock of `hostFolder`, as /proc tells: of the processes
  // holding it, a tarn when one does, else the first one started. None when
  // /proc does not say (or no one holds it).
  static std::optional<LockHolder> HolderOf(const std::string& hostFolder);
  // One sentence naming who holds the lock of `hostFolder`: "another tarn
  // (pid 123, `tarn play WL6`) is running in F" and `adviceForATarn` after
  // "; " when given, or "a program left running by an earlier tarn (pid
  // 456, `dosbox`) holds F; try again once it has ended".
  static std::string HeldBy(const std::string& hostFolder, const std::string& adviceForATarn = "");

 private:
  int fd_ = -1;
  State state_ = State::kUnavailable;
  int error_ = 0;
};

}  // namespace td
