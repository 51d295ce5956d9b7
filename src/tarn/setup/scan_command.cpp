#include "tarn/setup/scan_command.h"

#include <filesystem>
#include <set>

#include "install/file_names.h"
#include "platform/dos/dos_disk.h"
#include "platform/process/folder_lock.h"
#include "tarn/common/program_files.h"
#include "tarn/setup/add_game_command.h"
#include "tarn/setup/game_detection.h"
#include "tarn/setup/setup_writes.h"

namespace td::setup {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string Canonical(const std::string& path) {
  std::error_code error;
  const fs::path canonical = fs::weakly_canonical(fs::absolute(path, error), error);
  return error ? path : canonical.string();
}

struct Listed {
  std::set<std::string> folders;  // canonical host folders of the game lines
  std::set<std::string> ids;
};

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

// The folders holding data files of a game, `root` included; below a game
// folder the scan does not go.
std::vector<std::string> GameFolders(const std::string& root) {
  std::vector<std::string> found;
  if (!DetectEditions(root).empty()) return {root};
  std::error_code error;
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_directory(error) || it->is_symlink(error)) {
      if (it->is_symlink(error)) it.disable_recursion_pending();
      continue;
    }
    if (it.depth() + 1 >= kScanDepth) it.disable_recursion_pending();
    if (DetectEditions(it->path().string()).empty()) continue;
    found.push_back(it->path().string());
    it.disable_recursion_pending();
  }
  std::sort(found.begin(), found.end());
  return found;
}

class Scan {
 public:
  Scan(const ScanOptions& options, std::ostream& out, std::ostream& err)
      : options_(options), out_(out), err_(err), listed_(ListedGames(options)) {}

  int run() {
    int status = 0;
    for (const std::string& given : options_.folders) {
      const std::string root = Canonical(given);
      if (!fs::is_directory(root)) {
        err_ << "tarn scan: there is no folder " << given << "\n";
        status = 1;
        continue;
      }
      for (const std::string& folder : GameFolders(root)) status = std::max(status, folderLine(folder));
    }
    out_ << "tarn scan: " << count_ << (count_ == 1 ? " game folder, " : " game folders, ") << fresh_ << " new\n";
    return status;
  }

 private:
  int folderLine(const std::string& folder) {
    ++count_;
    const std::vector<DetectedEdition> editions = DetectEditions(folder);
    std::string names;
    for (const DetectedEdition& edition : editions)
      names += (names.empty() ? "" : " and ") + std::string(edition.game->id) + " " + std::string(edition.game->title);
    if (listed_.folders.count(folder) > 0) {
      out_ << folder << ": " << names << ", listed\n";
      return 0;
    }
    ++fresh_;
    out_ << folder << ": " << names << ", new\n";
    if (editions.size() > 1) {
      for (const DetectedEdition& edition : editions)
        out_ << "  " << options_.addGameCommand << " --id " << edition.game->id << " " << Quoted(folder) << "\n";
      return 0;
    }
    const DetectedEdition& edition = editions.front();
    if (!edition.missing.empty()) {
      out_ << "  not all of its data files are there: " << edition.missing.size() << " missing, such as "
           << edition.missing.front() << "\n";
      return 0;
    }
    const bool needsCommand = edition.program.empty();
    out_ << "  " << options_.addGameCommand << " " << Quoted(folder) << (needsCommand ? " --command COMMAND" : "")
         << "\n";
    if (listed_.ids.count(std::string(edition.game->id)) > 0) {
      out_ << "  (" << install::kMainMenuFile << " lists " << edition.game->id << " already, for another folder)\n";
      return 0;
    }
    if (!options_.add || needsCommand) return 0;
    AddGameOptions add;
    add.programFolder = options_.programFolder;
    add.folder = folder;
    add.drives = options_.drives;
    if (AddGame(add, out_, err_) != 0) return 1;
    listed_.ids.insert(std::string(edition.game->id));
    return 0;
  }

  const ScanOptions& options_;
  std::ostream& out_;
  std::ostream& err_;
  Listed listed_;
  int count_ = 0;
  int fresh_ = 0;
};

}  // namespace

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
