#pragma once
// The file editor's data: every line of one menu file as a record of 256
// characters, in a table of 600 slots (the slot after the last record is
// the work slot a new entry is built in), the kind of the file (which is
// also its column layout) and the menu name its prompts use.
#include <string>
#include <string_view>
#include <vector>

#include "install/menu_columns.h"
#include "install/menu_file_text.h"
#include "program/run.h"

namespace td {

constexpr int kEditRecordWidth = install::kMenuLineWidth;
constexpr int kEditSlots = install::kMenuFileLines;
constexpr int kEditTitleWidth = 74;

// By the file name as the editor menu gives it, compared exactly:
// TARNDECK.CFG, ADDON.CFG, a name starting with LEVELS, else a graphics list.
install::MenuFileKind KindOfFile(const std::string& fileName);
// "main", "addon", "registered graphics", ...; empty for a name of no menu.
std::string MenuNameOf(const std::string& fileName);

class EditTable {
 public:
  explicit EditTable(std::string fileName);

  const std::string& fileName() const { return fileName_; }
  // The kind of file, and so the column layout of its records.
  install::MenuFileKind kind() const { return kind_; }
  const std::string& menuName() const { return menuName_; }

  int count() const { return count_; }
  void setCount(int count);
  // Slots 1 to 600; slot count() + 1 is the work slot.
  std::string& record(int slot) { return records_.at(static_cast<std::size_t>(slot - 1)); }
  const std::string& record(int slot) const { return records_.at(static_cast<std::size_t>(slot - 1)); }
  // A field of a record as the readers take it, and written into its
  // columns: the value fills the whole column, blank-padded.
  std::string field(int slot, install::MenuField field) const;
  void setField(int slot, install::MenuField field, std::string_view value);

  // A text as a record holds it: right-trimmed, then blank-padded or cut to
  // 256 characters.
  static std::string AsRecord(std::string_view line);

 private:
  std::string fileName_;
  install::MenuFileKind kind_;
  std::string menuName_;
  std::vector<std::string> records_;
  int count_ = 0;
};

// Loads the file into the table. A file that is missing is reported (error
// 53) and leaves an empty table, which a save then creates; a file of more
// than 600 lines, or with a Ctrl-Z before its last byte, is reported and
// refused (false), since editing it would drop the lines the table or the
// readers cannot hold.
bool LoadEditTable(RunScreen& screen, EditTable& table);

// Writes records 1 to count() as lines of exactly 256 characters and CR LF
// (a blank line of the main menu as an empty line, which it skips),
// replacing the file whole; false (after one error screen) when it could
// not be written, and the old file stays.
bool SaveEditTable(RunScreen& screen, const EditTable& table);

}  // namespace td
