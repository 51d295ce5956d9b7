/*
 * Reports the game folders found below the given folders, or in the stores' folders, and prints
 * the command that would bring each new one in. ScanFolders settles cut-off work first when
 * adding, then a Scan takes one snapshot of the listed games and passes every folder found through
 * folderLine. That method prints as it goes, keeps the counts for the closing line and, with
 * --add, calls AddGame. The snapshot is not read again during the scan, so listed_.ids and
 * firstCopies_ carry what earlier folders have already claimed.
 */
#include "tarn/setup/scan_command.h"

#include <filesystem>
#include <set>

#include "install/file_names.h"
#include "install/menu_file_text.h"
#include "install/patch_ids.h"
#include "platform/dos/dos_disk.h"
#include "platform/process/folder_lock.h"
#include "platform/text/shown_text.h"
#include "platform/text/text.h"
#include "tarn/common/program_files.h"
#include "tarn/setup/add_game_command.h"
#include "tarn/setup/game_detection.h"
#include "tarn/setup/game_folders.h"
#include "tarn/setup/release_step.h"
#include "tarn/setup/setup_writes.h"
#include "tarn/setup/spear_folders.h"
#include "tarn/setup/store_folders.h"

namespace td::setup {
namespace {

namespace fs = std::filesystem;

// Listed folders and scan roots both go through here, so that one folder reached by two spellings
// or through a link compares equal as a string. weakly_canonical accepts a path whose last parts
// do not exist; on an error the path comes back as given.
std::string Canonical(const std::string& path) {
  std::error_code error;
  const fs::path canonical = fs::weakly_canonical(fs::absolute(path, error), error);
  return error ? path : canonical.string();
}

// Taken once when the Scan is built. Afterwards only `ids` grows, by the games this scan adds.
struct Listed {
  std::set<std::string> folders;  // canonical host folders of the game lines
  std::set<std::string> ids;
};

// When the main menu file cannot be read, both sets stay empty and every folder found counts as
// new. A game line without a path still claims its ID.
Listed ListedGames(const ScanOptions& options) {
  Listed listed;
  std::vector<std::string> config;
  if (!tarn_files::ReadMenuFileLines(options.programFolder, install::kMainMenuFile, config)) return listed;
  const DosDisk disk(options.drives, options.programFolder);
  for (const tarn_files::GameLine& line : tarn_files::GameLines(config)) {
    listed.ids.insert(line.id);
    if (!line.path.empty()) listed.folders.insert(Canonical(disk.toHostPath(line.path)));
  }
  return listed;
}

// Whether both lists of the game hold an entry of the ID.
bool ListsHoldIn(const std::string& programFolder, const std::string& gameId, const std::string& id) {
  // The entry must stand in the graphics list and in the levels list; an unreadable list counts as
  // not holding it, so the mission is then offered for import.
  for (const std::string& name : {install::GraphicsListFile(gameId), install::LevelsListFile(gameId)}) {
    std::string bytes;
    if (!tarn_files::ReadFolderFile(programFolder, name, bytes)) return false;
    bool held = false;
    for (const std::string& line : install::ReaderLines(bytes))
      held = held || text::RightTrimmed(install::PatchIdOfLine(line)) == id;
    if (!held) return false;
  }
  return true;
}

class Scan {
 public:
  Scan(const ScanOptions& options, std::ostream& out, std::ostream& err)
      : options_(options), out_(out), err_(err), listed_(ListedGames(options)) {}

  // The status starts from the stores' search or 0, and std::max keeps a 1 once it is set: a
  // missing folder or a failed add does not stop the rest of the scan.
  int run() {
    int status = options_.folders.empty() ? stores() : 0;
    for (const std::string& given : options_.folders) {
      const std::string root = Canonical(given);
      if (!fs::is_directory(root)) {
        err_ << "tarn scan: there is no folder " << ShownName(given) << "\n";
        status = 1;
        continue;
      }
      for (const std::string& folder : GameFoldersBelow(root)) status = std::max(status, folderLine(folder));
    }
    out_ << "tarn scan: " << count_ << (count_ == 1 ? " game folder, " : " game folders, ") << fresh_ << " new\n";
    return status;
  }

 private:
  // With no folder given: the stores' folders, in the order of the store
  // table, so that the first copy of an edition found is the one added.
  int stores() {
    const StoreSearch search = FindStoreFolders(options_.home);
    for (const std::string& problem : search.problems) err_ << "tarn scan: " << ShownName(problem) << "\n";
    int status = 0;
    for (const std::string& folder : GameFoldersOf(search.folders)) status = std::max(status, folderLine(folder));
    if (count_ == 0) out_ << "tarn scan: no Steam or GOG game folder found; tarn scan DIR looks below DIR\n";
    return status;
  }

  // Answers 1 only when an add was tried and failed; a folder that is listed, incomplete,
  // ambiguous or a second copy is reported with status 0.
  int folderLine(const std::string& folder) {
    // Asked before anything is counted: a mission folder holds Spear's data files too and would
    // otherwise be offered as a game of its own.
    if (const std::optional<GogMission> mission = GogMissionOf(folder)) {
      missionLine(*mission);
      return 0;
    }
    ++count_;
    const std::vector<DetectedEdition> editions = DetectEditions(folder);
    std::string names;
    for (const DetectedEdition& edition : editions)
      names += (names.empty() ? "" : " and ") + std::string(edition.game->id) + " " + std::string(edition.game->title);
    const bool listed = listed_.folders.count(folder) > 0;
    out_ << ShownName(folder) << ": " << names << (listed ? ", listed\n" : ", new\n");
    for (const DetectedEdition& edition : editions)
      out_ << "  " << edition.game->id
           << " release: " << ShownName(ReleaseTextOf(options_.programFolder, folder, *edition.game, listed)) << "\n";
    if (listed) return 0;
    ++fresh_;
    // With several editions in one folder the choice is left to the user: one command with --id is
    // printed for each, and nothing is added even with --add.
    if (editions.size() > 1) {
      for (const DetectedEdition& edition : editions)
        out_ << "  " << options_.addGameCommand << " --id " << edition.game->id << " " << ShellQuoted(folder) << "\n";
      return 0;
    }
    const DetectedEdition& edition = editions.front();
    // Returns before NotAdded, so an incomplete copy does not enter firstCopies_ and a whole copy
    // found later can still be the one added.
    if (!edition.missing.empty()) {
      out_ << "  not all of its data files are there: " << edition.missing.size() << " missing, such as "
           << ShownName(edition.missing.front()) << "\n";
      return 0;
    }
    // Without a known program the user has to name the command, so the printed line ends in the
    // placeholder --command COMMAND and --add passes the folder over.
    const bool needsCommand = edition.program.empty();
    out_ << "  " << options_.addGameCommand << " " << ShellQuoted(folder) << (needsCommand ? " --command COMMAND" : "")
         << "\n";
    // Runs without --add as well, since it records the first copy of an edition and prints the
    // note about later ones.
    if (NotAdded(edition, folder)) return 0;
    if (!options_.add || needsCommand) return 0;
    AddGameOptions add;
    add.programFolder = options_.programFolder;
    add.folder = folder;
    add.drives = options_.drives;
    if (AddGame(add, out_, err_) != 0) return 1;
    // A later copy of this edition is now reported as listed already. After a failed add the ID is
    // not entered here, but firstCopies_ still holds it, so a second copy is not tried in its
    // place.
    listed_.ids.insert(std::string(edition.game->id));
    return 0;
  }

  // Spear's game is the M1 beside it; the mission's files come in as the
  // mission's ID, for the game menu to choose as any patch.
  void missionLine(const GogMission& mission) {
    const std::string id(mission.mission->id);
    out_ << ShownName(mission.folder) << ": Spear of Destiny " << mission.mission->title
         << ", a mission of the game in M1";
    if (ListsHold(std::string(install::kMissionGameId), id)) {
      out_ << ", imported as " << id << "\n";
      return;
    }
    out_ << "\n  " << options_.importCommand << " " << install::kMissionGameId << " " << ShellQuoted(mission.folder)
         << " --id " << id << " --title " << ShellQuoted(std::string(mission.mission->title)) << "\n";
  }

  bool ListsHold(const std::string& gameId, const std::string& id) const {
    return ListsHoldIn(options_.programFolder, gameId, id);
  }

  // One game line per id: a second copy of an edition is named as not
  // added, the one listed (or found first) kept.
  bool NotAdded(const DetectedEdition& edition, const std::string& folder) {
    const std::string id(edition.game->id);
    if (listed_.ids.count(id) > 0) {
      out_ << "  (" << install::kMainMenuFile << " lists " << id << " already, for another folder)\n";
      return true;
    }
    // insert leaves an existing entry alone, so `first` is the earliest copy either way. For
    // copies in A and then B, A is inserted and goes on; B finds A's entry and is named as coming
    // after it.
    const auto [first, fresh] = firstCopies_.insert({id, folder});
    if (fresh) return false;
    out_ << "  (not added: a second copy of " << id << ", after " << ShownName(first->second) << ")\n";
    return true;
  }

  const ScanOptions& options_;
  std::ostream& out_;
  std::ostream& err_;
  Listed listed_;
  std::map<std::string, std::string> firstCopies_;  // id: the folder of its first new copy
  int count_ = 0;
  int fresh_ = 0;
};

}  // namespace

// The Scan is built only after the settling block has ended, because its constructor already reads
// the main menu file that settling may change.
int ScanFolders(const ScanOptions& options, std::ostream& out, std::ostream& err) {
  if (options.add) {
    // Settled before the scan reads what is listed; each add-game takes
    // the lock again for its own writes.
    const FolderLock lock(options.programFolder);
    if (lock.state() != FolderLock::State::kTaken) SettleFirst(options.programFolder, options.drives, err);
  }
  return Scan(options, out, err).run();
}

}  // namespace td::setup
