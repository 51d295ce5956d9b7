/*
 * Cuts a menu file's bytes into lines and joins records back into bytes. The splitter carries an
 * unfinished line, a pending CR and the Ctrl-Z stop from one feed to the next; finish comes last,
 * as it moves the result out. ReaderLines runs it without limits, SplitMenuFile with the editor's.
 */
#include "install/menu_file_text.h"

#include <algorithm>
#include <utility>

#include "install/menu_columns.h"
#include "platform/text/text.h"

namespace td::install {

std::string MenuRecord(std::string_view line) { return text::FixedText(line, kMenuLineWidth); }

void MenuLineSplitter::endLine() {
  // Lines past mostLines_ are dropped but still counted, which lets finish report a file that is
  // too long.
  if (take_) {
    take_(current_);
  } else if (file_.lines.size() < mostLines_) {
    file_.lines.push_back(current_);
  }
  ++file_.lineCount;
  current_.clear();
  inLine_ = false;
}

void MenuLineSplitter::feed(std::string_view piece) {
  if (stopped_) {
    if (!piece.empty()) file_.problem = MenuFileProblem::kStopBeforeEnd;
    return;
  }
  const std::size_t stop = piece.find('\x1a');
  if (stop != std::string_view::npos) {
    stopped_ = true;
    if (stop + 1 < piece.size()) file_.problem = MenuFileProblem::kStopBeforeEnd;
    piece = piece.substr(0, stop);
  }
  // The CR that closed the previous piece has already ended its line; without this its LF would
  // count as an extra empty line.
  if (afterCr_ && !piece.empty()) {
    afterCr_ = false;
    if (piece.front() == '\n') piece.remove_prefix(1);
  }
  while (!piece.empty()) {
    // CR LF, CR and LF alone (a file from a Linux editor) all end a line.
    const std::size_t end = std::min(piece.find_first_of("\r\n"), piece.size());
    inLine_ = true;
    // Characters past width_ are skipped, yet the scan still runs to the line's real end.
    if (current_.size() < width_) current_.append(piece.substr(0, std::min(end, width_ - current_.size())));
    if (end == piece.size()) return;
    const bool carriageReturn = piece[end] == '\r';
    endLine();
    piece.remove_prefix(end + 1);
    if (!carriageReturn) continue;
    if (piece.empty()) {
      afterCr_ = true;
    } else if (piece.front() == '\n') {
      piece.remove_prefix(1);
    }
  }
}

MenuFileLines MenuLineSplitter::finish() {
  // A last line without a line end counts too: "a", CR, "b" gives two lines, "a", CR only one.
  if (inLine_) endLine();
  if (file_.problem == MenuFileProblem::kNone && file_.lineCount > static_cast<std::size_t>(kMenuFileLines))
    file_.problem = MenuFileProblem::kTooManyLines;
  return std::move(file_);
}

std::vector<std::string> ReaderLines(std::string_view bytes) {
  MenuLineSplitter splitter;
  splitter.feed(bytes);
  return splitter.finish().lines;
}

MenuFileLines SplitMenuFile(const std::string& bytes) {
  MenuLineSplitter splitter(kMenuFileLines, kMenuLineWidth);
  splitter.feed(bytes);
  return splitter.finish();
}

std::string MenuFileText(const std::vector<std::string>& records) {
  std::string text;
  text.reserve(records.size() * (kMenuLineWidth + 2));
  for (const std::string& record : records) text += MenuRecord(record) + "\r\n";
  return text;
}

std::string MenuFileText(const std::vector<std::string>& records, MenuFileKind kind) {
  if (kind != MenuFileKind::kMainMenu) return MenuFileText(records);
  std::string text;
  for (const std::string& record : records) {
    // An empty record counts as blank as well.
    const bool blank = record.find_first_not_of(' ') == std::string::npos;
    text += blank ? std::string("\r\n") : MenuFileText({record});
  }
  return text;
}

}  // namespace td::install
