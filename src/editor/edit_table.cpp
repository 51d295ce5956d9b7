/*
 * Moves one menu file between the disk and a table of fixed-width records. Loading splits the file
 * into a temporary list and fills the table only once the whole file has been accepted, so a
 * refused file leaves the table as it was. Edits then address columns through the file's kind,
 * which is settled from the file name when the table is constructed. Saving joins the counted
 * records into one text and writes it in a single call.
 */
#include "editor/edit_table.h"

#include <map>

#include "install/file_names.h"
#include "install/games.h"
#include "install/menu_file_text.h"
#include "platform/dos/dos_errors.h"
#include "program/text_records.h"
#include "toolkit/dos_services.h"
#include "toolkit/reporting_file.h"

namespace td {
namespace {

// Built on the first call and kept. The keys come from the same name functions the editor menu
// uses, so an exact lookup finds each game's two lists.
const std::map<std::string, std::string>& MenuNames() {
  static const std::map<std::string, std::string> names = [] {
    std::map<std::string, std::string> byFile = {{install::kMainMenuFile, "main"}, {install::kAddonFile, "addon"}};
    for (const install::GameEdition& game : install::kGames) {
      byFile[install::GraphicsListFile(std::string(game.id))] = std::string(game.listName) + " graphics";
      byFile[install::LevelsListFile(std::string(game.id))] = std::string(game.listName) + " levels";
    }
    return byFile;
  }();
  return names;
}

// The lines of the file as the records hold them, or the reason the editor
// cannot take them whole.
struct FileLines {
  std::vector<std::string> lines;
  int error = dos_error::kNone;
  std::string detail;
};

FileLines ReadLines(RunScreen& screen, const std::string& fileName) {
  FileLines file;
  // Read a piece at a time: a file of any size costs no more than the table.
  install::MenuLineSplitter splitter(kEditSlots, kEditRecordWidth);
  DosFileReader reader;
  file.error = screen.machine.disk.openForReading(DiskName(fileName), reader);
  if (file.error == dos_error::kNone)
    file.error = ReadToEnd(reader, [&splitter](std::string_view piece) { splitter.feed(piece); });
  // An open or read failure returns before the splitter is asked for its result, so a partly read
  // file is never judged or loaded.
  if (file.error != dos_error::kNone) return file;
  install::MenuFileLines split = splitter.finish();
  switch (split.problem) {
    case install::MenuFileProblem::kNone: file.lines = std::move(split.lines); break;
    case install::MenuFileProblem::kStopBeforeEnd:
      // The code selects the error that is raised, while the detail text tells the user the actual
      // reason.
      file.error = dos_error::kBadFileMode;
      file.detail = fileName + " has a Ctrl-Z before its end: the editor leaves it as it is.";
      break;
    case install::MenuFileProblem::kTooManyLines:
      file.error = dos_error::kSubscriptOutOfRange;
      file.detail = fileName + " has " + std::to_string(split.lineCount) + " lines; the editor takes " +
                    std::to_string(kEditSlots) + ".";
      break;
  }
  return file;
}

std::string SavedText(const EditTable& table) {
  std::vector<std::string> records;
  // Slots count from 1, and the loop stops at count(), so an entry still being built in the work
  // slot is not saved.
  for (int slot = 1; slot <= table.count(); ++slot) records.push_back(table.record(slot));
  return install::MenuFileText(records, table.kind());
}

}  // namespace

install::MenuFileKind KindOfFile(const std::string& fileName) {
  if (fileName == install::kMainMenuFile) return install::MenuFileKind::kMainMenu;
  if (fileName == install::kAddonFile) return install::MenuFileKind::kAddons;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  if (fileName.rfind("LEVELS", 0) == 0) return install::MenuFileKind::kLevels;
  return install::MenuFileKind::kGraphics;
}

std::string MenuNameOf(const std::string& fileName) {
  const auto found = MenuNames().find(fileName);
  return found == MenuNames().end() ? "" : found->second;
}

// Members are initialised in the order the class declares them, fileName_ first, so the kind and
// menu name must read the member and not the moved-from parameter. All slots start as blank
// records.
EditTable::EditTable(std::string fileName)
    : fileName_(std::move(fileName)),
      kind_(KindOfFile(fileName_)),
      menuName_(MenuNameOf(fileName_)),
      records_(kEditSlots, std::string(kEditRecordWidth, ' ')) {}

// Only the count changes; records beyond it keep their text. A count outside 0 to 600 is brought
// to the nearer limit.
void EditTable::setCount(int count) { count_ = std::clamp(count, 0, kEditSlots); }

std::string EditTable::field(int slot, install::MenuField field) const {
  return install::ReadField(record(slot), kind_, field);
}

void EditTable::setField(int slot, install::MenuField field, std::string_view value) {
  std::string& line = record(slot);
  // The whole column: what the field did not show must not stay behind it,
  // where the launcher would read it as part of the value.
  const std::size_t width = static_cast<std::size_t>(install::ColumnsOf(kind_, field).width);
  install::WriteField(line, kind_, field, FixedText(value, width));
  // The reference points into the table, so this puts the record itself back to exactly 256
  // characters after the column write.
  line = AsRecord(line);
}

std::string EditTable::AsRecord(std::string_view line) { return install::MenuRecord(line); }

bool LoadEditTable(RunScreen& screen, EditTable& table) {
  FileLines file = ReadLines(screen, table.fileName());
  // A missing file must be told apart before the general error test below, which would refuse it.
  if (file.error == dos_error::kFileNotFound) {
    // Reported, then edited as an empty file that a save creates.
    screen.toolkit.raise(file.error);
    table.setCount(0);
    return true;
  }
  if (file.error != dos_error::kNone) {
    screen.toolkit.raise(file.error, file.detail);
    return false;
  }
  for (std::size_t i = 0; i < file.lines.size(); ++i)
    table.record(static_cast<int>(i) + 1) = EditTable::AsRecord(RightTrimmed(file.lines[i]));
  table.setCount(static_cast<int>(file.lines.size()));
  return true;
}

bool SaveEditTable(RunScreen& screen, const EditTable& table) {
  ReportingFile file(screen.toolkit);
  file.openForOutput(table.fileName());
  if (!file.isOpenForOutput()) return false;
  file.write(SavedText(table));
  // The result of close() decides whether the save counts as done.
  return file.close();
}

}  // namespace td
