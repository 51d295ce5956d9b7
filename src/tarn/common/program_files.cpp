/*
 * Reads menu and flag files straight from a host folder. The file readers first look up the
 * entry's real spelling with FindEntry and open only ordinary files. ReadFolderFile holds a whole
 * file in memory, while ReadMenuFileLines and HasBareLineFeed take theirs in pieces.
 */
#include "tarn/common/program_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>
#include <utility>

#include "install/file_names.h"
#include "install/game_ids.h"
#include "install/menu_columns.h"
#include "install/menu_file_text.h"
#include "platform/dos/dos_disk.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/host_folder.h"
#include "platform/text/text.h"

namespace td::tarn_files {

std::vector<std::string> TextLines(const std::string& contents) { return install::ReaderLines(contents); }

// TextLines answers a vector, so this calls the overload below and not itself.
std::vector<GameLine> GameLines(const std::string& contents) { return GameLines(TextLines(contents)); }

std::vector<GameLine> GameLines(const std::vector<std::string>& lines) {
  std::vector<GameLine> games;
  using install::MenuField;
  using install::MenuFileKind;
  for (const std::string& line : lines) {
    std::string id = install::ReadField(line, MenuFileKind::kMainMenu, MenuField::kId);
    // Lines with any other ID are passed over. Duplicates are kept: a game listed twice comes back
    // twice.
    if (install::IsGameId(id))
      games.push_back({id, install::ReadField(line, MenuFileKind::kMainMenu, MenuField::kPath)});
  }
  return games;
}

bool ReadFolderFile(const std::string& hostFolder, const std::string& name, std::string& contents) {
  std::string path = host_folder::Join(hostFolder, host_folder::FindEntry(hostFolder, name));
  if (!host_folder::IsOrdinaryFile(path)) return false;
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  contents.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

bool ReadMenuFileLines(const std::string& hostFolder, const std::string& name, std::vector<std::string>& lines) {
  // Cleared first and filled only after a complete read, so a failure leaves no lines, neither old
  // ones nor half a file.
  lines.clear();
  std::string path = host_folder::Join(hostFolder, host_folder::FindEntry(hostFolder, name));
  if (!host_folder::IsOrdinaryFile(path)) return false;
  install::MenuLineSplitter splitter(install::kMenuFileLines, install::kMenuLineWidth);
  DosFileReader reader;
  if (reader.open(path) != 0 || ReadToEnd(reader, [&splitter](std::string_view piece) { splitter.feed(piece); }) != 0)
    return false;
  lines = std::move(splitter.finish().lines);
  return true;
}

bool HasBareLineFeed(const std::string& hostFolder, const std::string& name) {
  std::string path = host_folder::Join(hostFolder, host_folder::FindEntry(hostFolder, name));
  if (!host_folder::IsOrdinaryFile(path)) return false;
  DosFileReader reader;
  if (reader.open(path) != 0) return false;
  // These live outside the callback because a CR may end one piece and its LF begin the next. In
  // "a\r\nb\n" the first LF follows a CR and passes; the second follows b and sets found.
  // Returning from the callback leaves only that piece, so later pieces need the same test.
  bool found = false, stopped = false;
  char previous = '\0';
  ReadToEnd(reader, [&](std::string_view piece) {
    for (const char ch : piece) {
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
    // A bare MENUFLAG has no extension to name a game.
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
