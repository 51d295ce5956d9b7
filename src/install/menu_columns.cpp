/*
 * Reads and writes menu lines through one table of columns for each kind of file. ReadField and
 * WriteField both find their place through ColumnsOf, so a change to a table moves reading and
 * writing together. Columns count from 1 in the tables and from 0 in the strings.
 */
#include "install/menu_columns.h"

#include <algorithm>
#include <cstdlib>

#include "platform/text/text.h"

namespace td::install {
namespace {

using enum MenuField;

// The drive overlaps the first two columns of the path, so writing either one changes the other.
constexpr FieldColumns kMainMenuFields[] = {
    {kId, 1, 3, false, true},       {kTitle, 5, 74, true, false},   {kCommand, 80, 46, true, false},
    {kPath, 127, 128, true, false}, {kDrive, 127, 2, false, false},
};
// The path ends at column 254 and the delay fills 255 and 256, the last two of the line.
constexpr FieldColumns kAddonFields[] = {
    {kTitle, 1, 74, true, false},   {kCommand, 76, 46, true, false}, {kPath, 123, 132, true, false},
    {kDrive, 123, 2, false, false}, {kDelay, 255, 2, false, false},
};
constexpr FieldColumns kGraphicsFields[] = {
    {kId, 1, 3, false, false},
    {kTitle, 5, 74, true, false},
};
constexpr FieldColumns kLevelsFields[] = {
    {kId, 1, 3, false, false},
    {kTitle, 5, 74, true, false},
    {kExtension, 80, 32, true, false},
};

}  // namespace

std::span<const FieldColumns> FieldsOf(MenuFileKind kind) {
  switch (kind) {
    case MenuFileKind::kMainMenu: return kMainMenuFields;
    case MenuFileKind::kAddons: return kAddonFields;
    case MenuFileKind::kGraphics: return kGraphicsFields;
    case MenuFileKind::kLevels: return kLevelsFields;
  }
  std::abort();
}

const FieldColumns& ColumnsOf(MenuFileKind kind, MenuField field) {
  std::span<const FieldColumns> fields = FieldsOf(kind);
  auto found = std::find_if(fields.begin(), fields.end(), [field](const FieldColumns& f) { return f.field == field; });
  if (found == fields.end()) std::abort();
  return *found;
}

std::string ReadField(std::string_view line, MenuFileKind kind, MenuField field) {
  const FieldColumns& columns = ColumnsOf(kind, field);
  const std::size_t from = static_cast<std::size_t>(columns.first - 1);
  // The test comes first because substr throws when its start lies past the end. A levels line of
  // 85 characters gives 6 for its extension, from column 80.
  std::string text = from < line.size() ? std::string(line.substr(from, columns.width)) : std::string();
  if (columns.trimmed) text = text::RightTrimmed(text);
  if (columns.upperCased) text = text::UpperCased(text);
  return text;
}

// Only as many characters as the value has are replaced: "AB" written over "WL6" leaves "AB6". Pad
// the value to clear a whole field.
void WriteField(std::string& line, MenuFileKind kind, MenuField field, std::string_view value) {
  const FieldColumns& columns = ColumnsOf(kind, field);
  const std::size_t from = static_cast<std::size_t>(columns.first - 1);
  const std::size_t length = std::min(value.size(), static_cast<std::size_t>(columns.width));
  if (line.size() < from + length) line.resize(from + length, ' ');
  line.replace(from, length, value.substr(0, length));
}

std::string AddonTitle(std::string_view title, std::string_view author, std::string_view date) {
  const std::size_t width = static_cast<std::size_t>(ColumnsOf(MenuFileKind::kAddons, kTitle).width);
  const std::size_t authorAt = kAddonTitleHeading.find("Author");
  const std::size_t dateAt = kAddonTitleHeading.find("Date");
  std::string text(width, ' ');
  // Replaces equal lengths, so the text keeps its width and later parts stay in their columns. The
  // rooms are 39, 27 and 8 characters; a longer part is cut.
  auto put = [&text](std::size_t at, std::size_t room, std::string_view part) {
    const std::size_t length = std::min(room, part.size());
    text.replace(at, length, part.substr(0, length));
  };
  put(0, authorAt, title);
  put(authorAt, dateAt - authorAt, author);
  put(dateAt, width - dateAt, date);
  return text::RightTrimmed(text);
}

bool IsEndScreenDelay(std::string_view delay) {
  const std::size_t first = delay.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const std::size_t last = delay.find_last_not_of(' ');
  // Measures from first to last nonblank, so "5 5" counts as three and fails here.
  if (last - first + 1 > 2) return false;
  for (std::size_t at = first; at <= last; ++at)
    if (delay[at] < '0' || delay[at] > '9') return false;
  return true;
}

}  // namespace td::install
