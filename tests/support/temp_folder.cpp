/*
 * Keeps one uniquely named folder on disk for as long as its object lives. The constructor creates
 * it, the other methods resolve names below it through at(), and the destructor removes it.
 * Writing makes parent folders first, and listing a missing folder gives an empty list.
 */
#include "support/temp_folder.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace td::test {

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "tarndeck-test-XXXXXX").string();
  // mkdtemp replaces the six X in place, so pattern holds the real folder name only after this
  // call.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // Passed to the filesystem calls so that a failed cleanup does not throw. Each subfolder gets
  // its permissions before the iterator's increment tries to enter it.
  std::error_code ignored;
  // Folders a test made read-only must become writable to be removed.
  for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored))
    if (it->is_directory(ignored)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void TempFolder::makeFolder(const std::string& relative) const { fs::create_directories(at(relative)); }

void TempFolder::write(const std::string& relative, const std::string& bytes) const {
  fs::path target = at(relative);
  fs::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string TempFolder::read(const std::string& relative) const {
  // A missing file reads as "", the same as an empty one.
  std::ifstream in(at(relative), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool TempFolder::exists(const std::string& relative) const { return fs::exists(at(relative)); }

std::vector<std::string> TempFolder::list(const std::string& relative) const {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(at(relative), ignored)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace td::test
