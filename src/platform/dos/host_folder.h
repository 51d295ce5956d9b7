#pragma once
// Host folder look-ups behind the DOS disk: listing, finding an entry by a
// name in any case, and telling files from folders. Paths are absolute.
#include <cstdint>
#include <string>
#include <vector>

namespace td::host_folder {

// `folder` + "/" + `name`, without doubling the slash of the root.
std::string Join(const std::string& folder, const std::string& name);
// Entry names of a folder in byte order, without "." and ".."; empty when
// the folder cannot be read.
std::vector<std::string> List(const std::string& folder);
// The spelling of `name` on disk: the exact name if it exists, else the first
// entry (in byte order) equal to it ignoring case, else `name` itself.
std::string FindEntry(const std::string& folder, const std::string& name);

bool Exists(const std::string& path);          // any kind, dangling links too
bool IsFolder(const std::string& path);        // links followed
bool IsOrdinaryFile(const std::string& path);  // a regular file, links followed
// What tells one regular file from another that later takes its name (its
// inode number), links not followed; 0 for anything else or nothing.
std::uint64_t FileIdentity(const std::string& path);
// A regular file's inode number, size and modification time (in
// nanoseconds), which a rename keeps and a rewrite does not; all 0 for
// anything else or nothing. Links are not followed.
struct FileStamp {
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path);
// The process's working folder; "/" when it cannot be told.
std::string CurrentFolder();
// Removes a file; 0, or the errno. A file that is not there is no failure.
int RemoveFile(const std::string& path);

}  // namespace td::host_folder
