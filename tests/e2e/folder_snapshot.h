#pragma once
// A folder's files with their contents: the state a launch must give back.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace td::test {

using Snapshot = std::map<std::string, std::string>;

// The files directly in `folder` (not below), name -> bytes.
inline Snapshot TakeSnapshot(const std::string& folder) {
  Snapshot files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    files[entry.path().filename().string()] = content.str();
  }
  return files;
}

}  // namespace td::test
