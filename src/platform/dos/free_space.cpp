/*
 * Asks statvfs about the folder's file system and turns its block count into bytes.
 */
#include "platform/dos/free_space.h"

#include <sys/statvfs.h>

namespace td::free_space {

std::optional<std::uint64_t> FreeBytes(const std::string& folder) {
  struct statvfs info;
  if (statvfs(folder.c_str(), &info) != 0 || info.f_frsize == 0) return std::nullopt;
  // Blocks are counted in units of f_frsize: 1000 blocks of 4096 give 4096000.
  return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

}  // namespace td::free_space
