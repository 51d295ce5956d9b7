#include "platform/process/folder_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace td {
namespace {

// A command line longer than this is cut: the sentence has to stay readable.
constexpr std::size_t kShownCommand = 60;

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir))
    if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
  closedir(dir);
  return names;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Its argv, the program by its file name, as one line.
std::string CommandLineOf(int pid) {
  std::string command;
  std::istringstream words(FileText("/proc/" + std::to_string(pid) + "/cmdline"));
  for (std::string word; std::getline(words, word, '\0');) command += command.empty() ? BaseName(word) : " " + word;
  if (command.size() > kShownCommand) command = command.substr(0, kShownCommand - 3) + "...";
  return command;
}

// The program file it runs. One replaced or removed since it started (an
// upgrade, a rebuild) is named by the path it had: the kernel marks it
// " (deleted)".
std::string ProgramOf(int pid) {
  char target[4096];
  const ssize_t length = readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), target, sizeof target - 1);
  std::string program = length <= 0 ? "" : std::string(target, static_cast<std::size_t>(length));
  const std::string deleted = " (deleted)";
  if (program.size() > deleted.size() && program.ends_with(deleted)) program.resize(program.size() - deleted.size());
  return program;
}

bool IsTarnProgram(const std::string& program) {
  const std::string name = BaseName(program);
  return name == "tarn" || name == "tarn-import" || name == "tarndeck" || program == ProgramOf(getpid());
}

int ParentOf(int pid) {
  const std::string stat = FileText("/proc/" + std::to_string(pid) + "/stat");
  std::istringstream rest(stat.substr(stat.rfind(')') + 1));
  char state = 0;
  int parent = 0;
  rest >> state >> parent;
  return parent;
}

struct Holding {
  int pid;
  bool lockShown;  // its descriptor's fdinfo shows the lock
};

// The processes with a descriptor open on the folder, and whether the
// kernel shows the lock on it (older kernels show no locks in fdinfo).
std::vector<Holding> ProcessesHolding(const struct stat& folder) {
  std::vector<Holding> found;
  for (const std::string& name : Entries("/proc")) {
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const int pid = std::atoi(name.c_str());
    if (pid == getpid()) continue;
    const std::string fds = "/proc/" + name + "/fd";
    for (const std::string& fd : Entries(fds)) {
      struct stat seen;
      if (stat((fds + "/" + fd).c_str(), &seen) != 0) continue;
      if (seen.st_dev != folder.st_dev || seen.st_ino != folder.st_ino) continue;
      const bool lockShown = FileText("/proc/" + name + "/fdinfo/" + fd).find("lock:") != std::string::npos;
      found.push_back({pid, lockShown});
      break;
    }
  }
  return found;
}

}  // namespace

std::optional<LockHolder> FolderLock::HolderOf(const std::string& hostFolder) {
  struct stat folder;
  if (stat(hostFolder.c_str(), &folder) != 0) return std::nullopt;
  std::vector<Holding> holding = ProcessesHolding(folder);
  bool anyShown = false;
  for (const Holding& process : holding) anyShown = anyShown || process.lockShown;
  std::vector<int> holders;
  for (const Holding& process : holding)
    if (process.lockShown || !anyShown) holders.push_back(process.pid);
  if (holders.empty()) return std::nullopt;
  // Of those whose parent holds nothing (a tarn, or the program a killed
  // tarn left, not what they started in turn), a tarn first.
  std::optional<LockHolder> first;
  for (int pid : holders) {
    if (std::find(holders.begin(), holders.end(), ParentOf(pid)) != holders.end()) continue;
    LockHolder holder{pid, CommandLineOf(pid), IsTarnProgram(ProgramOf(pid))};
    if (holder.isTarn) return holder;
    if (!first) first = holder;
  }
  if (!first) first = LockHolder{holders.front(), CommandLineOf(holders.front()), false};
  return first;
}

std::string FolderLock::HeldBy(const std::string& hostFolder, const std::string& adviceForATarn) {
  const std::optional<LockHolder> holder = HolderOf(hostFolder);
  const std::string advice = adviceForATarn.empty() ? "" : "; " + adviceForATarn;
  if (!holder) return "another tarn is running in " + hostFolder + advice;
  const std::string who = "(pid " + std::to_string(holder->pid) + ", `" + holder->command + "`)";
  if (holder->isTarn) return "another tarn " + who + " is running in " + hostFolder + advice;
  return "a program left running by an earlier tarn " + who + " holds " + hostFolder + "; try again once it has ended";
}

FolderLock::FolderLock(const std::string& hostFolder) {
  // No O_CLOEXEC: the programs tarn starts hold the lock with it.
  fd_ = open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  int result;
  do {
    result = flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    state_ = State::kHeld;
    return;
  }
  error_ = errno;
  state_ = error_ == EWOULDBLOCK ? State::kTaken : State::kUnavailable;
  close(fd_);
  fd_ = -1;
}

// Closed without LOCK_UN, which would release the lock for the programs that inherited the
// descriptor too.
FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace td
