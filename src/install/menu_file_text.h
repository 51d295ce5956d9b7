#pragma once
// A menu file as the file editor takes it in and writes it out: its lines
// as records of 256 characters, at most 600 of them, saved each followed by
// CR LF. tarn import appends its entries through the same two steps, so a
// list it writes reads back as one the editor saved.
#include <string>
#include <string_view>
#include <vector>

namespace td::install {

// The most lines the editor holds; a file of more is not taken.
inline constexpr int kMenuFileLines = 600;

// A text as a record holds it: blank-padded or cut to 256 characters.
std::string MenuRecord(std::string_view line);

enum class MenuFileProblem {
  kNone,
  kStopBeforeEnd,  // a Ctrl-Z before the last byte hides the rest from the readers
  kTooManyLines,   // more than kMenuFileLines lines
};

struct MenuFileLines {
  std::vector<std::string> lines;  // as the file holds them, without line ends
  MenuFileProblem problem = MenuFileProblem::kNone;
};

// The lines of a file's bytes as the readers take them: up to its first
// Ctrl-Z; a line ends at CR, an LF right after it belongs to the line end,
// and an LF alone ends a line too (a file from a Linux editor).
std::vector<std::string> ReaderLines(std::string_view bytes);

// The lines of a file's bytes as ReaderLines takes them (CR LF, CR or LF
// alone end a line); a Ctrl-Z as the very last byte is the old end-of-file
// mark and no text.
// With a problem the lines are not to be saved back: a save would drop some.
MenuFileLines SplitMenuFile(const std::string& bytes);

// The bytes of a saved file: each record (cut or padded to 256 characters)
// and CR LF.
std::string MenuFileText(const std::vector<std::string>& records);

}  // namespace td::install
