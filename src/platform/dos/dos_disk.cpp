// Drives, current directories and path resolution. All state is kept here;
// the process's own working directory is never changed, and every host path
// handed out is absolute.
#include "platform/dos/dos_disk.h"

#include <algorithm>
#include <utility>

#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/host_folder.h"
#include "platform/text/text.h"

namespace td {
namespace {

// kErrorTexts has no row for this number, so ScreenText and PlainText come back empty for it;
// whoever reports it needs words of its own.
constexpr int kInvalidDrive = 15;

// Empty parts are dropped, so "\GAMES\\WOLF\" gives GAMES and WOLF. A leading separator leaves no
// trace in the result: callers that care whether a path is absolute must look at its first
// character themselves.
std::vector<std::string> SplitOn(const std::string& text, bool (*isSeparator)(char)) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (isSeparator(c)) {
      if (!part.empty()) parts.push_back(std::move(part));
      // A moved-from string has an unspecified value, so it is emptied before the next part is
      // gathered.
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

bool IsSlash(char c) { return c == '/'; }

// The separator goes before each part, not between them, so the result is already rooted: home,
// ann gives "\home\ann". No parts give an empty text, for which callers put in the root
// themselves.
std::string Joined(const std::vector<std::string>& parts, const std::string& separator) {
  std::string text;
  for (const std::string& part : parts) text += separator + part;
  return text;
}

// A host path with "." and empty components dropped and ".." taken
// literally; nullopt when it is not absolute.
std::optional<std::vector<std::string>> HostComponents(const std::string& hostPath) {
  if (hostPath.empty() || hostPath[0] != '/') return std::nullopt;
  std::vector<std::string> components;
  for (std::string& part : SplitOn(hostPath, IsSlash)) {
    if (part == ".") continue;
    if (part == "..") {
      // ".." at the root stays there: "/../srv" is srv.
      if (!components.empty()) components.pop_back();
      continue;
    }
    components.push_back(std::move(part));
  }
  return components;
}

std::string TrimmedFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// The letter of the drive whose folder holds the most components of `path`
// (the first letter on a tie), and the components below that folder.
std::optional<std::pair<char, std::vector<std::string>>> DriveHolding(const std::map<char, std::string>& drives,
                                                                      const std::vector<std::string>& path) {
  std::optional<std::pair<char, std::vector<std::string>>> best;
  std::size_t bestDepth = 0;
  for (const auto& [letter, folder] : drives) {
    std::optional<std::vector<std::string>> root = HostComponents(folder);
    // The length test must come first, because std::equal reads as many components of `path` as
    // the root has. Whole components are compared, so a drive on "/home/an" does not hold
    // "/home/ann".
    if (!root || root->size() > path.size()) continue;
    if (!std::equal(root->begin(), root->end(), path.begin())) continue;
    // `best` is tested as well because a drive on "/" has depth 0, equal to the starting
    // bestDepth, and would otherwise never be chosen. With C on "/" and D on "/home/ann",
    // "/home/ann/td" first goes to C, then to D at depth 2, leaving td.
    if (best && root->size() <= bestDepth) continue;
    bestDepth = root->size();
    best.emplace(letter, std::vector<std::string>(path.begin() + root->size(), path.end()));
  }
  return best;
}

std::string HostPathOf(const std::string& root, const std::vector<std::string>& components) {
  if (components.empty()) return root;
  // A root of "/" is left out, since the joined part brings its own slash and "//home" would
  // result.
  return (root == "/" ? "" : root) + Joined(components, "/");
}

// A DOS path resolved against the disk: its drive and the components below
// the drive's folder, each spelled as it is on disk where it exists.
struct ResolvedDosPath {
  char drive;
  std::vector<std::string> components;
};

// Only an unknown drive gives nullopt; missing components are kept, so callers must test existence
// themselves. If D's current directory is "\GAMES", "D:SOD" gives GAMES, SOD while "D:\SOD" gives
// SOD alone.
std::optional<ResolvedDosPath> Resolve(const std::map<char, std::string>& drives,
                                       const std::map<char, std::string>& currentDirectories, char currentDrive,
                                       const std::string& dosPath) {
  std::string rest = dosPath;
  char drive = currentDrive;
  if (dos_names::HasDrivePrefix(dosPath)) {
    drive = text::UpperAscii(dosPath[0]);
    rest = dosPath.substr(2);
  }
  auto root = drives.find(drive);
  if (root == drives.end()) return std::nullopt;
  ResolvedDosPath resolved{drive, {}};
  if (rest.empty() || !dos_names::IsSeparator(rest[0])) {
    // at() relies on the constructor having given every drive a current directory.
    resolved.components = SplitOn(currentDirectories.at(drive), dos_names::IsSeparator);
  }
  for (const std::string& part : SplitOn(rest, dos_names::IsSeparator)) {
    if (part == ".") continue;
    if (part == "..") {
      // The last name is removed without a look at the disk, and at the drive's root nothing
      // happens, so ".." cannot climb above the drive's folder.
      if (!resolved.components.empty()) resolved.components.pop_back();
      continue;
    }
    // Rebuilt for each part, because the search has to run in the folder the earlier parts led to,
    // in its spelling on disk.
    std::string folder = HostPathOf(root->second, resolved.components);
    std::string entry = host_folder::FindEntry(folder, part);
    // "README." is README: DOS drops a trailing dot from a name.
    std::string bare = part.substr(0, part.find_last_not_of('.') + 1);
    // The name as given wins, so a host file really called "README." stays reachable. A part made
    // only of dots, such as "...", has an empty bare form and is kept as typed.
    if (!host_folder::Exists(host_folder::Join(folder, entry)) && !bare.empty() && bare != part) {
      std::string bareEntry = host_folder::FindEntry(folder, bare);
      if (host_folder::Exists(host_folder::Join(folder, bareEntry))) entry = bareEntry;
    }
    resolved.components.push_back(entry);
  }
  return resolved;
}

}  // namespace

DosDisk::DosDisk(std::map<char, std::string> drives, const std::string& hostCurrentDirectory) {
  for (auto& [letter, folder] : drives) {
    drives_[text::UpperAscii(letter)] = TrimmedFolder(std::move(folder));
  }
  if (drives_.empty()) drives_['C'] = "/";
  // Every drive gets an entry here, so both maps hold the same letters from now on; Resolve
  // depends on it.
  for (const auto& entry : drives_) currentDirectories_[entry.first] = "\\";
  currentDrive_ = drives_.count('C') ? 'C' : drives_.begin()->first;
  std::optional<std::vector<std::string>> cwd = HostComponents(hostCurrentDirectory);
  // A host directory that is not absolute leaves every drive at its root, with C, or else the
  // first letter, current.
  if (!cwd) return;
  if (auto holder = DriveHolding(drives_, *cwd)) {
    currentDrive_ = holder->first;
    currentDirectories_[currentDrive_] = holder->second.empty() ? "\\" : Joined(holder->second, "\\");
  }
}

std::map<char, std::string> DosDisk::DrivesFromSetting(const char* setting) {
  std::map<char, std::string> drives{{'C', "/"}};
  if (setting == nullptr) return drives;
  for (const std::string& part : SplitOn(setting, [](char c) { return c == ';'; })) {
    std::size_t start = part.find_first_not_of(" \t");
    std::size_t end = part.find_last_not_of(" \t");
    if (start == std::string::npos) continue;
    std::string item = part.substr(start, end - start + 1);
    char letter = text::UpperAscii(item[0]);
    // The size test guards the reads of item[1] and item[2]. "D=/srv/" maps D to "/srv", while
    // "D=srv" and "D= /srv" are skipped. A repeated letter takes the last folder given, and C may
    // be remapped too.
    if (item.size() < 3 || letter < 'A' || letter > 'Z' || item[1] != '=' || item[2] != '/') continue;
    drives[letter] = TrimmedFolder(item.substr(2));
  }
  return drives;
}

bool DosDisk::hasDrive(char letter) const { return drives_.count(text::UpperAscii(letter)) > 0; }

int DosDisk::changeDrive(char letter) {
  if (!hasDrive(letter)) return kInvalidDrive;
  currentDrive_ = text::UpperAscii(letter);
  return dos_error::kNone;
}

std::optional<std::string> DosDisk::currentDirectoryOf(char letter) const {
  char drive = letter == 0 ? currentDrive_ : text::UpperAscii(letter);
  auto found = currentDirectories_.find(drive);
  if (found == currentDirectories_.end()) return std::nullopt;
  return found->second;
}

int DosDisk::changeDirectory(const std::string& dosPath) {
  std::optional<ResolvedDosPath> resolved = Resolve(drives_, currentDirectories_, currentDrive_, dosPath);
  if (!resolved) return dos_error::kPathNotFound;
  if (!host_folder::IsFolder(HostPathOf(drives_.at(resolved->drive), resolved->components))) {
    return dos_error::kPathNotFound;
  }
  // Stored from the resolved components, so "cd games" is remembered as "\GAMES" if the disk
  // spells it so. A bare "D:" resolves to D's own current directory and leaves it as it was.
  currentDirectories_[resolved->drive] = resolved->components.empty() ? "\\" : Joined(resolved->components, "\\");
  return dos_error::kNone;
}

std::string DosDisk::toHostPath(const std::string& dosPath) const {
  std::optional<ResolvedDosPath> resolved = Resolve(drives_, currentDirectories_, currentDrive_, dosPath);
  if (!resolved) return "";
  return HostPathOf(drives_.at(resolved->drive), resolved->components);
}

std::string DosDisk::hostCurrentDirectory() const { return toHostPath("."); }

// Works on the text alone, so the path need not exist. With D on "/media/cdrom",
// "/media/cdrom/SOD" becomes "D:\SOD" and the folder itself "D:\".
std::optional<std::string> DosDisk::toDosPath(const std::string& hostPath) const {
  std::optional<std::vector<std::string>> components = HostComponents(hostPath);
  if (!components) return std::nullopt;
  auto holder = DriveHolding(drives_, *components);
  if (!holder) return std::nullopt;
  std::string below = Joined(holder->second, "\\");
  return std::string(1, holder->first) + ":" + (below.empty() ? "\\" : below);
}

bool DosDisk::isDirectory(const std::string& dosPath) const {
  std::string host = toHostPath(dosPath);
  return !host.empty() && host_folder::IsFolder(host);
}

}  // namespace td
