#include "platform/dos/folder_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <memory>

namespace td::host_folder {
namespace {

constexpr std::size_t kReadSize = 32 * 1024;
constexpr int kOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

enum class Kind { kFile, kFolder, kNeither };

// An entry whose kind the directory does not give outright: a link is
// followed to a file only, an untold entry is looked at without following.
Kind LookedUp(int folder, const char* name, unsigned char type) {
  struct stat info;
  if (type == DT_UNKNOWN) {
    if (fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return Kind::kNeither;
    if (S_ISDIR(info.st_mode)) return Kind::kFolder;
    if (S_ISREG(info.st_mode)) return Kind::kFile;
    if (!S_ISLNK(info.st_mode)) return Kind::kNeither;
  }
  return fstatat(folder, name, &info, 0) == 0 && S_ISREG(info.st_mode) ? Kind::kFile : Kind::kNeither;
}

Kind KindOf(int folder, const dirent64& entry) {
  if (entry.d_type == DT_REG) return Kind::kFile;
  if (entry.d_type == DT_DIR) return Kind::kFolder;
  if (entry.d_type == DT_LNK || entry.d_type == DT_UNKNOWN) return LookedUp(folder, entry.d_name, entry.d_type);
  return Kind::kNeither;
}

bool IsDotName(const char* name) { return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)); }

// What one level of the walk keeps from folder to folder: the directory
// buffer, the names read (each ended by a NUL) and their kinds.
struct Level {
  std::unique_ptr<char[]> buffer{new char[kReadSize]};
  std::string names;
  std::vector<std::pair<std::size_t, bool>> entries;  // offset in `names`, whether a folder
  FolderListing listing;
};

class Walk {
 public:
  Walk(int depth, const FolderVisit& visit) : levels_(static_cast<std::size_t>(depth) + 1), visit_(visit) {}

  void folder(int fd, std::string& path, std::size_t level) {
    Level& here = levels_[level];
    read(fd, here);
    if (!visit_(path, here.listing) || level + 1 >= levels_.size()) return;
    for (std::string_view name : here.listing.folders) {
      const int child = openat(fd, name.data(), kOpenFlags);
      if (child < 0) continue;
      const std::size_t length = path.size();
      path.append(path.empty() || path.back() != '/' ? "/" : "").append(name);
      folder(child, path, level + 1);
      close(child);
      path.resize(length);
    }
  }

 private:
  static void read(int fd, Level& level) {
    level.names.clear();
    level.entries.clear();
    for (;;) {
      const ssize_t got = getdents64(fd, level.buffer.get(), kReadSize);
      if (got <= 0) break;
      for (ssize_t at = 0; at < got;) {
        const auto* entry = reinterpret_cast<const dirent64*>(level.buffer.get() + at);
        at += entry->d_reclen;
        if (IsDotName(entry->d_name)) continue;
        const Kind kind = KindOf(fd, *entry);
        if (kind == Kind::kNeither) continue;
        level.entries.push_back({level.names.size(), kind == Kind::kFolder});
        level.names.append(entry->d_name, std::strlen(entry->d_name) + 1);
      }
    }
    // Views are made once every name is in, so that none is moved after.
    level.listing.files.clear();
    level.listing.folders.clear();
    for (const auto& [offset, isFolder] : level.entries)
      (isFolder ? level.listing.folders : level.listing.files).push_back(level.names.c_str() + offset);
  }

  std::vector<Level> levels_;
  const FolderVisit& visit_;
};

}  // namespace

bool WalkFolders(const std::string& root, int depth, const FolderVisit& visit) {
  const int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  std::string path = root;
  path.reserve(root.size() + 256);
  Walk(depth < 0 ? 0 : depth, visit).folder(fd, path, 0);
  close(fd);
  return true;
}

}  // namespace td::host_folder
