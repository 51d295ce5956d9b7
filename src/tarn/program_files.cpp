/*
 * Cuts the menu program's files, read whole as bytes, into lines, columns and fields, and finds
 * files in a host folder whatever the case of their names. ReadFolderFile delivers the contents;
 * GameLines and ParseActivePatches both run them through TextLines, then take fixed columns or
 * comma-separated fields. The functions share no state and need no order of calls. Short or
 * incomplete text gives empty or blank-padded values instead of an error.
 */
#include "tarn/program_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/dos/dos_names.h"
#include "platform/dos/host_folder.h"

namespace td::tarn_files {

namespace {

constexpr std::size_t kWidth = 3;

std::string Padded(std::string text) {
  text.resize(kWidth, ' ');
  return text;
}

// The fields of one write record, as field input reads them: leading
// blanks skipped; a quoted field runs to the closing quote (commas inside
// kept), an unquoted one to the next comma, right-trimmed.
std::vector<std::string> RecordFields(const std::string& line) {
  // For "P  ","L  " the first quote closes at index 4 and the comma is at 5, so the next field
  // starts at 6; the blanks inside the quotes survive. A comma at the very end adds one more,
  // empty field.
  std::vector<std::string> fields;
  std::size_t at = 0;
  for (;;) {
    while (at < line.size() && line[at] == ' ') ++at;
    std::size_t comma;
    if (at < line.size() && line[at] == '"') {
      // Without a closing quote, find gives npos and min turns it into the line's length: the
      // field takes the rest of the line and the loop ends.
      std::size_t close = std::min(line.find('"', at + 1), line.size());
      fields.push_back(line.substr(at + 1, close - at - 1));
      comma = line.find(',', close);
    } else {
      comma = line.find(',', at);
      fields.push_back(
          RightTrimmed(line.substr(at, comma == std::string::npos ? std::string::npos : comma - at)));
    }
    if (comma == std::string::npos) return fields;
    at = comma + 1;
  }
}

}  // namespace

// Compares exactly, so callers must upper-case the id first, as GameLines does.
bool IsGameId(const std::string& id) {
  static const char* const kGames[] = {"WL6", "WL1", "WL0", "SOD", "SDM", "BS6", "VSI"};
  for (const char* game : kGames)
    if (id == game) return true;
  return false;
}

std::string DataIdOf(const std::string& gameId) { return gameId == "WL0" ? "WL1" : gameId; }

std::vector<std::string> TextLines(const std::string& contents) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < contents.size()) {
    std::size_t cr = contents.find('\r', start);
    if (cr == std::string::npos) {
      lines.push_back(contents.substr(start));
      break;
    }
    lines.push_back(contents.substr(start, cr - start));
    start = cr + 1;
    // The LF is skipped only right after a CR, so "A\r\nB" gives A and B, while a text ending in
    // CR LF gives no empty last line.
    if (start < contents.size() && contents[start] == '\n') ++start;
  }
  return lines;
}

std::string Columns(const std::string& line, std::size_t first, std::size_t last) {
  // substr throws when its start lies past the end, so a line that is too short is answered here.
  // `first` must be at least 1.
  if (line.size() < first) return "";
  return line.substr(first - 1, last - first + 1);
}

std::string RightTrimmed(std::string text) {
  std::size_t end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

std::vector<GameLine> GameLines(const std::string& contents) {
  std::vector<GameLine> games;
  for (const std::string& line : TextLines(contents)) {
    std::string id = Columns(line, 1, 3);
    for (char& c : id) c = dos_names::UpperAscii(c);
    // A known id counts even on a line shorter than 127 columns; its path is then empty, and
    // callers must check for that. Repeated ids are all kept.
    if (IsGameId(id)) games.push_back({id, RightTrimmed(Columns(line, 127, 254))});
  }
  return games;
}

ActivePatches ParseActivePatches(const std::string& contents) {
  ActivePatches patches;
  std::vector<std::string> lines = TextLines(contents);
  if (lines.empty()) return patches;
  std::vector<std::string> fields = RecordFields(lines.front());
  if (fields.size() > 0) patches.graphics = Padded(fields[0]);
  if (fields.size() > 1) patches.levels = Padded(fields[1]);
  return patches;
}

bool ReadFolderFile(const std::string& hostFolder, const std::string& name, std::string& contents) {
  std::string path = host_folder::Join(hostFolder, host_folder::FindEntry(hostFolder, name));
  // `contents` is assigned only after the file has opened, so a false answer leaves the caller's
  // string as it was.
  if (!host_folder::IsOrdinaryFile(path)) return false;
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  contents.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

std::vector<std::string> FlagFileNames(const std::string& hostFolder) {
  std::vector<std::string> names;
  for (const std::string& entry : host_folder::List(hostFolder)) {
    dos_names::NameFields fields = dos_names::SplitAtLastDot(entry);
    if (entry.find('.') == std::string::npos) continue;
    if (!dos_names::EqualIgnoringCase(fields.name, "MENUFLAG")) continue;
    if (host_folder::IsOrdinaryFile(host_folder::Join(hostFolder, entry))) names.push_back(entry);
  }
  return names;
}

std::string FlagExtension(const std::string& name) {
  std::string extension = dos_names::SplitAtLastDot(name).extension;
  for (char& c : extension) c = dos_names::UpperAscii(c);
  return extension;
}

}  // namespace td::tarn_files
