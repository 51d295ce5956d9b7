/*
 * Turns a PatchChange into the text of a patch journal and back. Text writes a header,
 * tab-separated records one to a line, then "end" and, for a saved change, "saved"; Parse splits
 * such lines and hands the records to ParseRecord. Names and contents pass through Escaped, so a
 * tab or line feed inside them cannot break a record apart. The closing word shows Parse that the
 * records are complete, and the checksums show that list contents are unaltered. Shorter records
 * without these checks are still read, but make the answer kOlder.
 */
#include "tarn/settle/journal_text.h"

#include <cstdint>
#include <vector>

namespace td::journal_text {
namespace {

// Parse skips this line for its leading "#"; text added on a further line would need a "#" of its
// own.
const std::string kHeader =
    "# TarnDeck patch journal: tarn was changing a game's patches or setting up. The next tarn here undoes the "
    "change (or completes it, once \"saved\" is below).\n";
const std::string kEnd = "end";
const std::string kSaved = "saved";
const char kHex[] = "0123456789abcdef";

// The result is printable ASCII only. The unsigned byte matters where char is signed, as a
// negative value would index outside kHex: byte 0xe9 gives digits 14 and 9, written \xe9.
std::string Escaped(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\')
      text += "\\\\";
    else if (c == '\t')
      text += "\\t";
    else if (c == '\r')
      text += "\\r";
    else if (c == '\n')
      text += "\\n";
    else if (byte < 0x20 || byte >= 0x7f)
      text += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
    else
      text += c;
  }
  return text;
}

// Takes lower case only, the form kHex writes; -1 marks anything else.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reverses Escaped and refuses an unknown escape or a backslash at the end. On false, `bytes` may
// hold the part decoded so far.
bool Unescaped(const std::string& text, std::string& bytes) {
  bytes.clear();
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\\') {
      bytes += text[at];
      continue;
    }
    if (++at >= text.size()) return false;
    switch (text[at]) {
      case '\\': bytes += '\\'; break;
      case 't': bytes += '\t'; break;
      case 'r': bytes += '\r'; break;
      case 'n': bytes += '\n'; break;
      case 'x': {
        // A digit beyond the end of the text counts as -1, so a cut-off \x is refused, not read
        // past. For \xe9 the value is 14 * 16 + 9 = 233.
        const int high = at + 1 < text.size() ? HexDigit(text[at + 1]) : -1;
        const int low = at + 2 < text.size() ? HexDigit(text[at + 2]) : -1;
        if (high < 0 || low < 0) return false;
        bytes += static_cast<char>(high * 16 + low);
        at += 2;
        break;
      }
      default: return false;
    }
  }
  return true;
}

// "-" stands for no contents and a bare "=" for empty contents, so the two stay distinct; contents
// that are themselves a dash become "=-".
std::string ContentsField(const std::optional<std::string>& bytes) { return bytes ? "=" + Escaped(*bytes) : "-"; }
std::string SumField(const std::optional<std::string>& bytes) { return bytes ? Checksum(*bytes) : "-"; }

bool ContentsOf(const std::string& field, std::optional<std::string>& bytes) {
  if (field == "-") {
    bytes.reset();
    return true;
  }
  if (field.empty() || field[0] != '=') return false;
  std::string unescaped;
  if (!Unescaped(field.substr(1), unescaped)) return false;
  bytes = std::move(unescaped);
  return true;
}

// Nineteen digits always fit in 64 bits, so stoull cannot throw here; a sign or a blank is refused
// as well.
bool Number(const std::string& field, std::uint64_t& value) {
  if (field.empty() || field.size() > 19 || field.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::stoull(field);
  return true;
}

// Empty fields are kept and there is always at least one, which is why ParseRecord may read
// fields[0] unasked. "list", a name, "-" and "=" joined by three tabs give four fields.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

// An add or remove line: 4 fields from an older tarn, 6 from this one.
bool ParseFile(const std::vector<std::string>& fields, JournalFile& file, bool& older) {
  if (fields.size() != 4 && fields.size() != 6) return false;
  older = fields.size() == 4;
  std::uint64_t modified = 0;
  if (!Number(fields[3], file.identity) || !Unescaped(fields[1], file.name) || !Unescaped(fields[2], file.temporary))
    return false;
  // The short form carries no size or time, so only the identity is set and the stamp keeps its
  // defaults.
  if (older) return true;
  file.stamp.inode = file.identity;
  if (!Number(fields[4], file.stamp.size) || !Number(fields[5], modified)) return false;
  file.stamp.modified = static_cast<std::int64_t>(modified);
  return true;
}

// A list or file line: 4 fields from an older tarn (no checksums), 6 from
// this one, whose contents must match their checksums.
bool ParseList(const std::vector<std::string>& fields, JournalList& list, bool& older) {
  if (fields.size() != 4 && fields.size() != 6) return false;
  older = fields.size() == 4;
  if (!Unescaped(fields[1], list.name) || !ContentsOf(fields[2], list.oldBytes) ||
      !ContentsOf(fields[3], list.newBytes))
    return false;
  // The sums are taken over the decoded bytes, not the escaped text; for absent contents both
  // sides are "-".
  return older || (fields[4] == SumField(list.oldBytes) && fields[5] == SumField(list.newBytes));
}

// One record of the part before "end"; false for one not in either form.
bool ParseRecord(const std::vector<std::string>& fields, PatchChange& change, bool& headed, bool& older) {
  const std::string& word = fields[0];
  bool olderLine = false;
  // A second heading fails this condition, falls through to the last branch and is refused; so
  // does a second patch line below.
  if ((word == "game" || word == "setup") && fields.size() == 3 && !headed) {
    change.setup = word == "setup";
    headed = true;
    return Unescaped(fields[1], change.gameId) && Unescaped(fields[2], change.gameFolder);
  }
  if (word == "patch" && fields.size() == 2 && change.patchId.empty())
    return Unescaped(fields[1], change.patchId) && !change.patchId.empty();
  if (word == "add" || word == "remove") {
    JournalFile file;
    if (!ParseFile(fields, file, olderLine)) return false;
    (word == "add" ? change.added : change.removed).push_back(std::move(file));
  } else if (word == "list" || word == "file") {
    JournalList list;
    list.inGameFolder = word == "file";
    if (!ParseList(fields, list, olderLine)) return false;
    change.lists.push_back(std::move(list));
  } else {
    return false;
  }
  // One short record is enough to mark the whole journal as older, whatever follows it.
  older = older || olderLine;
  return true;
}

}  // namespace

// Always sixteen lower-case digits, so ParseList can compare sums as text. Empty contents give the
// starting value, cbf29ce484222325, which differs from the "-" of absent contents.
std::string Checksum(const std::string& bytes) {
  // 64-bit FNV-1a: enough to tell contents apart that a hand or a torn
  // write changed.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  std::string text(16, '0');
  // Filled from the right, lowest four bits first, which keeps leading zeros.
  for (int at = 15; at >= 0; --at, hash >>= 4) text[at] = kHex[hash & 15];
  return text;
}

// The saved form is the unsaved one with a single line added after "end". Records are always
// written in the long form that ParseFile and ParseList check.
std::string Text(const PatchChange& change, bool saved) {
  std::string text = kHeader + (change.setup ? "setup\t" : "game\t") + Escaped(change.gameId) + "\t" +
                     Escaped(change.gameFolder) + "\n";
  if (!change.patchId.empty()) text += "patch\t" + Escaped(change.patchId) + "\n";
  for (const auto& [word, files] : {std::pair{"add", &change.added}, std::pair{"remove", &change.removed}})
    for (const JournalFile& file : *files)
      text += std::string(word) + "\t" + Escaped(file.name) + "\t" + Escaped(file.temporary) + "\t" +
              std::to_string(file.stamp.inode) + "\t" + std::to_string(file.stamp.size) + "\t" +
              std::to_string(file.stamp.modified) + "\n";
  for (const JournalList& list : change.lists)
    text += (list.inGameFolder ? "file\t" : "list\t") + Escaped(list.name) + "\t" + ContentsField(list.oldBytes) +
            "\t" + ContentsField(list.newBytes) + "\t" + SumField(list.oldBytes) + "\t" + SumField(list.newBytes) +
            "\n";
  return text + kEnd + "\n" + (saved ? kSaved + "\n" : "");
}

// Records are added to `change` without clearing it first, so it must come in fresh; after kBroken
// it may be partly filled and is not to be used.
Form Parse(const std::string& text, PatchChange& change, bool& saved) {
  bool ended = false;
  bool headed = false;
  bool older = false;
  saved = false;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // Text ends every line with a line feed, so a last line without one was cut short, even if it
    // reads "saved".
    if (end == std::string::npos) return Form::kBroken;
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line[0] == '#') continue;
    // After "end" only one "saved" may follow, apart from blank and "#" lines.
    if (ended) {
      if (line != kSaved || saved) return Form::kBroken;
      saved = true;
    } else if (line == kEnd) {
      ended = true;
    } else if (!ParseRecord(Fields(line), change, headed, older)) {
      return Form::kBroken;
    }
  }
  if (!ended || !headed) return Form::kBroken;
  // A change of lists alone needs no patch ID to count as whole; one that adds or removes files
  // does.
  const bool files = !change.added.empty() || !change.removed.empty();
  // Files without the patch's ID are an older tarn's journal too.
  return older || (files && change.patchId.empty()) ? Form::kOlder : Form::kWhole;
}

}  // namespace td::journal_text
