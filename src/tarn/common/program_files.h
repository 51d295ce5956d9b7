#pragma once
// The few pieces of the menu program's own files that tarn needs, read
// straight from the host folder (tarn does not link the menu program) in
// the installation format: TARNDECK.CFG game lines, and the flag files,
// MENUFLAG.<ext> in any case. Lines end at CR, LF or CR LF, as with the
// menu program's line input.
#include <string>
#include <vector>

namespace td::tarn_files {

// The lines of a DOS text file, up to its first Ctrl-Z (where the menu
// program's reading of a text file ends).
std::vector<std::string> TextLines(const std::string& contents);

struct GameLine {
  std::string id;    // upper case
  std::string path;  // the game folder as written (DOS path), right-trimmed
};
// The game lines of a TARNDECK.CFG, in file order.
std::vector<GameLine> GameLines(const std::string& contents);

// Reads a file of a host folder whose name is given in upper case, found
// in any case. False when there is none or it cannot be read.
bool ReadFolderFile(const std::string& hostFolder, const std::string& name, std::string& contents);

// The entries of a host folder named MENUFLAG.<something> in any case (the
// name part exactly MENUFLAG), sorted.
std::vector<std::string> FlagFileNames(const std::string& hostFolder);
// The extension of a flag file name, upper case ("menuflag.wl6" -> "WL6").
std::string FlagExtension(const std::string& name);

}  // namespace td::tarn_files
