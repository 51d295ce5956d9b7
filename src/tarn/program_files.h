#pragma once
// The few pieces of the menu program's own files that tarn needs, read by
// small parsers of its own (tarn does not link the menu program):
//
// - TARNDECK.CFG game lines: the id in columns 1-3 (upper-cased), the game
//   folder in columns 127-254 (right-trimmed). Lines end at CR; an LF right
//   after the CR belongs to the line end, as with the menu program's line
//   input (an LF alone is text).
// - ACTIVE.<id>: one write record of two texts, "P  ","L  ", each padded or
//   cut to three characters.
// - Flag files: the names MENUFLAG.<ext> in any case.
#include <string>
#include <vector>

namespace td::tarn_files {

// WL6 WL1 WL0 SOD SDM BS6 VSI.
bool IsGameId(const std::string& id);
// The extension of a game's own data files: WL1 for WL0, else the id.
std::string DataIdOf(const std::string& gameId);

// The lines of a DOS text file.
std::vector<std::string> TextLines(const std::string& contents);

// Columns `first` to `last` (1-based) of a line, as far as the line reaches.
std::string Columns(const std::string& line, std::size_t first, std::size_t last);
std::string RightTrimmed(std::string text);

struct GameLine {
  std::string id;    // upper case
  std::string path;  // the game folder as written (DOS path), right-trimmed
};
// The game lines of a TARNDECK.CFG, in file order.
std::vector<GameLine> GameLines(const std::string& contents);

struct ActivePatches {
  std::string graphics = "   ";  // three characters, blank-padded
  std::string levels = "   ";
};
// The two texts of an ACTIVE file; a missing field stays three blanks.
ActivePatches ParseActivePatches(const std::string& contents);

// Reads a file of a host folder whose name is given in upper case, found
// in any case. False when there is none or it cannot be read.
bool ReadFolderFile(const std::string& hostFolder, const std::string& name, std::string& contents);

// The entries of a host folder named MENUFLAG.<something> in any case (the
// name part exactly MENUFLAG), sorted.
std::vector<std::string> FlagFileNames(const std::string& hostFolder);
// The extension of a flag file name, upper case ("menuflag.wl6" -> "WL6").
std::string FlagExtension(const std::string& name);

}  // namespace td::tarn_files
