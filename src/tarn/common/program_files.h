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
  std::string id;     // upper case
  std::string path;   // the game folder as written (DOS path), right-trimmed
  std::string title;  // as written, right-trimmed
};
// The game lines of a TARNDECK.CFG, in file order.
std::vector<GameLine> GameLines(const std::string& contents);
std::vector<GameLine> GameLines(const std::vector<std::string>& lines);

// Reads a menu file of a host folder (name in upper case, found in any
// case) as the menu program's readers take it, a piece at a time: each line
// cut to the columns a reader looks at, and no more lines than a table
// holds, so a file of any size costs a few hundred KB. False when there is
// none or it cannot be read.
bool ReadMenuFileLines(const std::string& hostFolder, const std::string& name, std::vector<std::string>& lines);

// How the read of a file went.
enum class FileRead { kRead, kMissing, kFailed, kTooLarge, kLineTooLong };

// Reads a file of a host folder whose name is given in upper case, found in
// any case, whole, through the bounded reader with the bound of its kind
// (install::BoundOfFile): a file past it is not read but refused as what
// it is, and `contents` is left empty.
FileRead ReadBoundedFile(const std::string& hostFolder, const std::string& name, std::string& contents);
// The file was there but past the bound of its kind.
inline bool PastBound(FileRead read) { return read == FileRead::kTooLarge || read == FileRead::kLineTooLong; }
// What is wrong with the file `name` after a read that was neither kRead
// nor kMissing ("PATCHES.JNL is too large (over ... bytes)"); empty for those.
std::string ReadProblem(const std::string& name, FileRead read);

// What a user can do about a menu file past its bound before a command
// that rewrites it runs ("; the editor ..."); empty for any other read.
std::string MenuFileAdvice(FileRead read);

// Whether a journal found in the folder is past its bound: what
// ReadProblem says of it then, else empty.
std::string JournalPastBound(const std::string& hostFolder, const std::string& name);

// As ReadBoundedFile: false when there is none, it cannot be read, or it is
// past its bound.
bool ReadFolderFile(const std::string& hostFolder, const std::string& name, std::string& contents);

// The entries of a host folder named MENUFLAG.<something> in any case (the
// name part exactly MENUFLAG), sorted.
// Whether a file of the folder ends a line with an LF alone (before its
// first Ctrl-Z), as a Linux editor writes it; read in pieces, whatever its size.
bool HasBareLineFeed(const std::string& hostFolder, const std::string& name);

std::vector<std::string> FlagFileNames(const std::string& hostFolder);
// The extension of a flag file name, upper case ("menuflag.wl6" -> "WL6").
std::string FlagExtension(const std::string& name);

}  // namespace td::tarn_files
