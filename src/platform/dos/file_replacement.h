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
// same file is replaced, and by the clean-up of a whole folder (tarn does
// it at its start).
//
// Whether a temporary file's writer is gone is told by a lock: the writer
// holds one on the file from just after it creates it until the file has
// its name, so a free lock means the writer is gone even when another
// process has its id by now. Only a file that cannot be opened to try the
// lock is judged by its process id alone.
#include <sys/types.h>

#include <string>
#include <vector>

namespace td::file_replacement {

// A replacement being written.
struct Pending {
  std::string target;     // the host file to replace, as spelt on disk
  std::string temporary;  // the file being written
  std::string folder;     // the folder of both, flushed after the rename
};

// Creates the temporary file for `hostPath` (found already in its on-disk
// spelling) with the old file's permission bits and owner, or 0666 less the
// umask for a new file. Answers 0 and the open descriptor, or a DOS error
// number (70 for a read-only file, as opening it for writing would give,
// and for a symbolic link, which is never written through nor replaced).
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
// This process's id, for the temporary names it gives: code above the
// platform asks here rather than the host.
pid_t ThisWriter();
bool IsTemporaryOf(const std::string& entry, const std::string& name, pid_t& writer);
// Removes the temporary files of `name` in a host folder whose writers are
// gone (this process's own included).
void RemoveLeftovers(const std::string& folder, const std::string& name);

// Whether a folder entry is a temporary file of some name, and whose.
bool IsTemporary(const std::string& entry, std::string& name, pid_t& writer);
// The temporary files of any name in a host folder whose writers are gone,
// in byte order; RemoveAllLeftovers removes them and answers those removed.
std::vector<std::string> AllLeftovers(const std::string& folder);
std::vector<std::string> RemoveAllLeftovers(const std::string& folder);

// Creates the temporary file at `hostPath` (never over an existing one) and
// takes its lock; answers the descriptor, or -1 with errno set.
int CreateTemporary(const std::string& hostPath, mode_t mode);

}  // namespace td::file_replacement
