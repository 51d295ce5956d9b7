/*
 * Look-ups that ask the host file system afresh and cache nothing, so an answer may be stale by
 * the time a caller acts on it. Failures come back as plain values (an empty list, false, zeros);
 * only RemoveFile hands on an errno.
 */
#include "platform/dos/host_folder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>

#include "platform/text/text.h"

namespace td::host_folder {

std::string CurrentFolder() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string("/");
}

std::string Join(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::vector<std::string> List(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  closedir(dir);
  // readdir promises no order; sorting makes FindEntry's choice repeatable: of "README" and
  // "Readme", a search for "readme" gives "README".
  std::sort(names.begin(), names.end());
  return names;
}

std::string FindEntry(const std::string& folder, const std::string& name) {
  // The exact name is tried first, which spares reading the folder and lets it win over an earlier
  // entry differing in case.
  if (Exists(Join(folder, name))) return name;
  for (const std::string& entry : List(folder)) {
    if (text::EqualIgnoringCase(entry, name)) return entry;
  }
  return name;
}

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsOrdinaryFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::uint64_t FileIdentity(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? info.st_ino : 0;
}

FileStamp StampOf(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  // Seconds are widened to 64 bits before scaling: 2 s and 5 ns give 2000000005.
  return {info.st_ino, static_cast<std::uint64_t>(info.st_size),
          static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// The "||" binds tighter than "?:", so success and ENOENT both give 0.
int RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno; }

}  // namespace td::host_folder
