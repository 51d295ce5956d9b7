/*
 * Checks the entries of a graphics or levels list against each other and against the files of the
 * game folder. ReadPatchList turns the list into entries and FolderFiles takes a snapshot of the
 * folder; CheckPatchList then feeds the entries in list order to one ListCheck, which remembers
 * the IDs it has met and gathers the findings. Without a folder the checks of the IDs still run.
 * File names are compared in upper case throughout, and the helpers for missing files and their
 * wording also serve the check of a game's own files.
 */
#include "tarn/check/patch_list_check.h"

#include <algorithm>

#include <map>

#include "install/active_record.h"
#include "install/documents.h"
#include "install/file_names.h"
#include "install/menu_columns.h"
#include "install/patch_ids.h"
#include "install/spear_missions.h"
#include "platform/dos/host_folder.h"
#include "platform/text/text.h"
#include "tarn/common/program_files.h"

namespace td::check {
namespace {

using install::MenuField;
using install::PatchKind;

std::string Padded(const std::string& line, std::size_t width) { return text::FixedText(line, width); }

// The ID as it names files: the launch script's blanks end a word.
std::string FileId(const PatchEntry& entry) { return text::RightTrimmed(entry.id); }

std::string Designation(const PatchList& list, const PatchEntry& entry) {
  std::string text = list.file + " line " + std::to_string(entry.line) + ", " + FileId(entry);
  return entry.title.empty() ? text : text + " \"" + entry.title + "\"";
}

// Why the editor would refuse the ID, in the words of its rule.
std::string Danger(const std::string& id) {
  // The order picks the reason: a reserved extension first, then the backup extension, and what
  // remains is put down to the characters. It is meant for an ID that IsRefusedPatchId has already
  // turned down.
  if (install::IsDangerousPatchId(id)) return "it is a game's or a program's own extension";
  if (text::EqualIgnoringCase(id, std::string(install::kBackupExtension)))
    return "the game's own files take it while a patch is in";
  return "an ID holds only letters, digits and _ - $ ! # @ ~";
}

// One instance serves one list, since firstLine_ has to carry over from entry to entry for
// duplicates to show. It keeps a reference to the list, which must outlive it.
class ListCheck {
 public:
  explicit ListCheck(const PatchList& list) : list_(list) {}

  void entry(const PatchEntry& entry, const FolderFiles* folder) {
    const std::string id = FileId(entry);
    if (id.empty()) return;
    if (install::IsRefusedPatchId(id)) {
      say(entry, "the ID " + id + " is dangerous: " + Danger(id));
    } else if (folder != nullptr) {
      files(entry, id, *folder);
    }
    auto [first, fresh] = firstLine_.emplace(text::UpperCased(id), entry.line);
    if (!fresh) say(entry, "the ID " + id + " is used on line " + std::to_string(first->second) + " too");
  }

  std::vector<std::string>& findings() { return findings_; }

 private:
  // A family in part would be swapped in without the rest, or not at all
  // without its marker; an entry with no data files at all is one that
  // plays with the game's own files.
  void files(const PatchEntry& entry, const std::string& id, const FolderFiles& folder) {
    // Set by a single member of any family this kind supplies. It keeps the README finding away
    // from entries that have no data files.
    bool anyFile = false;
    for (const install::SwapFamily& family : install::kSwapFamilies)
      if (family.supplier == list_.kind) anyFile = anyFile || FilesOf(family, id, folder).present > 0;
    const std::vector<std::string> missing = MissingFiles(list_.kind, false, id, folder);
    if (!missing.empty()) {
      say(entry, Enumeration(missing) + MissingVerb(missing) + " (" + RuleFor(list_.kind, missing) + ")");
    }
    const std::string readme = install::DocumentName(1, text::UpperCased(id));
    // Spear's missions are the game's own files, which came without one.
    const bool mission = install::KeepsMissions(list_.gameId) && install::IsMissionId(id);
    if (anyFile && !mission && !folder.has(readme)) say(entry, readme + " is missing");
  }

  void say(const PatchEntry& entry, const std::string& problem) {
    findings_.push_back(Designation(list_, entry) + ": " + problem);
  }

  const PatchList& list_;
  std::map<std::string, int> firstLine_;  // upper-case ID: its first line
  std::vector<std::string> findings_;
};

}  // namespace

std::string MissingVerb(const std::vector<std::string>& missing) {
  // "the maps (... or ...)" is a single item but reads as a plural, hence the test of its first
  // words.
  const bool one = missing.size() == 1 && missing.front().rfind("the maps", 0) != 0;
  return one ? " is missing" : " are missing";
}

// The groups the missing files belong to, as the rule the user must keep.
std::string RuleFor(PatchKind kind, const std::vector<std::string>& missing) {
  if (kind == PatchKind::kLevels) return "MAPHEAD goes with its maps, GAMEMAPS or MAPTEMP";
  std::vector<std::string> rules;
  for (const std::string& name : missing) {
    // The part before the dot is the family member: "VGADICT.A01" is looked up as "VGADICT".
    const install::SwapFamily* family = install::FamilyOfName(name.substr(0, name.find('.')));
    if (family == nullptr) continue;
    std::vector<std::string> members(install::MembersOf(*family).begin(), install::MembersOf(*family).end());
    const std::string rule = Enumeration(members) + " go together";
    // Two missing members of one family give the same rule, which is stated once.
    if (std::find(rules.begin(), rules.end(), rule) == rules.end()) rules.push_back(rule);
  }
  std::string text;
  for (const std::string& rule : rules) text += (text.empty() ? "" : "; ") + rule;
  return text;
}

FolderFiles::FolderFiles(const std::string& hostFolder) {
  for (const std::string& name : host_folder::List(hostFolder)) {
    // Subfolders are left out, so a folder named like a data file does not count as that file.
    // Both containers are filled here together: names_ keeps the spelling, upperNames_ serves
    // has().
    if (!host_folder::IsOrdinaryFile(host_folder::Join(hostFolder, name))) continue;
    names_.push_back(name);
    upperNames_.insert(text::UpperCased(name));
  }
}

bool FolderFiles::has(const std::string& name) const { return upperNames_.count(text::UpperCased(name)) > 0; }

FamilyFiles FilesOf(const install::SwapFamily& family, const std::string& extension, const FolderFiles& folder) {
  FamilyFiles files;
  for (std::string_view member : install::MembersOf(family)) {
    const std::string name = std::string(member) + "." + text::UpperCased(extension);
    if (folder.has(name))
      ++files.present;
    else
      files.missing.push_back(name);
  }
  return files;
}

std::vector<std::string> MissingFiles(install::PatchKind kind, bool wholeGame, const std::string& extension,
                                      const FolderFiles& folder) {
  const std::string ext = "." + text::UpperCased(extension);
  const auto has = [&](std::string_view part) { return folder.has(std::string(part) + ext); };
  std::vector<std::string> names;
  for (const std::string& missing : install::MissingForWhole(kind, wholeGame, has)) {
    // A name with " or " stands for either of two files, and each needs the extension. "GAMEMAPS
    // or MAPTEMP" with ".B01" splits at 8; the second name starts at 8 + 4, past the four
    // characters of " or ", giving "the maps (GAMEMAPS.B01 or MAPTEMP.B01)".
    const std::size_t alternative = missing.find(" or ");
    if (alternative == std::string::npos) {
      names.push_back(missing + ext);
    } else {
      names.push_back("the maps (" + missing.substr(0, alternative) + ext + " or " + missing.substr(alternative + 4) +
                      ext + ")");
    }
  }
  return names;
}

PatchList ReadPatchList(const std::string& programFolder, const std::string& gameId, PatchKind kind) {
  PatchList list;
  list.kind = kind;
  list.gameId = gameId;
  list.file = kind == PatchKind::kGraphics ? install::GraphicsListFile(gameId) : install::LevelsListFile(gameId);
  const install::MenuFileKind fileKind =
      kind == PatchKind::kGraphics ? install::MenuFileKind::kGraphics : install::MenuFileKind::kLevels;
  std::vector<std::string> lines;
  list.found = tarn_files::ReadMenuFileLines(programFolder, list.file, lines);
  int line = 0;
  for (const std::string& text : lines) {
    // Brought to the full ID width because ListsId compares whole strings; FileId trims it again
    // where it names files.
    const std::string id = Padded(install::ReadField(text, fileKind, MenuField::kId), install::kPatchIdWidth);
    // Blank lines become entries as well, which keeps the numbers in step with the lines read.
    list.entries.push_back({++line, id, install::ReadField(text, fileKind, MenuField::kTitle)});
  }
  return list;
}

bool ListsId(const PatchList& list, const std::string& id) {
  // Case counts here, unlike in the search for duplicates, which folds it.
  for (const PatchEntry& entry : list.entries)
    if (entry.id == id) return true;
  return false;
}

std::vector<std::string> CheckPatchList(const PatchList& list, const FolderFiles* gameFolder) {
  ListCheck check(list);
  for (const PatchEntry& entry : list.entries) check.entry(entry, gameFolder);
  return std::move(check.findings());
}

std::string Enumeration(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // For three items, i = 1 adds ", " and i = 2, the last, adds " and ": "A, B and C".
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

}  // namespace td::check
