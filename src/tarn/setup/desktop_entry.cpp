/*
 * Builds the text and file name of a desktop entry, and reads such text back to tell which game,
 * patches and program folder it belongs to. DesktopEntryText writes the lines, passing the argv
 * from PlayArguments through ExecValue and plain values through KeyLine. EntryNamesPatch and
 * EntryProgramFolder work from the X-TarnDeck lines alone, so those keys and EscapedString must
 * stay the same on the writing and reading sides. The functions work on strings only and touch no
 * files.
 */
#include "tarn/setup/desktop_entry.h"

#include <sstream>
#include <string_view>

namespace td::setup {
namespace {

constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
constexpr std::string_view kGameKey = "X-TarnDeck-Game";
constexpr std::string_view kGraphicsKey = "X-TarnDeck-Graphics";
constexpr std::string_view kLevelsKey = "X-TarnDeck-Levels";
constexpr std::string_view kProgramKey = "X-TarnDeck-Program";

// Inside double quotes only these four keep a meaning, so only they take a
// backslash; "%" is doubled outside and inside alike.
std::string QuotedArgument(const std::string& argument) {
  // An empty argument counts as not plain and comes out as "", since without quotes it would
  // vanish from the argv.
  const bool plain = !argument.empty() && argument.find_first_of(kReserved) == std::string::npos;
  std::string quoted = plain ? "" : "\"";
  for (char c : argument) {
    if (!plain && (c == '"' || c == '`' || c == '$' || c == '\\')) quoted += '\\';
    quoted += c;
    if (c == '%') quoted += '%';
  }
  return plain ? quoted : quoted + "\"";
}

// Length of a well-formed UTF-8 sequence at `at`, 0 when there is none.
std::size_t Utf8Length(const std::string& text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // Lead bytes 0xC0 and 0xC1 could only begin overlong forms, and those from 0xF5 up lie beyond
  // U+10FFFF, so both get length 0, as does a stray continuation byte.
  const std::size_t length = lead < 0x80                   ? 1
                             : lead >= 0xC2 && lead < 0xE0 ? 2
                             : lead >= 0xE0 && lead < 0xF0 ? 3
                             : lead >= 0xF0 && lead < 0xF5 ? 4
                                                           : 0;
  // Must come before the loop, which reads up to length - 1 bytes past the lead.
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
  return length;
}

std::string PatchWords(const DesktopEntry& entry) {
  const std::string graphics = entry.graphics.empty() ? "active graphics" : "graphics " + entry.graphics;
  const std::string levels = entry.levels.empty() ? "active levels" : "levels " + entry.levels;
  return graphics + ", " + levels;
}

// A title from TARNDECK.CFG is DOS text: what is not printable ASCII shows
// as "?" rather than as bytes that are no UTF-8.
std::string PrintableTitle(const std::string& title) {
  std::string shown;
  // Each byte outside the range becomes its own "?". Where char is signed, bytes from 0x80 up are
  // negative and fail the first test; where it is unsigned they fail the second.
  for (char c : title) shown += c >= 0x20 && c < 0x7F ? c : '?';
  return shown;
}

std::string KeyLine(std::string_view key, const std::string& value) {
  return std::string(key) + "=" + EscapedString(value) + "\n";
}

}  // namespace

std::string DesktopEntryFileName(const DesktopEntry& entry, int number) {
  const auto part = [](const std::string& id) { return id.empty() ? std::string("active") : id; };
  std::string name = "tarndeck-" + entry.gameId;
  // With one patch given, the other still takes its place: WL6 with levels C02 alone gives
  // "tarndeck-wl6-active-c02.desktop", with neither "tarndeck-wl6.desktop". That keeps graphics
  // C02 and levels C02 in different files.
  if (!entry.graphics.empty() || !entry.levels.empty()) name += "-" + part(entry.graphics) + "-" + part(entry.levels);
  std::string lower;
  for (char c : name) lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower + (number > 1 ? "-" + std::to_string(number) : "") + ".desktop";
}

std::vector<std::string> PlayArguments(const DesktopEntry& entry) {
  std::vector<std::string> argv = {entry.tarn, "play", entry.gameId};
  if (!entry.graphics.empty()) argv.insert(argv.end(), {"--graphics", entry.graphics});
  if (!entry.levels.empty()) argv.insert(argv.end(), {"--levels", entry.levels});
  argv.insert(argv.end(), {"--program", entry.programFolder});
  return argv;
}

std::string ExecValue(const std::vector<std::string>& argv) {
  std::string line;
  // Quoting comes first and string escaping last, the reverse of how a desktop reads the value.
  // The argument a$b is quoted to "a\$b" and then written as "a\\$b".
  for (const std::string& argument : argv) line += (line.empty() ? "" : " ") + QuotedArgument(argument);
  return EscapedString(line);
}

std::string EscapedString(const std::string& text) {
  std::string escaped;
  for (char c : text) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  // Runs after the backslashes are doubled, otherwise the one in "\s" would be doubled too. Only
  // the first blank is replaced: " a b" becomes "\sa b".
  if (!escaped.empty() && escaped[0] == ' ') escaped.replace(0, 1, "\\s");
  return escaped;
}

std::string UnfitText(const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto c = static_cast<unsigned char>(text[at]);
    // This also refuses tabs and line feeds. KeyLine does not escape a line feed, so a value
    // holding one would break into two lines of the entry.
    if (c < 0x20 || c == 0x7F) return "holds a control character";
    const std::size_t length = Utf8Length(text, at);
    if (length == 0) return "is not UTF-8 text";
    at += length;
  }
  return "";
}

std::string DesktopEntryText(const DesktopEntry& entry) {
  const std::string title = PrintableTitle(entry.title.empty() ? entry.gameId : entry.title);
  std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
  text += KeyLine("Name", "TarnDeck: " + title + " (" + PatchWords(entry) + ")");
  text += KeyLine("Comment", "Plays " + entry.gameId + " with TarnDeck, " + PatchWords(entry));
  text += "Exec=" + ExecValue(PlayArguments(entry)) + "\n";
  text += "Terminal=true\nCategories=Game;\n";
  text += KeyLine(kGameKey, entry.gameId);
  // An active patch writes no key at all, so EntryNamesPatch does not match such an entry,
  // whichever patch happens to be active.
  if (!entry.graphics.empty()) text += KeyLine(kGraphicsKey, entry.graphics);
  if (!entry.levels.empty()) text += KeyLine(kLevelsKey, entry.levels);
  text += KeyLine(kProgramKey, entry.programFolder);
  return text;
}

bool EntryNamesPatch(const std::string& text, const std::string& programFolder, const std::string& gameId,
                     const std::string& patchId) {
  bool program = false;
  bool game = false;
  bool patch = false;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // Compares whole lines, rebuilt by KeyLine with the same escaping, so C1 does not match a line
    // for C10. getline drops the line feed that KeyLine adds, hence the "\n". Case matters, so the
    // IDs must be spelled as they were written.
    program = program || line + "\n" == KeyLine(kProgramKey, programFolder);
    game = game || line + "\n" == KeyLine(kGameKey, gameId);
    patch = patch || line + "\n" == KeyLine(kGraphicsKey, patchId) || line + "\n" == KeyLine(kLevelsKey, patchId);
  }
  return program && game && patch;
}

std::optional<std::string> EntryProgramFolder(const std::string& text) {
  const std::string start = std::string(kProgramKey) + "=";
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(start)) continue;
    // EscapedString undone: "\\" a backslash, a leading "\s" a blank.
    std::string folder;
    const std::string value = line.substr(start.size());
    for (std::size_t at = 0; at < value.size(); ++at) {
      // Reads escapes in pairs from the left, so two backslashes followed by "s" give a backslash
      // and an "s", not a blank. A lone backslash at the very end is kept as it is.
      if (value[at] == '\\' && at + 1 < value.size()) {
        folder += value[at + 1] == 's' ? ' ' : value[at + 1];
        ++at;
      } else {
        folder += value[at];
      }
    }
    return folder;
  }
  return std::nullopt;
}

}  // namespace td::setup
