#pragma once
// File operations whose result survives a kill or a power cut: a rename that
// never replaces, an append that is on disk when it returns, and a removal
// recorded in its folder. Paths are host paths; results are 0 or an errno
// value.
#include <string>
#include <string_view>

namespace td::durable_files {

// Writes all of `bytes`, going on after a signal; 0 or an errno value (a
// write that makes no progress is ENOSPC).
int WriteAll(int fd, std::string_view bytes);

// Flushes a folder's entries to disk. Some file systems cannot flush a
// folder (EINVAL); its entries are then as safe as they make them, and that
// counts as success.
int SyncFolder(const std::string& folder);

// Renames without ever replacing a file, even one created meanwhile.
int MoveWithoutReplacing(const std::string& from, const std::string& to);

// Appends `bytes` (creating the file when needed) and flushes the file, and
// the folder entry of a new file, to disk. A symbolic link is refused
// (ELOOP), never written through.
int AppendDurably(const std::string& path, const std::string& bytes);

// Removes a file and flushes its folder, so the removal cannot come undone.
int RemoveDurably(const std::string& path);

}  // namespace td::durable_files
