#include "platform/dos/bounded_text.h"

#include <algorithm>
#include <string_view>

#include "platform/dos/dos_disk.h"

namespace td {
namespace {

// The length of the line the piece ends in, counted on from `line`, the
// length of the line the piece began in; npos once a line is past `longest`.
std::size_t LineAfter(std::string_view piece, std::size_t line, std::size_t longest) {
  for (const char ch : piece) {
    line = ch == '\r' || ch == '\n' ? 0 : line + 1;
    if (line > longest) return std::string::npos;
  }
  return line;
}

}  // namespace

TextReading ReadTextWithin(const std::string& hostPath, const TextBound& bound, std::string& contents) {
  contents.clear();
  TextReading reading;
  DosFileReader reader;
  if ((reading.error = reader.open(hostPath)) != 0) return reading;
  std::size_t line = 0;
  for (;;) {
    std::string_view piece;
    if ((reading.error = reader.read(piece)) != 0 || piece.empty()) break;
    // A line too long is told before the size, as what a file of one huge
    // line is.
    const std::size_t fits = std::min(piece.size(), bound.mostBytes - contents.size());
    if ((line = LineAfter(piece.substr(0, fits), line, bound.longestLine)) == std::string::npos) {
      reading.overflow = TextOverflow::kLineTooLong;
    } else if (fits < piece.size()) {
      reading.overflow = TextOverflow::kTooLarge;
    }
    if (reading.overflow != TextOverflow::kNone) break;
    contents.append(piece);
  }
  if (!reading.ok()) contents.clear();
  return reading;
}

}  // namespace td
