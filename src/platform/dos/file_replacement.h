#pragma once
// Replacing a host file whole: the new contents go to a temporary file in
// the same folder, which is flushed and then renamed over the old file, so
// a failure or a kill at any point leaves either the old file or the new one,
// never a part of either.
//
// The temporary file is "." + the file's name + ".~td" + the writer's process
// id (".TARNDECK.BAT.~td4711"). It is hidden from a host listing, and no DOS
// pattern the launch scripts or the menus use can match it: its name field
// starts with a dot, and its extension is longer than DOS allows and holds a
// "~". A temporary file left by a killed writer is removed the next time the
// same file is replaced.
#include <sys/types.h>

#include <string>

namespace td::file_replacement {

// A replacement being written.
struct Pending {
  std::string target;     // the host file to replace, as spelt on disk
  std::string temporary;  // the file being written
  std::string folder;     // the folder of both, flushed after the rename
};

// Creates the temporary file for `hostPath` (found already in its on-disk
// spelling; a symbolic link is followed to the file it names) with the old
// file's permission bits and owner, or 0666 less the umask for a new file.
// Answers 0 and the open descriptor, or a DOS error number (70 for a
// read-only file, as opening it for writing would give).
int Begin(const std::string& hostPath, Pending& pending, int& fd);

// Flushes and closes `fd`, renames the temporary file over the target and
// flushes the folder. On a failure the temporary file is removed and the
// old file stays as it was. Answers 0 or a DOS error number.
int Commit(int fd, const Pending& pending);

// Closes `fd` and removes the temporary file; the old file stays.
void Abandon(int fd, const Pending& pending);

// The temporary file's name for a file name and a process id, and the test
// the clean-up uses (any case of the name, any process id).
std::string TemporaryName(const std::string& name, pid_t writer);
bool IsTemporaryOf(const std::string& entry, const std::string& name, pid_t& writer);
// Removes the temporary files of `name` in a host folder whose writers are
// gone (this process's own included).
void RemoveLeftovers(const std::string& folder, const std::string& name);

}  // namespace td::file_replacement
