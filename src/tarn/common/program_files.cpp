/*
 * Reads menu files, flag files and journals from a host folder, and puts into words what stopped a
 * read. A name is first matched to its spelling on disk with FindEntry; then the file is taken
 * whole through ReadBoundedFile, or in pieces where its size must not matter. ReadBoundedFile
 * sorts the result into a FileRead, which ReadProblem and MenuFileAdvice turn into sentences for
 * the user. GameLines works on lines from either way of reading.
 */
#include "tarn/common/program_files.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "install/file_bounds.h"
#include "install/file_names.h"
#include "install/game_ids.h"
#include "install/menu_columns.h"
#include "install/menu_file_text.h"
#include "platform/dos/bounded_text.h"
#include "platform/dos/dos_disk.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/host_folder.h"
#include "platform/text/text.h"

namespace td::tarn_files {

std::vector<std::string> TextLines(const std::string& contents) { return install::ReaderLines(contents); }

std::vector<GameLine> GameLines(const std::string& contents) { return GameLines(TextLines(contents)); }

std::vector<GameLine> GameLines(const std::vector<std::string>& lines) {
  std::vector<GameLine> games;
  using install::MenuField;
  using install::MenuFileKind;
  for (const std::string& line : lines) {
    std::string id = install::ReadField(line, MenuFileKind::kMainMenu, MenuField::kId);
    // A line whose ID field is no game ID is passed over without a word, so the result can be
    // shorter than the file and its indexes are not line numbers.
    if (install::IsGameId(id))
      games.push_back({id, install::ReadField(line, MenuFileKind::kMainMenu, MenuField::kPath),
                       install::ReadField(line, MenuFileKind::kMainMenu, MenuField::kTitle)});
  }
  return games;
}

FileRead ReadBoundedFile(const std::string& hostFolder, const std::string& name, std::string& contents) {
  contents.clear();
  std::string path = host_folder::Join(hostFolder, host_folder::FindEntry(hostFolder, name));
  if (!host_folder::Exists(path)) return FileRead::kMissing;
  // Something of that name that is not an ordinary file, such as a folder, is a failure and not a
  // missing file, so a caller cannot take the name for free.
  if (!host_folder::IsOrdinaryFile(path)) return FileRead::kFailed;
  const TextReading reading = ReadTextWithin(path, install::BoundOfFile(name), contents);
  switch (reading.overflow) {
    case TextOverflow::kTooLarge: return FileRead::kTooLarge;
    case TextOverflow::kLineTooLong: return FileRead::kLineTooLong;
    case TextOverflow::kNone: break;
  }
  // The error counts only once both overflows are ruled out, so a file past its bound is reported
  // as that.
  return reading.error == 0 ? FileRead::kRead : FileRead::kFailed;
}

std::string ReadProblem(const std::string& name, FileRead read) {
  // The bound is looked up by name again, so the number in the message is the one the read used
  // only if `name` is the name that was read.
  const TextBound bound = install::BoundOfFile(name);
  switch (read) {
    case FileRead::kRead:
    case FileRead::kMissing: return "";
    case FileRead::kFailed: return name + " cannot be read";
    case FileRead::kTooLarge: return name + " is too large (over " + std::to_string(bound.mostBytes) + " bytes)";
    case FileRead::kLineTooLong:
      return name + " has a line too long (over " + std::to_string(bound.longestLine) + " characters)";
  }
  return "";
}

std::string MenuFileAdvice(FileRead read) {
  if (read == FileRead::kLineTooLong)
    return "; opening it in the editor and saving it cuts its lines to " + std::to_string(install::kMenuLineWidth) +
           " characters";
  // More lines than the editor holds, or bytes after its end mark.
  if (read == FileRead::kTooLarge) return "; the editor leaves it as it is";
  return "";
}

std::string JournalPastBound(const std::string& hostFolder, const std::string& name) {
  std::string contents;
  const FileRead read = ReadBoundedFile(hostFolder, name, contents);
  // A journal that is missing or cannot be read also gives "" here; a caller that must tell those
  // apart needs ReadBoundedFile.
  return PastBound(read) ? ReadProblem(name, read) : "";
}

bool ReadFolderFile(const std::string& hostFolder, const std::string& name, std::string& contents) {
  return ReadBoundedFile(hostFolder, name, contents) == FileRead::kRead;
}

bool ReadMenuFileLines(const std::string& hostFolder, const std::string& name, std::vector<std::string>& lines) {
  lines.clear();
  std::string path = host_folder::Join(hostFolder, host_folder::FindEntry(hostFolder, name));
  if (!host_folder::IsOrdinaryFile(path)) return false;
  install::MenuLineSplitter splitter(install::kMenuFileLines, install::kMenuLineWidth);
  DosFileReader reader;
  if (reader.open(path) != 0 || ReadToEnd(reader, [&splitter](std::string_view piece) { splitter.feed(piece); }) != 0)
    return false;
  // The lines are handed over only after a read without error, so a failure halfway leaves `lines`
  // empty and not cut short.
  lines = std::move(splitter.finish().lines);
  return true;
}

bool HasBareLineFeed(const std::string& hostFolder, const std::string& name) {
  std::string path = host_folder::Join(hostFolder, host_folder::FindEntry(hostFolder, name));
  if (!host_folder::IsOrdinaryFile(path)) return false;
  DosFileReader reader;
  if (reader.open(path) != 0) return false;
  bool found = false, stopped = false;
  // Kept outside the callback, so a CR that ends one piece still pairs with the LF that starts the
  // next. The starting value is no CR, so an LF as the file's first character counts as bare.
  char previous = '\0';
  ReadToEnd(reader, [&](std::string_view piece) {
    for (const char ch : piece) {
      // The callback has no way to end the reading, so once the answer is known the remaining
      // characters are skipped.
      if (found || stopped) return;
      if (ch == '\x1a') stopped = true;
      if (ch == '\n' && previous != '\r') found = true;
      previous = ch;
    }
  });
  return found;
}

std::vector<std::string> FlagFileNames(const std::string& hostFolder) {
  std::vector<std::string> names;
  for (const std::string& entry : host_folder::List(hostFolder)) {
    dos_names::NameFields fields = dos_names::SplitAtLastDot(entry);
    // An entry without a dot has no extension to name a game by, and is left out whatever its
    // name.
    if (entry.find('.') == std::string::npos) continue;
    if (!text::EqualIgnoringCase(fields.name, install::kFlagName)) continue;
    if (host_folder::IsOrdinaryFile(host_folder::Join(hostFolder, entry))) names.push_back(entry);
  }
  return names;
}

std::string FlagExtension(const std::string& name) {
  return text::UpperCased(dos_names::SplitAtLastDot(name).extension);
}

}  // namespace td::tarn_files
