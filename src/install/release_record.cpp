/*
 * Writes and reads the text of a release record. ParseReleaseRecord cuts the text into lines,
 * splits each at its tabs with Fields and goes by the first word; FileOf turns a file line into a
 * RecordedFile or refuses it. Lines that don't fit are passed over without a word, so only a
 * missing release line makes the whole parse fail.
 */
#include "install/release_record.h"

#include <charconv>
#include <string_view>

namespace td::install {
namespace {

// Empty columns are kept, and an empty line gives one empty field, so the result always has a
// fields[0] to look at.
std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', at);
    fields.emplace_back(line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
    if (tab == std::string_view::npos) return fields;
    at = tab + 1;
  }
}

std::optional<RecordedFile> FileOf(const std::vector<std::string>& fields) {
  if (fields.size() != 5 || fields[1].empty()) return std::nullopt;
  RecordedFile file{fields[1], 0, fields[3], fields[4]};
  const std::string& size = fields[2];
  const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), file.size);
  // from_chars stops at the first character that is no digit without calling it an error: for
  // "1024x" it reads 1024 and leaves `end` at the x. Only the comparison with the end of the text
  // refuses such a size.
  if (size.empty() || error != std::errc() || end != size.data() + size.size()) return std::nullopt;
  return file;
}

}  // namespace

std::string ReleaseRecordText(const ReleaseRecord& record) {
  std::string text = "# TarnDeck: the release of the game's folder when it was added, and its files\n";
  text += "release\t" + record.key + "\t" + record.label + "\n";
  for (const RecordedFile& file : record.files)
    text += "file\t" + file.name + "\t" + std::to_string(file.size) + "\t" + file.kind + "\t" + file.checksum + "\n";
  return text;
}

std::optional<ReleaseRecord> ParseReleaseRecord(const std::string& text) {
  std::optional<ReleaseRecord> record;
  std::vector<RecordedFile> files;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line(text.data() + at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string> fields = Fields(line);
    // The first well-formed release line wins; a later one is ignored.
    if (fields[0] == "release" && fields.size() == 3 && !record) record = ReleaseRecord{fields[1], fields[2], {}};
    if (fields[0] == "file")
      if (std::optional<RecordedFile> file = FileOf(fields)) files.push_back(std::move(*file));
  }
  // Files are gathered apart from the record, so file lines that stand before the release line
  // count too.
  if (record) record->files = std::move(files);
  return record;
}

}  // namespace td::install
