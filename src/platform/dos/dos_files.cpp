// Files on the DOS disk: find-first, ren, del, reading and writing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <set>
#include <utility>

#include "platform/dos/dos_disk.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/durable_files.h"
#include "platform/dos/file_replacement.h"
#include "platform/dos/host_folder.h"
#include "platform/text/text.h"

namespace td {
namespace {

constexpr std::size_t kLongestFindName = 64;

// The host folder of a DOS name and the name's last component.
struct Place {
  std::string folder;
  std::string last;
};

int Locate(const DosDisk& disk, const std::string& dosName, Place& place) {
  dos_names::PathParts parts = dos_names::SplitLastComponent(dosName);
  place.folder = disk.toHostPath(parts.folder);
  if (place.folder.empty() || !host_folder::IsFolder(place.folder)) return dos_error::kPathNotFound;
  place.last = parts.last;
  return dos_error::kNone;
}

// The NUL device answers in every folder.
bool IsNullDevice(const std::string& name) { return text::EqualIgnoringCase(name, "NUL"); }

bool IsOrdinaryFileIn(const std::string& folder, const std::string& name) {
  return host_folder::IsOrdinaryFile(host_folder::Join(folder, name));
}

// Names of the ordinary files in `folder` that `pattern` matches, in byte
// order. A name without wildcards names one file, found as any path is
// ("README." is README, as DOS drops a trailing dot).
std::vector<std::string> MatchingNames(const std::string& folder, const std::string& pattern) {
  if (pattern.empty()) return {};
  if (!dos_names::HasWildcards(pattern)) {
    std::string bare = pattern.substr(0, pattern.find_last_not_of('.') + 1);
    for (const std::string& candidate : {pattern, bare}) {
      if (candidate.empty()) continue;
      std::string entry = host_folder::FindEntry(folder, candidate);
      if (IsOrdinaryFileIn(folder, entry)) return {entry};
    }
    return {};
  }
  std::vector<std::string> names;
  for (const std::string& entry : host_folder::List(folder)) {
    if (WildcardMatch(pattern, entry) && IsOrdinaryFileIn(folder, entry)) names.push_back(entry);
  }
  return names;
}

// Entry names of a folder in lower case, kept up to date while a ren runs,
// so that a new name taken in any case (by an older file or by an earlier
// file of the same ren) counts as existing.
class TakenNames {
 public:
  explicit TakenNames(const std::string& folder) {
    for (const std::string& entry : host_folder::List(folder)) names_.insert(text::LowerCased(entry));
  }
  bool takenByOther(const std::string& name, const std::string& source) const {
    std::string key = text::LowerCased(name);
    std::size_t own = key == text::LowerCased(source) ? 1 : 0;
    return names_.count(key) > own;
  }
  void moved(const std::string& from, const std::string& to) {
    auto old = names_.find(text::LowerCased(from));
    if (old != names_.end()) names_.erase(old);
    names_.insert(text::LowerCased(to));
  }

 private:
  std::multiset<std::string> names_;
};

// One file of a ren: its step, or the error that keeps it where it is.
struct PlannedRename {
  RenameStep step;
  int error = dos_error::kNone;
};

// Every new name is known before the first file moves: a name already
// taken (by an older file, or by an earlier file of the same ren) refuses
// that one file while the others still go.
std::vector<PlannedRename> PlanRenames(const Place& place, const std::vector<std::string>& sources,
                                       const std::string& target) {
  TakenNames taken(place.folder);
  std::vector<PlannedRename> plan;
  for (const std::string& source : sources) {
    PlannedRename item{{place.folder, source, RenamedName(source, target)}};
    if (item.step.to.empty()) {
      item.error = dos_error::kBadFileName;
    } else if (item.step.to == source || taken.takenByOther(item.step.to, source)) {
      item.error = dos_error::kFileExists;
    } else {
      taken.moved(source, item.step.to);
    }
    plan.push_back(std::move(item));
  }
  return plan;
}

std::vector<RenameStep> StepsOf(const std::vector<PlannedRename>& plan) {
  std::vector<RenameStep> steps;
  for (const PlannedRename& item : plan)
    if (item.error == dos_error::kNone) steps.push_back(item.step);
  return steps;
}

// Where a file to open lives on the host; 0 or a DOS error number.
int HostFileFor(const DosDisk& disk, const std::string& dosName, std::string& host) {
  Place place;
  if (int error = Locate(disk, dosName, place)) return error;
  if (place.last.empty() || dos_names::HasWildcards(place.last)) return dos_error::kBadFileName;
  host = IsNullDevice(place.last) ? "/dev/null"
                                  : host_folder::Join(place.folder, host_folder::FindEntry(place.folder, place.last));
  return dos_error::kNone;
}

int OpenWriter(const DosDisk& disk, const std::string& dosName, int mode, DosFileWriter& writer, int& fd) {
  writer.close();
  std::string host;
  if (int error = HostFileFor(disk, dosName, host)) return error;
  struct stat info;
  // Folders cannot be written; pipes and sockets would block or vanish.
  if (stat(host.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISCHR(info.st_mode)) {
    return dos_error::kAccessDenied;
  }
  fd = open(host.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | mode, 0666);
  return fd < 0 ? dos_error::FromErrno(errno) : dos_error::kNone;
}

}  // namespace

bool DosDisk::findFirst(const std::string& dosName) const {
  if (dosName.empty() || dosName.size() > kLongestFindName) return false;
  Place place;
  if (Locate(*this, dosName, place) != dos_error::kNone || place.last.empty()) return false;
  return IsNullDevice(place.last) || !MatchingNames(place.folder, place.last).empty();
}

std::vector<std::string> DosDisk::matchFiles(const std::string& dosPattern) const {
  Place place;
  std::vector<std::string> paths;
  if (Locate(*this, dosPattern, place) != dos_error::kNone) return paths;
  for (const std::string& name : MatchingNames(place.folder, place.last)) {
    paths.push_back(host_folder::Join(place.folder, name));
  }
  return paths;
}

int DosDisk::rename(const std::string& from, const std::string& to) {
  Place place;
  if (int error = Locate(*this, from, place)) return error;
  std::string target = dos_names::SplitLastComponent(to).last;
  if (target.empty()) return dos_error::kBadFileName;
  std::vector<std::string> sources = MatchingNames(place.folder, place.last);
  if (sources.empty()) return dos_error::kFileNotFound;
  std::vector<PlannedRename> plan = PlanRenames(place, sources, target);
  if (renameObserver_) {
    for (PlannedRename& item : plan) {
      if (item.error != dos_error::kNone) continue;
      std::string spelt = renameObserver_->spellingOf(item.step);
      if (text::EqualIgnoringCase(spelt, item.step.to)) item.step.to = std::move(spelt);
    }
    std::vector<RenameStep> steps = StepsOf(plan);
    if (!steps.empty()) {
      if (int refused = renameObserver_->beforeRenames(steps)) return refused;
    }
  }
  int result = dos_error::kNone;
  for (PlannedRename& item : plan) {
    if (item.error == dos_error::kNone) {
      int error = durable_files::MoveWithoutReplacing(host_folder::Join(place.folder, item.step.from),
                                                      host_folder::Join(place.folder, item.step.to));
      item.error = error == 0 ? dos_error::kNone : dos_error::FromErrno(error);
      if (renameObserver_) {
        if (error == 0)
          renameObserver_->renamed(item.step);
        else
          renameObserver_->failed(item.step, item.error);
      }
    }
    if (result == dos_error::kNone) result = item.error;
  }
  return result;
}

int DosDisk::remove(const std::string& dosPattern) {
  Place place;
  if (int error = Locate(*this, dosPattern, place)) return error;
  std::vector<std::string> names = MatchingNames(place.folder, place.last);
  if (names.empty()) return dos_error::kFileNotFound;
  int result = dos_error::kNone;
  for (const std::string& name : names) {
    if (unlink(host_folder::Join(place.folder, name).c_str()) != 0 && result == dos_error::kNone) {
      result = dos_error::FromErrno(errno);
    }
  }
  return result;
}

int DosDisk::readFile(const std::string& dosName, std::string& contents) const {
  contents.clear();
  DosFileReader reader;
  if (int error = openForReading(dosName, reader)) return error;
  return ReadToEnd(reader, [&contents](std::string_view piece) { contents.append(piece); });
}

int ReadToEnd(DosFileReader& reader, const std::function<void(std::string_view)>& take) {
  for (;;) {
    std::string_view piece;
    if (int error = reader.read(piece)) return error;
    if (piece.empty()) return dos_error::kNone;
    take(piece);
  }
}

int DosDisk::openForReading(const std::string& dosName, DosFileReader& reader) const {
  reader.close();
  std::string host;
  if (int error = HostFileFor(*this, dosName, host)) return error;
  return reader.open(host);
}

int DosFileReader::open(const std::string& hostPath) {
  close();
  struct stat info;
  if (stat(hostPath.c_str(), &info) != 0) return dos_error::FromErrno(errno);
  // Only regular files have an end; a folder or device is refused.
  if (!S_ISREG(info.st_mode) && hostPath != "/dev/null") return dos_error::kAccessDenied;
  fd_ = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return dos_error::FromErrno(errno);
  // Left uninitialised: a read fills what a piece shows.
  if (!buffer_) buffer_.reset(new char[kPieceSize]);
  return dos_error::kNone;
}

int DosFileReader::read(std::string_view& piece) {
  piece = {};
  if (fd_ < 0) return dos_error::kBadFileNumber;
  for (;;) {
    const ssize_t count = ::read(fd_, buffer_.get(), kPieceSize);
    if (count >= 0) {
      piece = std::string_view(buffer_.get(), static_cast<std::size_t>(count));
      return dos_error::kNone;
    }
    if (errno != EINTR) {
      const int error = dos_error::FromErrno(errno);
      close();
      return error;
    }
  }
}

void DosFileReader::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

int DosDisk::openForWriting(const std::string& dosName, DosFileWriter& writer) const {
  return OpenWriter(*this, dosName, O_TRUNC, writer, writer.fd_);
}

int DosDisk::openForAppending(const std::string& dosName, DosFileWriter& writer) const {
  return OpenWriter(*this, dosName, O_APPEND, writer, writer.fd_);
}

int DosDisk::openReplacement(const std::string& dosName, DosFileWriter& writer) const {
  writer.close();
  std::string host;
  if (int error = HostFileFor(*this, dosName, host)) return error;
  struct stat info;
  // A device has no contents to keep: NUL swallows what is written.
  if (lstat(host.c_str(), &info) == 0 && S_ISCHR(info.st_mode)) return openForWriting(dosName, writer);
  file_replacement::Pending pending;
  if (int error = file_replacement::Begin(host, pending, writer.fd_)) return error;
  writer.replacement_ = std::move(pending);
  return dos_error::kNone;
}

DosFileWriter::~DosFileWriter() {
  if (replacement_ && fd_ >= 0) {
    file_replacement::Abandon(fd_, *replacement_);
    fd_ = -1;
  }
  close();
}

int DosFileWriter::write(const std::string& bytes) {
  if (fd_ < 0) return dos_error::kBadFileNumber;
  if (firstError_ != 0) return firstError_;
  const int error = dos_error::FromErrno(durable_files::WriteAll(fd_, bytes));
  if (replacement_) firstError_ = error;
  return error;
}

int DosFileWriter::close() {
  if (fd_ < 0) return dos_error::kNone;
  int fd = fd_;
  fd_ = -1;
  if (replacement_) {
    const file_replacement::Pending pending = *std::exchange(replacement_, std::nullopt);
    if (int error = std::exchange(firstError_, 0)) {
      file_replacement::Abandon(fd, pending);
      return error;
    }
    return file_replacement::Commit(fd, pending);
  }
  // On Linux the descriptor is gone even when close() reports EINTR.
  if (::close(fd) != 0 && errno != EINTR) return dos_error::FromErrno(errno);
  return dos_error::kNone;
}

}  // namespace td
