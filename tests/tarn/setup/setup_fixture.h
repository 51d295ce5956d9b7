#pragma once
// Made-up game folders and whole-tree snapshots for the setup commands'
// tests: data files of an edition (any case), its program, and every file
// below a folder with its bytes.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace td::test {

// The data file name parts of a whole set with GAMEMAPS or MAPTEMP.
inline std::vector<std::string> DataFiles(const std::string& maps = "GAMEMAPS") {
  return {"VSWAP", "VGAHEAD", "VGAGRAPH", "VGADICT", "AUDIOHED", "AUDIOT", "MAPHEAD", maps};
}

// Writes NAME.EXT for each name part below `folder` of `root`, `lower` for
// lower-case names, leaving out `without`.
inline void WriteGameFiles(const TempFolder& root, const std::string& folder, const std::string& extension,
                           bool lower = false, const std::string& without = "", const std::string& maps = "GAMEMAPS") {
  for (const std::string& part : DataFiles(maps)) {
    if (part == without) continue;
    std::string name = part + "." + extension;
    if (lower)
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    root.write(folder + "/" + name, "the game's own " + part + "\r\n");
  }
}

// Every file below `folder`, by its path from there, with its bytes.
inline std::map<std::string, std::string> TreeSnapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) {
      files[entry.path().string().substr(folder.size())] = "(folder)";
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().string().substr(folder.size())] = bytes.str();
  }
  return files;
}

}  // namespace td::test
