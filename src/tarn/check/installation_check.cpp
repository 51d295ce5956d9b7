#include "tarn/check/installation_check.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "install/active_record.h"
#include "install/documents.h"
#include "install/file_names.h"
#include "install/game_ids.h"
#include "install/menu_columns.h"
#include "install/swap_families.h"
#include "platform/dos/dos_disk.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/host_folder.h"
#include "platform/text/shown_text.h"
#include "platform/text/text.h"
#include "tarn/check/patch_list_check.h"
#include "tarn/check/release_findings.h"
#include "tarn/check/setup_findings.h"
#include "tarn/common/program_files.h"
#include "tarn/loop/recover_command.h"
#include "tarn/loop/rename_journal.h"
#include "tarn/loop/stage_folder.h"
#include "tarn/settle/cut_off_work.h"

namespace td {
namespace {

using check::FolderFiles;
using check::PatchList;
using install::MenuField;
using install::MenuFileKind;
using install::PatchKind;

// What find-first takes as a name, path included; a longer one the add-on
// menu's ? never finds.
constexpr std::size_t kLongestDosName = 64;

// The games of TARNDECK.CFG in the order of their first line, each with the
// folder of its last line: the main menu keeps the last one's settings.
std::vector<tarn_files::GameLine> Games(const std::vector<std::string>& config) {
  std::vector<tarn_files::GameLine> games;
  for (const tarn_files::GameLine& line : tarn_files::GameLines(config)) {
    auto same = [&line](const tarn_files::GameLine& game) { return game.id == line.id; };
    auto known = std::find_if(games.begin(), games.end(), same);
    if (known == games.end())
      games.push_back(line);
    else
      known->path = line.path;
  }
  return games;
}

bool HasAddonItem(const std::vector<std::string>& config) {
  for (const std::string& line : config)
    if (install::ReadField(line, MenuFileKind::kMainMenu, MenuField::kId) == install::kAddonItemId) return true;
  return false;
}

// The family members under ORG: the game's own files still out of their
// place, so a launch was cut off after it swapped them.
std::vector<std::string> Backups(const FolderFiles& files) {
  std::vector<std::string> backups;
  for (const std::string& name : files.names()) {
    const dos_names::NameFields fields = dos_names::SplitAtLastDot(name);
    if (text::EqualIgnoringCase(fields.extension, std::string(install::kBackupExtension)) &&
        install::FamilyOfName(fields.name) != nullptr)
      backups.push_back(name);
  }
  return backups;
}

void Append(std::vector<std::string>& say, std::vector<std::string> more) {
  for (std::string& finding : more) say.push_back(std::move(finding));
}

// What a new or hand-made installation trips over (setup_findings.h).
std::vector<std::string> SetupFindings(const std::string& folder, const std::vector<std::string>& config) {
  std::vector<std::string> ids;
  for (const tarn_files::GameLine& game : Games(config)) ids.push_back(game.id);
  return check::ProgramFolderSetupFindings(folder, config, ids);
}

class InstallationCheck {
 public:
  InstallationCheck(const std::string& programFolder, const std::map<char, std::string>& drives)
      : folder_(programFolder), disk_(drives, programFolder) {}

  CheckReport run() {
    CheckGroup program{"Program folder " + folder_, {}};
    std::vector<std::string> config;
    std::optional<std::size_t> journal;
    if (!tarn_files::ReadMenuFileLines(folder_, install::kMainMenuFile, config)) {
      program.findings.push_back(install::kMainMenuFile + " is missing");
    } else if (const std::string past = tarn_files::JournalPastBound(folder_, install::kRenameJournal); !past.empty()) {
      program.findings.push_back(past +
                                 ": tarn writes no such journal, so the next tarn here leaves it as it is; remove "
                                 "it once the game folders are in order");
    } else if (HasRenameJournal(folder_)) {
      program.findings.push_back(install::kRenameJournal +
                                 " is left by a launch that was cut off among its renames; the next tarn here "
                                 "undoes them");
      journal = program.findings.size() - 1;
    }
    for (std::string& finding : CutOffWork(folder_, disk_)) program.findings.push_back(std::move(finding));
    for (const std::string& stage : StaleStages(StageRoot()))
      program.findings.push_back(stage +
                                 " is a stage left by a play that was cut off (links to game files, no save); the "
                                 "next tarn start removes it");
    const std::string configPath = host_folder::Join(folder_, host_folder::FindEntry(folder_, install::kMainMenuFile));
    if (host_folder::IsOrdinaryFile(configPath)) Append(program.findings, SetupFindings(folder_, config));
    Append(program.findings, check::UserReleaseTableFindings());
    Shown(program.findings);
    if (journal) addRenamesToFinishJournal(program.findings[*journal]);
    add(std::move(program));
    for (const tarn_files::GameLine& game : Games(config)) {
      ++report_.games;
      add(gameGroup(game));
    }
    if (HasAddonItem(config)) add(addonGroup());
    return std::move(report_);
  }

 private:
  // A finding is one line: the names in it (a file of the folder, a title
  // from a list) are shown with their control characters escaped.
  static void Shown(std::vector<std::string>& findings) {
    for (std::string& finding : findings) finding = ShownName(finding);
  }

  void add(CheckGroup group) {
    if (!group.findings.empty()) report_.groups.push_back(std::move(group));
  }

  CheckGroup gameGroup(const tarn_files::GameLine& game) {
    CheckGroup group{game.path.empty() ? game.id : game.id + " (" + game.path + ")", {}};
    std::vector<std::string>& say = group.findings;
    std::optional<FolderFiles> files;
    std::optional<std::size_t> halfSwapped;
    const std::string host = game.path.empty() ? "" : disk_.toHostPath(game.path);
    if (game.path.empty()) {
      say.push_back(install::kMainMenuFile + " gives the game no folder");
    } else if (host.empty()) {
      say.push_back("the game folder " + game.path + " lies on no DOS drive (see TARNDECK_DRIVES)");
    } else if (!host_folder::IsFolder(host)) {
      say.push_back("the game folder " + game.path + " is missing");
    } else {
      files.emplace(host);
      ownFiles(game, *files, say);
      if (!Backups(*files).empty()) halfSwapped = say.size() - 1;
    }
    const PatchList graphics = check::ReadPatchList(folder_, game.id, PatchKind::kGraphics);
    const PatchList levels = check::ReadPatchList(folder_, game.id, PatchKind::kLevels);
    if (files) activeIds(game, host, graphics, levels, say);
    if (files) {
      const std::vector<std::string> swappedIn =
          Backups(*files).empty() ? std::vector<std::string>{} : PatchesMaybeSwappedIn(disk_, folder_, game.path);
      Append(say, check::GameSetupFindings(game.id, host, graphics, levels, *files, swappedIn));
    }
    // A folder left half swapped has its own files out of place: that finding comes first.
    if (files && Backups(*files).empty()) {
      Append(say, check::GameReleaseFindings(folder_, game.id, host));
      Append(say, check::GraphicsPatchFindings(game.id, host, graphics));
    }
    for (const PatchList* list : {&graphics, &levels}) {
      if (!list->found) say.push_back(list->file + " is missing");
      for (std::string& finding : check::CheckPatchList(*list, files ? &*files : nullptr))
        say.push_back(std::move(finding));
    }
    Shown(say);
    if (halfSwapped) addRenamesToPutRight(game, say[*halfSwapped]);
    return group;
  }

  // The game's own files make every group of both kinds whole; its maps
  // are GAMEMAPS or MAPTEMP, as the edition keeps them.
  static void ownFiles(const tarn_files::GameLine& game, const FolderFiles& files, std::vector<std::string>& say) {
    const std::string dataId = install::DataIdOf(game.id);
    std::vector<std::string> missing = check::MissingFiles(install::PatchKind::kGraphics, true, dataId, files);
    for (const std::string& name : check::MissingFiles(install::PatchKind::kLevels, true, dataId, files))
      missing.push_back(name);
    if (!missing.empty()) say.push_back("the game's own " + check::Enumeration(missing) + check::MissingVerb(missing));
    const std::vector<std::string> backups = Backups(files);
    if (!backups.empty())
      say.push_back("left half swapped by a launch that was cut off: " + check::Enumeration(backups));
  }

  // What recover would do, or could do for each patch it may have been, as
  // commands to copy, below the finding of the files left half swapped.
  // Where the next tarn cannot finish the journal (a folder that cannot be
  // written), the user can, once it can: the renames are shell lines with
  // their names quoted.
  void addRenamesToFinishJournal(std::string& finding) const {
    const std::vector<std::string> renames = RenamesToFinishJournal(folder_);
    if (!renames.empty()) finding += "; these renames do it by hand:";
    for (const std::string& line : renames) finding += "\n    " + ShownName(line);
  }

  void addRenamesToPutRight(const tarn_files::GameLine& game, std::string& finding) {
    const std::vector<std::string> lines = RenamesToPutRight(disk_, folder_, game.path);
    if (lines.empty()) return;
    finding += "; these renames put it right:";
    for (const std::string& line : lines) finding += "\n    " + ShownName(line);
  }

  // The game menu refuses to play an ID its list does not hold: the script
  // would swap in whatever files carry it. A missing list is a finding of
  // its own.
  void activeIds(const tarn_files::GameLine& game, const std::string& host, const PatchList& graphics,
                 const PatchList& levels, std::vector<std::string>& say) const {
    std::string record;
    if (!tarn_files::ReadFolderFile(host, install::ActiveFile(game.id), record)) return;
    const install::ActivePatches active = install::ParseActiveRecord(record);
    for (auto [id, list, word] :
         {std::tuple{active.graphics, &graphics, "graphics"}, std::tuple{active.levels, &levels, "levels"}}) {
      if (id == install::kNoPatchId || !list->found || check::ListsId(*list, id)) continue;
      say.push_back(install::ActiveFile(game.id) + " names the " + word + " patch " + text::RightTrimmed(id) +
                    ", which " + list->file + " does not list");
    }
  }

  CheckGroup addonGroup() {
    CheckGroup group{"Add-ons (" + install::kAddonFile + ")", {}};
    std::vector<std::string> lines;
    if (!tarn_files::ReadMenuFileLines(folder_, install::kAddonFile, lines)) {
      group.findings.push_back(install::kAddonFile + " is missing");
      return group;
    }
    int line = 0;
    for (const std::string& text : lines) {
      ++line;
      if (text::RightTrimmed(text).empty()) continue;
      ++report_.addons;
      if (std::optional<std::string> problem = addonProblem(text))
        group.findings.push_back(install::kAddonFile + " line " + std::to_string(line) + ", \"" + AddonName(text) +
                                 "\": " + *problem);
    }
    Shown(group.findings);
    return group;
  }

  // The title without the author and date the editor puts beside it.
  static std::string AddonName(const std::string& line) {
    const std::string title = install::ReadField(line, MenuFileKind::kAddons, MenuField::kTitle);
    return text::RightTrimmed(title.substr(0, install::kAddonTitleHeading.find("Author")));
  }

  // The folder, then the documents as the add-on menu's ? looks for them:
  // README with the extension in characters 15 to 17 of the command, else
  // README.TXT.
  std::optional<std::string> addonProblem(const std::string& line) const {
    const std::string path = install::ReadField(line, MenuFileKind::kAddons, MenuField::kPath);
    if (path.empty()) return "the entry gives no folder";
    const std::string host = disk_.toHostPath(path);
    if (host.empty() || !host_folder::IsFolder(host)) return "the folder " + path + " is missing";
    const std::string command = install::ReadField(line, MenuFileKind::kAddons, MenuField::kCommand);
    const std::string own = install::AddonDocumentExtension(command);
    const std::string ownReadme = install::DocumentName(1, own);
    const std::string textReadme = path + "\\" + install::DocumentName(1, install::kTextDocumentExtension);
    if (disk_.findFirst(path + "\\" + ownReadme) || disk_.findFirst(textReadme)) return std::nullopt;
    if (textReadme.size() > kLongestDosName)
      return "? finds no document: the folder's DOS path is too long (" + std::to_string(kLongestDosName) +
             " characters with the file name)";
    const std::string shown = text::RightTrimmed(own).empty() ? "README" : text::RightTrimmed(ownReadme);
    return "no document: neither " + shown + " nor README.TXT is in the folder";
  }

  std::string folder_;
  DosDisk disk_;
  CheckReport report_;
};

}  // namespace

int CheckReport::findings() const {
  int count = 0;
  for (const CheckGroup& group : groups) count += static_cast<int>(group.findings.size());
  return count;
}

CheckReport CheckInstallation(const std::string& programFolder, const std::map<char, std::string>& drives) {
  return InstallationCheck(programFolder, drives).run();
}

}  // namespace td
