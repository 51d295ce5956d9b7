#include "tarn/loop/recover_command.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "install/active_record.h"
#include "install/file_names.h"
#include "install/game_ids.h"
#include "install/patch_ids.h"
#include "install/swap_families.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/host_folder.h"
#include "platform/interpreter/batch_parser.h"
#include "platform/text/shown_text.h"
#include "platform/text/text.h"
#include "tarn/common/program_files.h"

namespace td {

namespace {

using install::kBackupExtension;
using install::SwapFamily;

const std::string kBackups = "*." + std::string(kBackupExtension);

std::string JoinDos(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  char last = folder.back();
  return folder + (last == '\\' || last == '/' || last == ':' ? "" : "\\") + name;
}

std::string BaseName(const std::string& hostPath) { return hostPath.substr(hostPath.find_last_of('/') + 1); }

bool SameHostFolder(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

// The game line of TARNDECK.CFG whose folder is `hostFolder`; the first one
// when several name it.
std::optional<tarn_files::GameLine> GameOfFolder(const DosDisk& disk, const std::string& programFolder,
                                                 const std::string& hostFolder) {
  std::vector<std::string> config;
  if (!tarn_files::ReadMenuFileLines(programFolder, install::kMainMenuFile, config)) return std::nullopt;
  for (const tarn_files::GameLine& game : tarn_files::GameLines(config)) {
    if (!game.path.empty() && SameHostFolder(disk.toHostPath(game.path), hostFolder)) return game;
  }
  return std::nullopt;
}

// The game menu keeps ACTIVE.<id> in the game's folder (it works there);
// an installation that keeps it beside TARNDECK.CFG is understood too.
install::ActivePatches ActivePatchesOf(const tarn_files::GameLine& game, const std::string& gameFolder,
                                       const std::string& programFolder) {
  const std::string name = install::ActiveFile(game.id);
  std::string active;
  if (!tarn_files::ReadFolderFile(gameFolder, name, active)) tarn_files::ReadFolderFile(programFolder, name, active);
  return install::ParseActiveRecord(active);
}

// The IDs a list file of the game holds, upper case, trailing blanks gone.
std::vector<std::string> ListedIds(const std::string& programFolder, const std::string& gameId,
                                   install::PatchKind kind) {
  const std::string file =
      kind == install::PatchKind::kLevels ? install::LevelsListFile(gameId) : install::GraphicsListFile(gameId);
  std::vector<std::string> lines;
  std::vector<std::string> ids;
  if (!tarn_files::ReadMenuFileLines(programFolder, file, lines)) return ids;
  for (const std::string& line : lines) {
    const std::string id = text::RightTrimmed(install::PatchIdOfLine(line));
    if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  return ids;
}

const char* KindWord(install::PatchKind kind) { return kind == install::PatchKind::kLevels ? "levels" : "graphics"; }

class Recovery {
 public:
  // A dry run moves nothing: it notes the mv command of each rename it
  // would make.
  Recovery(DosDisk& disk, std::string folder, bool dryRun = false)
      : disk_(disk), folder_(std::move(folder)), dryRun_(dryRun) {}

  // The names of the files in the folder that match a pattern.
  std::vector<std::string> names(const std::string& pattern) const {
    std::vector<std::string> found;
    for (const std::string& host : disk_.matchFiles(JoinDos(folder_, pattern))) found.push_back(BaseName(host));
    return found;
  }

  bool swappedIn(const SwapFamily& family) const {
    return disk_.findFirst(JoinDos(folder_, std::string(family.marker) + "." + std::string(kBackupExtension)));
  }

  bool kindSwappedIn(install::PatchKind kind) const {
    for (const SwapFamily& family : install::kSwapFamilies)
      if (family.supplier == kind && swappedIn(family)) return true;
    return false;
  }

  // The listed IDs none of whose files of the kind's swapped-in families
  // are in the folder: the patch swapped in is one of them, its files being
  // under the game's data ID now. The list's 000 entry plays the game's own
  // files: it has none to swap in.
  std::vector<std::string> lackingIds(const std::vector<std::string>& listed, install::PatchKind kind,
                                      const std::string& dataId) const {
    std::vector<std::string> lacking;
    for (const std::string& id : listed) {
      if (text::EqualIgnoringCase(id, dataId) || text::EqualIgnoringCase(id, std::string(kBackupExtension)) ||
          id == install::kOriginalPatchId)
        continue;
      bool none = true;
      for (const SwapFamily& family : install::kSwapFamilies)
        if (family.supplier == kind && swappedIn(family) && !names(std::string(family.pattern) + "." + id).empty())
          none = false;
      if (none) lacking.push_back(id);
    }
    return lacking;
  }

  // The renames of a kind's families that would put `patchId` back, as mv
  // commands.
  std::vector<std::string> renamesFor(install::PatchKind kind, const std::string& dataId,
                                      const std::string& patchId) const {
    Recovery dry(disk_, folder_, true);
    for (const SwapFamily& family : install::kSwapFamilies)
      if (family.supplier == kind) dry.putBackFamily(family, dataId, patchId);
    return dry.planned();
  }

  // A file of a swapped-in family still under the patch id: that patch was
  // not the one swapped in (the ACTIVE file changed since), so what stands
  // under the data id belongs to another patch. Empty when there is none.
  std::string evidenceAgainst(const SwapFamily& family, const std::string& dataId, const std::string& patchId) const {
    if (patchId.empty() || text::EqualIgnoringCase(patchId, dataId) || !swappedIn(family)) return "";
    std::vector<std::string> owned = names(std::string(family.pattern) + "." + patchId);
    return owned.empty() ? "" : owned.front();
  }

  void putBackFamily(const SwapFamily& family, const std::string& dataId, const std::string& patchId) {
    if (!swappedIn(family)) return;
    ++families_;
    const std::string base(family.pattern);
    const std::string backup = "." + std::string(kBackupExtension);
    if (!patchId.empty() && !text::EqualIgnoringCase(patchId, dataId)) move(base + "." + dataId, base + "." + patchId);
    move(base + backup, base + "." + dataId);
  }

  // Renaming the family's files under the data id to the patch id would
  // give one patch's data to another: they and the game's own stay.
  void leaveFamily(const SwapFamily& family, const std::string& dataId, const std::string& reason) {
    if (!swappedIn(family)) return;
    ++families_;
    std::string left;
    for (const std::string& extension : {dataId, std::string(kBackupExtension)}) {
      for (const std::string& name : names(std::string(family.pattern) + "." + extension)) {
        reported_.insert(text::LowerCased(name));
        left += (left.empty() ? "" : ", ") + name;
      }
    }
    say("left " + left + " as they are: " + reason);
  }

  // ORG files no family took care of.
  void nameLeftovers() {
    for (const std::string& name : names(kBackups)) {
      if (reported_.count(text::LowerCased(name)) == 0) say("left " + name + " as it is (no marker of its family)");
    }
  }

  void say(const std::string& text) { report_ += "recover: " + ShownName(text) + "\r\n"; }
  // A line of what would put the folder right, in a dry run and in the report.
  void note(const std::string& text) {
    planned_.push_back(text);
    if (!dryRun_) say(text);
  }
  const std::vector<std::string>& planned() const { return planned_; }
  int renamed() const { return renamed_; }
  int families() const { return families_; }
  const std::string& report() const { return report_; }

 private:
  // Each file on its own, so that one that cannot move is named while the
  // others still go back.
  void move(const std::string& fromPattern, const std::string& toPattern) {
    for (const std::string& name : names(fromPattern)) {
      if (dryRun_) {
        const std::string host = disk_.toHostPath(folder_);
        planned_.push_back(
            MvCommand(host_folder::Join(host, name), host_folder::Join(host, RenamedName(name, toPattern))));
        ++renamed_;
        continue;
      }
      int error = disk_.rename(JoinDos(folder_, name), toPattern);
      if (error == dos_error::kNone) {
        ++renamed_;
        continue;
      }
      reported_.insert(text::LowerCased(name));
      say("could not put back " + name + ": " + obstacle(name, toPattern, error));
    }
  }

  std::string obstacle(const std::string& name, const std::string& toPattern, int error) const {
    if (error != dos_error::kFileExists) return "DOS error " + std::to_string(error);
    const std::string wanted = RenamedName(name, toPattern);
    std::vector<std::string> existing = names(wanted);
    return (existing.empty() ? wanted : existing.front()) + " exists";
  }

  DosDisk& disk_;
  std::string folder_;
  bool dryRun_;
  std::vector<std::string> planned_;
  std::string report_;
  std::set<std::string> reported_;  // lower-case names already named in a message
  int renamed_ = 0;
  int families_ = 0;
};

std::string UnknownFolder(Recovery& recovery, const std::string& folder) {
  std::vector<std::string> backups = recovery.names(kBackups);
  if (backups.empty()) {
    recovery.say("nothing to put back in " + folder);
  } else {
    std::string list;
    for (const std::string& name : backups) list += (list.empty() ? "" : ", ") + name;
    recovery.say(folder + " is no game folder of " + install::kMainMenuFile + "; left as they are: " + list);
  }
  return recovery.report();
}

std::string Plural(int count, const std::string& word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

std::string Enumeration(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i)
    text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  return text;
}

// What recover takes as swapped in for one kind.
struct KindDecision {
  std::string patch;                    // the patch under the data ID; empty: it cannot be told
  std::vector<std::string> candidates;  // the listed patches it may be, where the ACTIVE file is not believed
  std::string against;                  // what shows that the ACTIVE file's patch is not the one
  bool looked = false;                  // the candidates were looked for
};

// Which patch each swapped-in kind had: the ACTIVE file's, when nothing in
// the folder speaks against it; else the one listed patch (but 000) none
// of whose files of the swapped families are left here (they stand under
// the data ID), when there is exactly one. Recover and tarn check both go
// by this, so they cannot disagree.
std::map<install::PatchKind, KindDecision> Decide(const Recovery& recovery, const tarn_files::GameLine& game,
                                                  const std::string& dataId, const install::ActivePatches& patches,
                                                  const std::string& programFolder) {
  const std::string graphics = text::RightTrimmed(patches.graphics);
  const std::string levels = text::RightTrimmed(patches.levels);
  auto activeOf = [&](install::PatchKind kind) { return kind == install::PatchKind::kLevels ? levels : graphics; };
  std::map<install::PatchKind, KindDecision> decisions;
  // One family's evidence speaks for every family of its kind: a patch that
  // lacks a family cannot show it there.
  for (const SwapFamily& family : install::kSwapFamilies) {
    std::string found = recovery.evidenceAgainst(family, dataId, activeOf(family.supplier));
    std::string& against = decisions[family.supplier].against;
    if (!found.empty() && against.empty())
      against = found + " shows that " + activeOf(family.supplier) + " is not the patch swapped in";
  }
  for (install::PatchKind kind : {install::PatchKind::kLevels, install::PatchKind::kGraphics}) {
    KindDecision& decision = decisions[kind];
    if (!recovery.kindSwappedIn(kind)) continue;
    const std::string active = activeOf(kind);
    if (!active.empty() && !text::EqualIgnoringCase(active, dataId) && decision.against.empty()) {
      decision.patch = active;
      continue;
    }
    decision.looked = true;
    decision.candidates = recovery.lackingIds(ListedIds(programFolder, game.id, kind), kind, dataId);
    if (decision.candidates.size() == 1) decision.patch = decision.candidates.front();
  }
  return decisions;
}

// Puts back what the decision tells. A kind whose patch cannot be told is
// left, with the renames for each patch it may be; without a patch named
// or found, only the game's own files are tried: they cannot move onto the
// patch's (nothing is overwritten).
void RecoverFamilies(Recovery& recovery, const tarn_files::GameLine& game, const std::string& dataId,
                     const install::ActivePatches& patches, const std::string& programFolder) {
  std::map<install::PatchKind, KindDecision> decisions = Decide(recovery, game, dataId, patches, programFolder);
  for (auto& [kind, decision] : decisions) {
    if (!decision.looked || decision.patch.empty()) continue;
    recovery.say((decision.against.empty() ? install::ActiveFile(game.id) + " names no " + KindWord(kind) + " patch"
                                           : decision.against) +
                 "; " + decision.patch + " is the only " + KindWord(kind) + " patch listed whose files are not " +
                 "here, so it is the one swapped in");
  }
  for (const SwapFamily& family : install::kSwapFamilies) {
    const KindDecision& decision = decisions[family.supplier];
    if (!decision.patch.empty())
      recovery.putBackFamily(family, dataId, decision.patch);
    else if (decision.candidates.size() > 1)
      recovery.leaveFamily(
          family, dataId,
          Enumeration(decision.candidates) + " may each be the " + KindWord(family.supplier) + " patch swapped in");
    else if (!decision.against.empty())
      recovery.leaveFamily(family, dataId, decision.against);
    else
      recovery.putBackFamily(family, dataId, "");
  }
  for (auto& [kind, decision] : decisions) {
    if (!decision.looked || !decision.patch.empty()) continue;
    if (decision.candidates.empty()) {
      recovery.note("no " + std::string(KindWord(kind)) + " patch listed lacks its files here: which one stands " +
                    "under " + dataId + " cannot be told");
    }
    for (const std::string& id : decision.candidates) {
      recovery.note("if " + id + " was swapped in, these renames put it back:");
      for (const std::string& line : recovery.renamesFor(kind, dataId, id)) recovery.note("  " + line);
    }
  }
}

}  // namespace

std::string RecoverGameFolder(DosDisk& disk, const std::string& programFolder, const std::string& dosFolder) {
  const std::string folder = batch::StripQuotes(batch::Trim(dosFolder));
  Recovery recovery(disk, folder);
  if (folder.empty()) {
    recovery.say("which folder? Give the game folder: recover DIR");
    return recovery.report();
  }
  if (!disk.isDirectory(folder)) {
    recovery.say("there is no folder " + folder);
    return recovery.report();
  }
  std::optional<tarn_files::GameLine> game = GameOfFolder(disk, programFolder, disk.toHostPath(folder));
  if (!game) return UnknownFolder(recovery, folder);

  const std::string dataId = install::DataIdOf(game->id);
  install::ActivePatches patches = ActivePatchesOf(*game, disk.toHostPath(folder), programFolder);
  RecoverFamilies(recovery, *game, dataId, patches, programFolder);
  recovery.nameLeftovers();

  const std::string graphics = text::RightTrimmed(patches.graphics);
  const std::string levels = text::RightTrimmed(patches.levels);
  if (recovery.families() == 0 && recovery.report().empty()) {
    recovery.say("nothing to put back in " + folder);
  } else {
    recovery.say("put back " + Plural(recovery.renamed(), "file") + " (" + game->id + ", graphics " +
                 (graphics.empty() ? "none" : graphics) + ", levels " + (levels.empty() ? "none" : levels) + ") in " +
                 folder);
  }
  return recovery.report();
}

std::vector<std::string> RenamesToPutRight(DosDisk& disk, const std::string& programFolder,
                                           const std::string& dosFolder) {
  if (dosFolder.empty() || !disk.isDirectory(dosFolder)) return {};
  std::optional<tarn_files::GameLine> game = GameOfFolder(disk, programFolder, disk.toHostPath(dosFolder));
  if (!game) return {};
  Recovery dry(disk, dosFolder, true);
  const std::string dataId = install::DataIdOf(game->id);
  RecoverFamilies(dry, *game, dataId, ActivePatchesOf(*game, disk.toHostPath(dosFolder), programFolder), programFolder);
  return dry.planned();
}

std::vector<std::string> PatchesMaybeSwappedIn(DosDisk& disk, const std::string& programFolder,
                                               const std::string& dosFolder) {
  if (dosFolder.empty() || !disk.isDirectory(dosFolder)) return {};
  std::optional<tarn_files::GameLine> game = GameOfFolder(disk, programFolder, disk.toHostPath(dosFolder));
  if (!game) return {};
  Recovery dry(disk, dosFolder, true);
  std::vector<std::string> ids;
  for (const auto& [kind, decision] :
       Decide(dry, *game, install::DataIdOf(game->id),
              ActivePatchesOf(*game, disk.toHostPath(dosFolder), programFolder), programFolder)) {
    if (!decision.patch.empty()) ids.push_back(text::UpperCased(decision.patch));
    for (const std::string& id : decision.candidates) ids.push_back(text::UpperCased(id));
  }
  return ids;
}

void AddRecoverCommand(CommandInterpreter& interpreter, const std::string& programFolder, RenameJournal* running) {
  interpreter.addBuiltin("recover", [programFolder, running](CommandInterpreter& self, const std::string& arguments) {
    if (!(running && running->started()) && HasRenameJournal(programFolder)) {
      for (const std::string& line : UndoRenameJournal(programFolder, self.disk()))
        self.write("recover: " + ShownName(line) + "\r\n");
      return;
    }
    if (running) running->settle(true);
    self.write(RecoverGameFolder(self.disk(), programFolder, arguments));
    if (running) running->settle(false);
  });
}

}  // namespace td
