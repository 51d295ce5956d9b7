#pragma once
// The import tests' shelf: a program folder TD with a WL6 game in GAME on a
// temporary drive C:, patches made as folders or .zip archives beside them,
// and snapshots of the folders to compare before and after.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "install/menu_columns.h"
#include "install/menu_file_text.h"
#include "support/temp_folder.h"
#include "support/zip_archive.h"
#include "tarn/config_line.h"
#include "tarn/import/import_command.h"

namespace td::test {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;  // path -> contents

inline Files Snapshot(const std::string& folder) {
  Files files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().lexically_relative(folder).generic_string()] = bytes.str();
  }
  return files;
}

// The files of both, those of `b` where both have a path.
inline Files operator+(Files a, const Files& b) {
  for (const auto& [path, bytes] : b) a[path] = bytes;
  return a;
}

// A list line as the editor saves it.
inline std::string ListLine(const std::string& id, const std::string& title) {
  std::string line = install::BlankMenuLine();
  install::WriteField(line, install::MenuFileKind::kGraphics, install::MenuField::kId, id);
  install::WriteField(line, install::MenuFileKind::kGraphics, install::MenuField::kTitle, title);
  return line + "\r\n";
}

inline const Files kOwnLower = {{"vswap.wl6", "own vswap"},       {"vgahead.wl6", "own vgahead"},
                                {"vgagraph.wl6", "own vgagraph"}, {"vgadict.wl6", "own vgadict"},
                                {"maphead.wl6", "own maphead"},   {"gamemaps.wl6", "own gamemaps"},
                                {"wolf3d", "#!/bin/sh\n"}};

inline std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

inline Files Uppered(const Files& files) {
  Files upper;
  for (const auto& [name, bytes] : files) upper[Upper(name)] = bytes;
  return upper;
}

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// A program folder TD with a WL6 game in GAME (C: is the temporary folder),
// each list holding one patch, and a patch to import next to them.
class Shelf {
 public:
  explicit Shelf(const Files& own = kOwnLower) {
    // A whole program folder (colours, text viewer), so that tarn check
    // finds nothing in it but what an import leaves.
    folder.write("TD/COLOR.CFG", "23,31,112,2,7\r\n");
    folder.write("TD/TARNDECK.CFG", ConfigLine("BAT", "Shelf", "", "") + ConfigLine("TXT", "", "less", "") +
                                        ConfigLine("WL6", "Wolfenstein 3-D", "WOLF3D", "C:\\GAME") +
                                        ConfigLine("SOD", "Spear of Destiny", "SPEAR", "C:\\SPEAR"));
    // Short lines as a hand-made list has them; a save makes them records.
    folder.write("TD/GRAPHICS.WL6", "A01 Blue stone castle\r\n");
    folder.write("TD/LEVELS.WL6", "B01 Castle of shadows\r\n");
    folder.makeFolder("GAME");
    for (const auto& [name, bytes] : own) folder.write("GAME/" + name, bytes);
  }

  // The patch as a folder "castle" or an archive "castle.zip"; answers its path.
  std::string patch(const Files& files, bool zipped, const std::string& name = "castle") const {
    if (!zipped) {
      for (const auto& [path, bytes] : files) folder.write(name + "/" + path, bytes);
      return folder.at(name);
    }
    std::vector<ZipEntry> entries;
    for (const auto& [path, bytes] : files) entries.push_back({path, bytes});
    WriteZip(folder.at(name + ".zip"), entries);
    return folder.at(name + ".zip");
  }

  ImportOptions options(const std::string& source) const {
    ImportOptions options;
    options.programFolder = folder.at("TD");
    options.gameId = "wl6";
    options.source = source;
    options.drives = {{'C', folder.path()}};
    return options;
  }

  Outcome import(const ImportOptions& options) const {
    std::ostringstream out, err;
    const int status = ImportPatch(options, out, err);
    return {status, out.str(), err.str()};
  }
  Outcome import(const std::string& source) const { return import(options(source)); }

  Files game() const { return Snapshot(folder.at("GAME")); }
  Files program() const { return Snapshot(folder.at("TD")); }

  TempFolder folder;
};

inline const Files kGraphicsPatch = {
    {"Castle/Walls/VSWAP.WL6", "patch walls"},     {"Castle/Art/vgahead.wl6", "patch vgahead"},
    {"Castle/Art/VgaGraph.Wl6", "patch vgagraph"}, {"Castle/Art/VGADICT.wl6", "patch vgadict"},
    {"Castle/readme.txt", "Castle readme"},        {"Castle/CONFIG.WL6", "no family"}};
inline const Files kLevelsPatch = {{"maps/MAPHEAD.WL6", "patch maphead"},
                                   {"maps/deeper/GameMaps.wl6", "patch gamemaps"},
                                   {"Castle.TXT", "Castle notes"},
                                   {"maps/VSWAP.SOD", "another game's"}};

// The hidden files of the program and the game folder.
inline std::vector<std::string> HiddenFiles(const Shelf& shelf) {
  std::vector<std::string> hidden;
  for (const char* folder : {"TD", "GAME"})
    for (const std::string& name : shelf.folder.list(folder))
      if (name[0] == '.') hidden.push_back(std::string(folder) + "/" + name);
  return hidden;
}

}  // namespace td::test
