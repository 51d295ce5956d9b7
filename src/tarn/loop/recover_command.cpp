#include "tarn/loop/recover_command.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "install/active_record.h"
#include "install/file_names.h"
#include "install/game_ids.h"
#include "install/swap_families.h"
#include "platform/dos/dos_errors.h"
#include "platform/interpreter/batch_parser.h"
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
  std::string config;
  if (!tarn_files::ReadFolderFile(programFolder, install::kMainMenuFile, config)) return std::nullopt;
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
  if (!tarn_files::ReadFolderFile(gameFolder, name, active))
    tarn_files::ReadFolderFile(programFolder, name, active);
  return install::ParseActiveRecord(active);
}

class Recovery {
 public:
  Recovery(DosDisk& disk, std::string folder) : disk_(disk), folder_(std::move(folder)) {}

  // The names of the files in the folder that match a pattern.
  std::vector<std::string> names(const std::string& pattern) const {
    std::vector<std::string> found;
    for (const std::string& host : disk_.matchFiles(JoinDos(folder_, pattern)))
      found.push_back(BaseName(host));
    return found;
  }

  bool swappedIn(const SwapFamily& family) const {
    return disk_.findFirst(JoinDos(folder_, std::string(family.marker) + "." + std::string(kBackupExtension)));
  }

  // A file of a swapped-in family still under the patch id: that patch was
  // not the one swapped in (the ACTIVE file changed since), so what stands
  // under the data id belongs to another patch. Empty when there is none.
  std::string evidenceAgainst(const SwapFamily& family, const std::string& dataId,
                              const std::string& patchId) const {
    if (patchId.empty() || text::EqualIgnoringCase(patchId, dataId) || !swappedIn(family)) return "";
    std::vector<std::string> owned = names(std::string(family.pattern) + "." + patchId);
    return owned.empty() ? "" : owned.front();
  }

  void putBackFamily(const SwapFamily& family, const std::string& dataId, const std::string& patchId) {
    if (!swappedIn(family)) return;
    ++families_;
    const std::string base(family.pattern);
    const std::string backup = "." + std::string(kBackupExtension);
    if (!patchId.empty() && !text::EqualIgnoringCase(patchId, dataId))
      move(base + "." + dataId, base + "." + patchId);
    move(base + backup, base + "." + dataId);
  }

  // Renaming the family's files under the data id to the patch id would
  // give one patch's data to another: they and the game's own stay.
  void leaveFamily(const SwapFamily& family, const std::string& dataId, const std::string& patchId,
                   const std::string& evidence) {
    if (!swappedIn(family)) return;
    ++families_;
    std::string left;
    for (const std::string& extension : {dataId, std::string(kBackupExtension)}) {
      for (const std::string& name : names(std::string(family.pattern) + "." + extension)) {
        reported_.insert(text::LowerCased(name));
        left += (left.empty() ? "" : ", ") + name;
      }
    }
    say("left " + left + " as they are: " + evidence + " shows that " + patchId + " is not the patch swapped in");
  }

  // ORG files no family took care of.
  void nameLeftovers() {
    for (const std::string& name : names(kBackups)) {
      if (reported_.count(text::LowerCased(name)) == 0)
        say("left " + name + " as it is (no marker of its family)");
    }
  }

  void say(const std::string& text) { report_ += "recover: " + text + "\r\n"; }
  int renamed() const { return renamed_; }
  int families() const { return families_; }
  const std::string& report() const { return report_; }

 private:
  // Each file on its own, so that one that cannot move is named while the
  // others still go back.
  void move(const std::string& fromPattern, const std::string& toPattern) {
    for (const std::string& name : names(fromPattern)) {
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
  const std::string graphics = text::RightTrimmed(patches.graphics);
  const std::string levels = text::RightTrimmed(patches.levels);
  auto patchOf = [&](const SwapFamily& family) {
    return family.supplier == install::PatchKind::kLevels ? levels : graphics;
  };
  // One family's evidence speaks for every family of its kind: a patch that
  // lacks a family cannot show it there.
  std::map<install::PatchKind, std::string> evidence;
  for (const SwapFamily& family : install::kSwapFamilies) {
    std::string found = recovery.evidenceAgainst(family, dataId, patchOf(family));
    if (!found.empty() && evidence[family.supplier].empty()) evidence[family.supplier] = found;
  }
  for (const SwapFamily& family : install::kSwapFamilies) {
    if (evidence[family.supplier].empty())
      recovery.putBackFamily(family, dataId, patchOf(family));
    else
      recovery.leaveFamily(family, dataId, patchOf(family), evidence[family.supplier]);
  }
  recovery.nameLeftovers();

  if (recovery.families() == 0 && recovery.report().empty()) {
    recovery.say("nothing to put back in " + folder);
  } else {
    recovery.say("put back " + Plural(recovery.renamed(), "file") + " (" + game->id + ", graphics " +
                 (graphics.empty() ? "none" : graphics) + ", levels " + (levels.empty() ? "none" : levels) +
                 ") in " + folder);
  }
  return recovery.report();
}

void AddRecoverCommand(CommandInterpreter& interpreter, const std::string& programFolder,
                       const RenameJournal* running) {
  interpreter.addBuiltin("recover", [programFolder, running](CommandInterpreter& self, const std::string& arguments) {
    if (!(running && running->started()) && HasRenameJournal(programFolder)) {
      for (const std::string& line : UndoRenameJournal(programFolder, self.disk())) self.write("recover: " + line + "\r\n");
      return;
    }
    self.write(RecoverGameFolder(self.disk(), programFolder, arguments));
  });
}

}  // namespace td
