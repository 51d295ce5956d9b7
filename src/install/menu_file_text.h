#pragma once
// A menu file as the file editor takes it in and writes it out: its lines
// as records of 256 characters, at most 600 of them, saved each followed by
// CR LF. tarn import appends its entries through the same two steps, so a
// list it writes reads back as one the editor saved.
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "install/menu_columns.h"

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
  std::size_t lineCount = 0;  // the file's lines, those not kept included
};

// The one line splitter of the menu files, fed a file's bytes in pieces of
// any size as they are read: up to its first Ctrl-Z, a line ends at CR, an
// LF right after it belongs to the line end (also when the two fall in
// different pieces), an LF alone ends a line too. It keeps at most `mostLines`
// lines of at most `width` characters and only counts the rest, so reading
// a file of any size through it holds no more than the table it fills. Given
// a `take`, it hands each line over as it ends and keeps none (the menu
// program's readers, which look at a line and drop it).
class MenuLineSplitter {
 public:
  static constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();
  using TakeLine = std::function<void(const std::string&)>;

  explicit MenuLineSplitter(std::size_t mostLines = kAll, std::size_t width = kAll)
      : mostLines_(mostLines), width_(width) {}
  MenuLineSplitter(TakeLine take, std::size_t width) : mostLines_(0), width_(width), take_(std::move(take)) {}

  void feed(std::string_view piece);
  // The last line ended at a CR: an LF fed next belongs to its end.
  bool awaitsLineFeed() const { return afterCr_; }
  // The lines (and their count) once the whole file has been fed, as the
  // readers take them; a Ctrl-Z before the last byte is kStopBeforeEnd, more
  // than kMenuFileLines lines kTooManyLines.
  MenuFileLines finish();

 private:
  void endLine();

  std::size_t mostLines_;
  std::size_t width_;
  TakeLine take_;
  MenuFileLines file_;
  std::string current_;   // the line being read, cut to width_
  bool inLine_ = false;   // a byte of a line has come since the last line end
  bool afterCr_ = false;  // the last byte ended a line at its CR
  bool stopped_ = false;  // a Ctrl-Z came: the text has ended
};

// The lines of a file's bytes as the readers take them: up to its first
// Ctrl-Z; a line ends at CR, an LF right after it belongs to the line end,
// and an LF alone ends a line too (a file from a Linux editor).
std::vector<std::string> ReaderLines(std::string_view bytes);

// The lines of the bytes of a menu file in memory, as SplitMenuFile below
// but keeping at most kMenuFileLines lines of kMenuLineWidth characters (the
// lines of a file with a problem are not to be used).
//
// The lines of a file's bytes: CR LF, CR and LF alone end a line; a Ctrl-Z
// as the very last byte is the old end-of-file mark and no text.
// With a problem the lines are not to be saved back: a save would drop some.
MenuFileLines SplitMenuFile(const std::string& bytes);

// The bytes of a saved file: each record (cut or padded to 256 characters)
// and CR LF.
std::string MenuFileText(const std::vector<std::string>& records);
// The same for a file of the kind: the main menu's reader skips only an
// empty line (a line of blanks would be an item no one can see or use), so
// a blank record of TARNDECK.CFG is saved as an empty line.
std::string MenuFileText(const std::vector<std::string>& records, MenuFileKind kind);

}  // namespace td::install
