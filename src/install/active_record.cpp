/*
 * Converts between an active record's text and a pair of patch ids. Reading cuts out the first
 * line, splits it into fields and fits the first two to the id width; writing fits both ids to the
 * same width before quoting them.
 */
#include "install/active_record.h"

#include <algorithm>

#include "platform/text/text.h"

namespace td::install {
namespace {

std::string PatchId(const std::string& line) { return text::FixedText(line, kPatchIdWidth); }

// The first line of a DOS text file: up to its CR (an LF alone is text to
// the program's line input).
std::string FirstLine(const std::string& contents) { return contents.substr(0, contents.find('\r')); }

}  // namespace

std::vector<std::string> WriteRecordFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  for (;;) {
    while (at < line.size() && line[at] == ' ') ++at;
    std::size_t comma;
    if (at < line.size() && line[at] == '"') {
      // Without a closing quote the field runs to the end of the line: `close` becomes the line's
      // size, the comma search from there finds nothing, and this field is the last.
      const std::size_t close = std::min(line.find('"', at + 1), line.size());
      fields.push_back(line.substr(at + 1, close - at - 1));
      // Searching from the closing quote keeps a comma inside the quotes as text.
      comma = line.find(',', close);
    } else {
      comma = line.find(',', at);
      fields.push_back(
          text::RightTrimmed(line.substr(at, comma == std::string::npos ? std::string::npos : comma - at)));
    }
    if (comma == std::string::npos) return fields;
    // After a trailing comma the loop runs once more and adds an empty field, so "A01," gives two.
    at = comma + 1;
  }
}

std::string ActiveRecordLine(const ActivePatches& patches) {
  return "\"" + PatchId(patches.graphics) + "\",\"" + PatchId(patches.levels) + "\"";
}

ActivePatches ParseActiveRecord(const std::string& contents) {
  ActivePatches patches;
  if (contents.empty()) return patches;
  const std::vector<std::string> fields = WriteRecordFields(FirstLine(contents));
  if (fields.size() > 0) patches.graphics = PatchId(fields[0]);
  if (fields.size() > 1) patches.levels = PatchId(fields[1]);
  return patches;
}

}  // namespace td::install
