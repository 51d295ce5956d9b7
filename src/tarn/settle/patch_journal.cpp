#include "tarn/settle/patch_journal.h"

#include <cerrno>
#include <cstring>

#include "install/file_names.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/durable_files.h"
#include "platform/dos/file_replacement.h"
#include "platform/dos/host_folder.h"
#include "platform/text/text.h"
#include "tarn/common/program_files.h"

namespace td {
namespace {

const std::string kHeader =
    "# TarnDeck patch journal: tarn was changing a game's patches. The next tarn here undoes the change "
    "(or completes it, once \"saved\" is below).\n";
const std::string kEnd = "end";
const std::string kSaved = "saved";

std::string Escaped(const std::string& bytes) {
  static const char kHex[] = "0123456789abcdef";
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

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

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

std::string ContentsField(const std::optional<std::string>& bytes) { return bytes ? "=" + Escaped(*bytes) : "-"; }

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

std::string JournalText(const PatchChange& change) {
  std::string text = kHeader + "game\t" + Escaped(change.gameId) + "\t" + Escaped(change.gameFolder) + "\n";
  for (const auto& [word, files] : {std::pair{"add", &change.added}, std::pair{"remove", &change.removed}})
    for (const JournalFile& file : *files)
      text += std::string(word) + "\t" + Escaped(file.name) + "\t" + Escaped(file.temporary) + "\t" +
              std::to_string(file.identity) + "\n";
  for (const JournalList& list : change.lists)
    text += "list\t" + Escaped(list.name) + "\t" + ContentsField(list.oldBytes) + "\t" + ContentsField(list.newBytes) +
            "\n";
  return text + kEnd + "\n";
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

bool ParseFile(const std::vector<std::string>& fields, JournalFile& file) {
  if (fields.size() != 4 || fields[3].empty() || fields[3].find_first_not_of("0123456789") != std::string::npos ||
      fields[3].size() > 19)
    return false;
  file.identity = std::stoull(fields[3]);
  return Unescaped(fields[1], file.name) && Unescaped(fields[2], file.temporary);
}

// The journal read back; false for one that is not whole or not in this form.
bool ParseJournal(const std::string& text, PatchChange& change, bool& saved) {
  bool ended = false;
  bool gameSeen = false;
  saved = false;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) return false;
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    const std::vector<std::string> fields = Fields(line);
    const std::string& word = fields[0];
    if (line.empty() || line[0] == '#') continue;
    if (ended) {
      if (line != kSaved || saved) return false;
      saved = true;
    } else if (line == kEnd) {
      ended = true;
    } else if (word == "game" && fields.size() == 3 && !gameSeen) {
      if (!Unescaped(fields[1], change.gameId) || !Unescaped(fields[2], change.gameFolder)) return false;
      gameSeen = true;
    } else if (word == "add" || word == "remove") {
      JournalFile file;
      if (!ParseFile(fields, file)) return false;
      (word == "add" ? change.added : change.removed).push_back(std::move(file));
    } else if (word == "list" && fields.size() == 4) {
      JournalList list;
      if (!Unescaped(fields[1], list.name) || !ContentsOf(fields[2], list.oldBytes) ||
          !ContentsOf(fields[3], list.newBytes))
        return false;
      change.lists.push_back(std::move(list));
    } else {
      return false;
    }
  }
  return ended && gameSeen;
}

bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// Why the journal is not one tarn wrote for this installation, or nothing.
std::optional<std::string> Untrusted(const PatchChange& change, const std::string& programFolder, const DosDisk& disk) {
  std::vector<std::string> config;
  if (!tarn_files::ReadMenuFileLines(programFolder, install::kMainMenuFile, config))
    return "there is no " + install::kMainMenuFile;
  std::string folder;
  for (const tarn_files::GameLine& line : tarn_files::GameLines(config))
    if (line.id == change.gameId && !line.path.empty()) folder = disk.toHostPath(line.path);
  if (folder.empty() || folder != change.gameFolder)
    return "it names the folder " + change.gameFolder + ", which is no game folder of " + install::kMainMenuFile;
  for (const auto* files : {&change.added, &change.removed}) {
    for (const JournalFile& file : *files) {
      pid_t writer = 0;
      if (!PlainName(file.name) || !file_replacement::IsTemporaryOf(file.temporary, file.name, writer))
        return "it names the file " + file.name + " with " + file.temporary;
    }
  }
  for (const JournalList& list : change.lists) {
    if (!text::EqualIgnoringCase(list.name, install::GraphicsListFile(change.gameId)) &&
        !text::EqualIgnoringCase(list.name, install::LevelsListFile(change.gameId)))
      return "it names " + list.name + ", which is no list of " + change.gameId;
  }
  return std::nullopt;
}

std::uint64_t IdentityOf(const std::string& path) { return host_folder::FileIdentity(path); }

bool ReadWhole(const std::string& path, std::optional<std::string>& bytes) {
  bytes.reset();
  if (!host_folder::Exists(path)) return true;
  std::string contents;
  const std::string folder = path.substr(0, path.rfind('/'));
  if (!tarn_files::ReadFolderFile(folder.empty() ? "/" : folder, path.substr(path.rfind('/') + 1), contents))
    return false;
  bytes = std::move(contents);
  return true;
}

// The list as `bytes` say (no bytes: no file), replaced whole.
int WriteList(const std::string& path, const std::optional<std::string>& bytes) {
  if (!bytes) return host_folder::Exists(path) ? durable_files::RemoveDurably(path) : 0;
  file_replacement::Pending pending;
  int fd = -1;
  if (int error = file_replacement::Begin(path, pending, fd)) return error;
  if (int error = durable_files::WriteAll(fd, *bytes)) {
    file_replacement::Abandon(fd, pending);
    return dos_error::FromErrno(error);
  }
  return file_replacement::Commit(fd, pending);
}

// Each list as `to` has it, where it is as `from` has it; one changed by
// someone else is left alone. Answers what could not be done.
std::vector<std::string> TurnLists(const PatchChange& change, const std::string& programFolder, bool back) {
  std::vector<std::string> problems;
  for (const JournalList& list : change.lists) {
    const std::optional<std::string>& from = back ? list.newBytes : list.oldBytes;
    const std::optional<std::string>& to = back ? list.oldBytes : list.newBytes;
    const std::string path = host_folder::Join(programFolder, host_folder::FindEntry(programFolder, list.name));
    std::optional<std::string> now;
    if (!ReadWhole(path, now)) {
      problems.push_back("cannot read " + list.name);
    } else if (now == to) {
      continue;
    } else if (now != from) {
      problems.push_back(list.name + " was changed meanwhile; it is left as it is");
    } else if (int error = WriteList(path, to)) {
      problems.push_back("cannot write " + list.name + " (DOS error " + std::to_string(error) + ")");
    }
  }
  return problems;
}

void RemoveIfThere(const std::string& path, std::vector<std::string>& problems) {
  if (const int error = host_folder::RemoveFile(path))
    problems.push_back("cannot remove " + path + ": " + std::strerror(error));
}

// Moves `from` to `to` in the folder where `from` is the file of `identity`
// and `to` is free in any case; answers false only when a move failed.
bool MoveBack(const std::string& folder, const std::string& from, const std::string& to, std::uint64_t identity,
              std::vector<std::string>& problems) {
  const std::string source = host_folder::Join(folder, from);
  if (IdentityOf(source) == 0 || IdentityOf(source) != identity) return true;
  if (host_folder::Exists(host_folder::Join(folder, host_folder::FindEntry(folder, to)))) {
    problems.push_back(to + " is in " + folder + " again; " + from + " is left beside it");
    return false;
  }
  if (int error = durable_files::MoveWithoutReplacing(source, host_folder::Join(folder, to))) {
    problems.push_back("cannot rename " + from + " to " + to + " in " + folder + ": " + std::strerror(error));
    return false;
  }
  return true;
}

std::vector<std::string> Undo(const PatchChange& change, const std::string& programFolder) {
  std::vector<std::string> problems;
  const std::string& folder = change.gameFolder;
  // A file brought in goes under either name, but only the very file the
  // journal names: one that turned up under its name is someone else's.
  for (const JournalFile& file : change.added) {
    const std::string placed = host_folder::Join(folder, file.name);
    if (IdentityOf(placed) != 0 && IdentityOf(placed) == file.identity) RemoveIfThere(placed, problems);
    RemoveIfThere(host_folder::Join(folder, file.temporary), problems);
  }
  for (const JournalFile& file : change.removed) MoveBack(folder, file.temporary, file.name, file.identity, problems);
  durable_files::SyncFolder(folder);
  for (std::string& problem : TurnLists(change, programFolder, true)) problems.push_back(std::move(problem));
  return problems;
}

std::vector<std::string> Complete(const PatchChange& change, const std::string& programFolder) {
  std::vector<std::string> problems;
  const std::string& folder = change.gameFolder;
  for (const JournalFile& file : change.added) MoveBack(folder, file.temporary, file.name, file.identity, problems);
  for (const JournalFile& file : change.removed) {
    const std::string placed = host_folder::Join(folder, file.name);
    if (IdentityOf(placed) != 0 && IdentityOf(placed) == file.identity) RemoveIfThere(placed, problems);
    RemoveIfThere(host_folder::Join(folder, file.temporary), problems);
  }
  durable_files::SyncFolder(folder);
  for (std::string& problem : TurnLists(change, programFolder, false)) problems.push_back(std::move(problem));
  return problems;
}

std::string JournalPath(const std::string& programFolder) {
  return host_folder::Join(programFolder, host_folder::FindEntry(programFolder, install::kPatchJournal));
}

}  // namespace

PatchJournal::PatchJournal(std::string programFolder) : folder_(std::move(programFolder)) {}

tarn::Outcome PatchJournal::begin(const PatchChange& change) {
  const std::string path = JournalPath(folder_);
  if (host_folder::Exists(path))
    return tarn::Outcome::Failed(install::kPatchJournal + " of a change that was cut off is in " + folder_ +
                                 "; start tarn there once to settle it");
  if (int error = WriteList(path, JournalText(change)))
    return tarn::Outcome::Failed("cannot write " + install::kPatchJournal + " (DOS error " + std::to_string(error) +
                                 ")");
  change_ = change;
  begun_ = true;
  return {};
}

tarn::Outcome PatchJournal::listsSaved() {
  if (int error = durable_files::AppendDurably(JournalPath(folder_), kSaved + "\n"))
    return tarn::Outcome::Failed("cannot write " + install::kPatchJournal + ": " + std::strerror(error));
  return {};
}

void PatchJournal::finish() {
  if (!begun_) return;
  std::vector<std::string> problems;
  for (const JournalFile& file : change_.removed)
    RemoveIfThere(host_folder::Join(change_.gameFolder, file.temporary), problems);
  // The files taken out are gone for good before the journal that names them.
  if (!change_.removed.empty()) durable_files::SyncFolder(change_.gameFolder);
  if (problems.empty()) durable_files::RemoveDurably(JournalPath(folder_));
  begun_ = false;
}

std::vector<std::string> PatchJournal::undo() {
  if (!begun_) return {};
  std::vector<std::string> problems = Undo(change_, folder_);
  if (problems.empty()) durable_files::RemoveDurably(JournalPath(folder_));
  begun_ = false;
  return problems;
}

bool HasPatchJournal(const std::string& programFolder, bool* saved) {
  const std::string path = JournalPath(programFolder);
  if (!host_folder::Exists(path)) return false;
  if (saved != nullptr) {
    std::string text;
    PatchChange change;
    *saved = tarn_files::ReadFolderFile(programFolder, install::kPatchJournal, text) &&
             ParseJournal(text, change, *saved) && *saved;
  }
  return true;
}

std::vector<std::string> SettlePatchJournal(const std::string& programFolder, const DosDisk& disk) {
  const std::string path = JournalPath(programFolder);
  if (!host_folder::Exists(path)) return {};
  std::string text;
  PatchChange change;
  bool saved = false;
  const std::string name = install::kPatchJournal;
  const tarn_files::FileRead read = tarn_files::ReadBoundedFile(programFolder, name, text);
  if (tarn_files::PastBound(read))
    return {tarn_files::ReadProblem(name, read) +
            " to be a patch journal tarn wrote; it is left as it is (remove it once the game folder is in order)"};
  if (read != tarn_files::FileRead::kRead || !ParseJournal(text, change, saved))
    return {name +
            " cannot be read as a patch journal; it is left as it is (remove it once the game folder is "
            "in order)"};
  if (const std::optional<std::string> why = Untrusted(change, programFolder, disk))
    return {name + " is not one tarn wrote here (" + *why + "); it is left as it is"};
  std::vector<std::string> lines = {
      saved ? "a change of the patches of " + change.gameId + " was cut off after its lists were saved: completed"
            : "a change of the patches of " + change.gameId + " was cut off before its lists were saved: undone"};
  const std::vector<std::string> problems = saved ? Complete(change, programFolder) : Undo(change, programFolder);
  for (const std::string& problem : problems) lines.push_back("  " + problem);
  if (problems.empty())
    durable_files::RemoveDurably(path);
  else
    lines.push_back("  " + name + " is kept: the next tarn here tries again");
  return lines;
}

}  // namespace td
