#include "tarn/loop/stage_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "platform/process/folder_lock.h"

namespace td {

namespace fs = std::filesystem;

namespace {

const std::string kStagePrefix = "stage-";
constexpr int kNameAttempts = 16;

std::string RandomSuffix() {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
  std::string suffix;
  for (int i = 0; i < 10; ++i) suffix += kLetters[pick(device)];
  return suffix;
}

bool IsStageName(const std::string& name) { return name.rfind(kStagePrefix, 0) == 0; }

void RemoveFolder(const std::string& folder) {
  std::error_code ignored;
  // Links are removed, never followed: the game's files stay.
  fs::remove_all(folder, ignored);
}

// Beside the stage, not in it: the engine (DOS under DOSBox) sees the whole
// stage as its folder.
std::string KeepListOf(const std::string& stage) { return stage + ".keep"; }

// The first of NAME, NAME.1, NAME.2 ... that is free in `folder`.
fs::path FreeNameIn(const fs::path& folder, const std::string& name) {
  std::error_code error;
  fs::path candidate = folder / name;
  for (int number = 1; fs::exists(fs::symlink_status(candidate, error)); ++number)
    candidate = folder / (name + "." + std::to_string(number));
  return candidate;
}

// What was kept of a stage, a line each, and whether all of it was: only
// then may the stage go.
struct KeptFiles {
  std::vector<std::string> lines;
  bool all = true;
};

// Moves into `keepFolder` what lies on the stage beside the placed names;
// a move across file systems is a copy and a removal.
KeptFiles KeepWrittenFiles(const std::string& stage, const std::vector<std::string>& placed,
                           const std::string& keepFolder) {
  KeptFiles kept;
  std::error_code error;
  if (keepFolder.empty() || !fs::is_directory(stage, error)) return kept;
  for (const fs::directory_entry& entry : fs::directory_iterator(stage, error)) {
    const std::string name = entry.path().filename().string();
    if (std::find(placed.begin(), placed.end(), name) != placed.end()) continue;
    fs::create_directories(keepFolder, error);
    const fs::path target = FreeNameIn(keepFolder, name);
    std::error_code moved;
    fs::rename(entry.path(), target, moved);
    if (moved) {
      std::error_code copied;
      fs::copy(entry.path(), target, fs::copy_options::recursive, copied);
      if (copied) {
        kept.lines.push_back(name + ", written on the stage " + stage + ", could not be kept in " + keepFolder + ": " +
                             copied.message() + "; the stage stays");
        kept.all = false;
        continue;
      }
    }
    kept.lines.push_back(name + ", written on the stage, is kept as " + target.string());
  }
  return kept;
}

// Reads the keep list written beside a stage: its first line the folder,
// then the placed names.
bool ReadKeepList(const std::string& stage, std::string& keepFolder, std::vector<std::string>& placed) {
  std::ifstream file(KeepListOf(stage));
  if (!file) return false;
  std::getline(file, keepFolder);
  for (std::string name; std::getline(file, name);) placed.push_back(name);
  return !keepFolder.empty();
}

}  // namespace

std::string StageRoot() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && cache[0] == '/') return (fs::path(cache) / "tarndeck").string();
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return (fs::path(home) / ".cache" / "tarndeck").string();
  return "";
}

Stage::Stage(const std::string& root) {
  if (root.empty()) {
    error_ = "neither XDG_CACHE_HOME nor HOME names a folder for the stage";
    return;
  }
  std::error_code error;
  fs::create_directories(root, error);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string folder = (fs::path(root) / (kStagePrefix + RandomSuffix())).string();
    if (!fs::create_directory(folder, error)) {
      if (error) break;
      continue;  // the name is taken
    }
    // Another tarn's start may take a folder not yet locked for a stale
    // one: it holds the lock while it removes it, or the folder is gone,
    // and another name is tried. Without locks (a file system that has
    // none) the stage is used as it is.
    auto lock = std::make_unique<FolderLock>(folder);
    if (lock->state() == FolderLock::State::kTaken ||
        (lock->state() == FolderLock::State::kUnavailable && !fs::is_directory(folder, error)))
      continue;
    lock_ = std::move(lock);
    folder_ = folder;
    return;
  }
  error_ = "cannot make a stage in " + root + (error ? ": " + error.message() : "");
}

Stage::~Stage() { close(); }

void Stage::keepWrittenFilesIn(const std::string& folder) {
  keepFolder_ = folder;
  std::ofstream list(KeepListOf(folder_), std::ios::trunc);
  list << folder << "\n";
  for (const std::string& name : placedNames_) list << name << "\n";
}

std::vector<std::string> Stage::close() {
  if (!made()) return {};
  const KeptFiles kept = KeepWrittenFiles(folder_, placedNames_, keepFolder_);
  if (kept.all) {
    RemoveFolder(folder_);
    std::error_code ignored;
    fs::remove(KeepListOf(folder_), ignored);
  }
  folder_.clear();
  lock_.reset();
  return kept.lines;
}

bool Stage::place(const std::string& sourcePath, const std::string& name) {
  std::error_code error;
  // A link to a link would break when the stage lies elsewhere.
  const fs::path source = fs::canonical(sourcePath, error);
  if (error) {
    error_ = "cannot find " + sourcePath + ": " + error.message();
    return false;
  }
  const fs::path target = fs::path(folder_) / name;
  fs::create_hard_link(source, target, error);
  if (!error) {
    placings_.push_back(StagePlacing::kHardLink);
    placedNames_.push_back(name);
    return true;
  }
  fs::create_symlink(source, target, error);
  if (!error) {
    placings_.push_back(StagePlacing::kSymbolicLink);
    placedNames_.push_back(name);
    return true;
  }
  fs::copy_file(source, target, error);
  if (!error) {
    placings_.push_back(StagePlacing::kCopy);
    placedNames_.push_back(name);
    return true;
  }
  error_ = "cannot put " + source.string() + " on the stage " + folder_ + ": " + error.message();
  return false;
}

std::vector<std::string> StagesIn(const std::string& root) {
  std::vector<std::string> stages;
  std::error_code error;
  if (root.empty() || !fs::is_directory(root, error)) return stages;
  for (const fs::directory_entry& entry : fs::directory_iterator(root, error))
    if (IsStageName(entry.path().filename().string()) && entry.is_directory(error) && !entry.is_symlink(error))
      stages.push_back(entry.path().string());
  return stages;
}

namespace {

// Whether no play holds the stage: its lock can be had (and is let go).
bool Unused(const std::string& stage) { return FolderLock(stage).state() == FolderLock::State::kHeld; }

}  // namespace

std::vector<std::string> StaleStages(const std::string& root) {
  std::vector<std::string> stale;
  for (const std::string& stage : StagesIn(root))
    if (Unused(stage)) stale.push_back(stage);
  return stale;
}

std::vector<std::string> RemoveStaleStages(const std::string& root, std::vector<std::string>* kept) {
  std::vector<std::string> removed;
  for (const std::string& stage : StagesIn(root)) {
    // Held while it is removed, so that no other start takes it meanwhile.
    FolderLock lock(stage);
    if (lock.state() != FolderLock::State::kHeld) continue;  // a play (or its engine) is still on it
    std::string keepFolder;
    std::vector<std::string> placed;
    KeptFiles keptHere;
    if (ReadKeepList(stage, keepFolder, placed)) keptHere = KeepWrittenFiles(stage, placed, keepFolder);
    if (kept != nullptr) kept->insert(kept->end(), keptHere.lines.begin(), keptHere.lines.end());
    if (!keptHere.all) continue;
    RemoveFolder(stage);
    std::error_code ignored;
    fs::remove(KeepListOf(stage), ignored);
    removed.push_back(stage);
  }
  return removed;
}

}  // namespace td
