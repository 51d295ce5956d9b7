/*
 * Finds a DOSBox on the PATH, asks it for its version and turns the answer into what its command
 * line may hold. FindDosBox picks a program by file name, gets its version text through the reader
 * it is handed, and lets Identified join path, kind and version in one DosBox value. The later
 * questions about overlays, layering and the user's configuration look only at that value and run
 * nothing. A version that could not be read stays empty, and each of these questions settles for
 * itself what that means.
 */
#include "platform/interpreter/dosbox_flavour.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>

#include "platform/text/text.h"

extern char** environ;

namespace td::dos_runner {

namespace {

// `--version` writes a few lines; a program that writes on or will not end
// is not DOSBox as we know it, and is not waited for past this.
constexpr std::size_t kMostVersionText = 8192;
constexpr int kVersionWaitMs = 5000;

// Here -1 means that no digits are open. A "." or "-" closes a number and reading goes on, while
// any other character ends it: "0.74-3" gives 0, 74, 3.
std::vector<int> VersionNumbers(const std::string& version) {
  std::vector<int> numbers;
  int number = -1;
  for (char c : version) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      number = (number < 0 ? 0 : number * 10) + (c - '0');
      // Stops well before the next multiplication could overflow an int; the oversized number is
      // dropped, those before it are kept.
      if (number > 1000000) return numbers;
      continue;
    }
    if (number >= 0) numbers.push_back(number);
    number = -1;
    if (c != '.' && c != '-') break;
  }
  if (number >= 0) numbers.push_back(number);
  return numbers;
}

// Whether the version is at least major.minor; an unknown one counts as new.
bool AtLeast(const std::string& version, int major, int minor) {
  std::vector<int> numbers = VersionNumbers(version);
  if (numbers.empty()) return true;
  // A bare "1" counts as 1.0, so that numbers[1] exists below.
  if (numbers.size() < 2) numbers.push_back(0);
  return numbers[0] != major ? numbers[0] > major : numbers[1] >= minor;
}

// The word after "version" in the text ("DOSBox version 0.74-3," or
// "dosbox-staging, version 0.80.1"), without the punctuation after it.
std::string VersionWord(const std::string& text) {
  const std::string lower = text::LowerCased(text);
  // Positions found in the lowered copy are used on the original, so lowering must not change the
  // length. A "version " without a digit after it is passed over and the search goes on.
  for (std::size_t at = lower.find("version "); at != std::string::npos; at = lower.find("version ", at + 1)) {
    std::size_t start = at + 8;
    while (start < text.size() && text[start] == ' ') ++start;
    std::size_t end = start;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != ',') ++end;
    if (end > start && std::isdigit(static_cast<unsigned char>(text[start]))) return text.substr(start, end - start);
  }
  return "";
}

bool IsExecutable(const std::string& path) {
  struct stat info {};
  // A directory can pass the X_OK test too, hence the check for a regular file; stat follows
  // links, so a link to a program counts.
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

long long MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// Reads the pipe until the program closes it, the text is long enough or
// the wait is over.
std::string ReadUntilEnd(int pipe) {
  std::string text;
  const auto start = std::chrono::steady_clock::now();
  char buffer[1024];
  while (text.size() < kMostVersionText) {
    // The limit is for the whole reading, not for each read, so a program that trickles output
    // cannot stretch it.
    const long long left = kVersionWaitMs - MillisecondsSince(start);
    if (left <= 0) break;
    pollfd ready{pipe, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left)) <= 0) break;
    const ssize_t got = read(pipe, buffer, sizeof buffer);
    // A closed pipe wakes poll as well; read then answers 0, which is the normal way out.
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

}  // namespace

DosBox Identified(const std::string& program, Flavour named, const std::string& versionText) {
  DosBox dosBox{program, named, VersionWord(versionText)};
  const std::string lower = text::LowerCased(versionText);
  if (lower.find("staging") != std::string::npos) {
    dosBox.flavour = Flavour::kStaging;
  } else if (lower.find("dosbox-x") != std::string::npos) {
    dosBox.flavour = Flavour::kX;
  }
  return dosBox;
}

std::string VersionText(const std::string& program) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The copies made by dup2 lose the close-on-exec mark, so the program keeps these two while the
  // pipe's own descriptors close at the exec.
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
  std::string versionOption = "--version";
  std::vector<char*> argv{const_cast<char*>(program.c_str()), versionOption.data(), nullptr};
  pid_t child = -1;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Our writing end must go before the reading starts: while it is open the pipe never reports its
  // end, and each call would last the full wait.
  close(ends[1]);
  std::string text;
  // Without a child there is nothing to end, and kill with a pid of -1 would signal every process
  // we are allowed to.
  if (spawned == 0) {
    text = ReadUntilEnd(ends[0]);
    kill(child, SIGKILL);  // already ended when it closed its output; else it had its time
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  close(ends[0]);
  return text;
}

std::string ProgramOnPath(const std::vector<std::string>& path, const std::string& name) {
  for (const std::string& folder : path)
    if (IsExecutable(folder + "/" + name)) return folder + "/" + name;
  return "";
}

DosBox FindDosBox(const std::vector<std::string>& path, const VersionReader& versionOf) {
  if (std::string staging = ProgramOnPath(path, "dosbox-staging"); !staging.empty())
    return Identified(staging, Flavour::kStaging, versionOf(staging));
  const std::string plain = ProgramOnPath(path, "dosbox");
  DosBox found;
  if (!plain.empty()) {
    found = Identified(plain, Flavour::kClassic, versionOf(plain));
    // Only a plain dosbox that turns out to be Staging wins here; any other is kept as the
    // fallback should there be no dosbox-x.
    if (found.flavour == Flavour::kStaging) return found;
  }
  if (std::string x = ProgramOnPath(path, "dosbox-x"); !x.empty()) return Identified(x, Flavour::kX, versionOf(x));
  return found;
}

bool HasOverlay(const DosBox& dosBox) {
  // AtLeast takes an unknown version for a new one, so the classic kind is tested for an empty
  // version first and then gets no overlay. "0.74-3" fails as 74 is below 75.
  return dosBox.flavour != Flavour::kClassic || (!dosBox.version.empty() && AtLeast(dosBox.version, 0, 75));
}

Layering LayeringOf(const DosBox& dosBox) {
  if (dosBox.flavour != Flavour::kStaging) return Layering::kUserConfNamed;
  // An unknown Staging version counts as new and gets no -userconf; "0.77.1" does get it.
  return AtLeast(dosBox.version, 0, 78) ? Layering::kPrimaryFirst : Layering::kUserConfSwitch;
}

std::string UserConfPath(const DosBox& dosBox, const char* home) {
  if (home == nullptr || home[0] != '/' || dosBox.version.empty()) return "";
  switch (dosBox.flavour) {
    case Flavour::kClassic: return std::string(home) + "/.dosbox/dosbox-" + dosBox.version + ".conf";
    case Flavour::kX: return std::string(home) + "/.config/dosbox-x/dosbox-x-" + dosBox.version + ".conf";
    case Flavour::kStaging: return "";
  }
  return "";
}

std::string ConfBesideProgram(const std::string& hostFolder, const std::string& fileName) {
  // Only the last extension is replaced: "A.B.EXE" looks for "A.B.conf". Without a dot rfind gives
  // npos, and the whole name is the stem.
  const std::string wanted = fileName.substr(0, fileName.rfind('.')) + ".conf";
  DIR* directory = opendir(hostFolder.c_str());
  if (directory == nullptr) return "";
  std::vector<std::string> matches;
  while (dirent* entry = readdir(directory))
    if (text::EqualIgnoringCase(entry->d_name, wanted)) matches.push_back(entry->d_name);
  closedir(directory);
  // The same name in two spellings: the first in sorted order, as programs are found.
  std::sort(matches.begin(), matches.end());
  // A folder or a dangling link of that name is skipped, and the next spelling gets its turn.
  for (const std::string& match : matches) {
    struct stat info {};
    const std::string path = hostFolder + "/" + match;
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return path;
  }
  return "";
}

}  // namespace td::dos_runner
