#include "e2e/pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace td::test {
namespace {

// Every process of a session, whatever its group: what tarn started leads
// groups of its own, and a test that fails half-way must not leave any.
void KillSession(pid_t session) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::stoi(name);
    if (getsid(pid) == session) kill(pid, SIGKILL);
  }
}

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

std::string NameOf(const std::string& assignment) { return assignment.substr(0, assignment.find('=')); }

const char* const kLocaleVariables[] = {"LC_ALL", "LC_CTYPE", "LANG"};

// The child's environment: the caller's, without what would steer the
// program's idea of the terminal, then TERM and a UTF-8 locale (as a
// terminal window gives them), then the test's own variables.
std::vector<std::string> ChildEnvironment(const PtyOptions& options) {
  std::vector<std::string> dropped = {"TERM", "COLUMNS", "LINES"};
  dropped.insert(dropped.end(), std::begin(kLocaleVariables), std::end(kLocaleVariables));
  dropped.insert(dropped.end(), options.unset.begin(), options.unset.end());
  for (const auto& [name, value] : options.environment) dropped.push_back(name);
  std::vector<std::string> result;
  for (char** entry = environ; *entry; ++entry) {
    std::string assignment = *entry;
    bool drop = false;
    for (const auto& name : dropped) drop = drop || NameOf(assignment) == name;
    if (!drop) result.push_back(assignment);
  }
  bool termGiven = false;
  bool localeGiven = false;
  for (const auto& [name, value] : options.environment) {
    termGiven = termGiven || name == "TERM";
    for (const char* locale : kLocaleVariables) localeGiven = localeGiven || name == locale;
  }
  if (!termGiven) result.push_back("TERM=xterm-256color");
  if (!localeGiven) result.push_back("LC_ALL=C.UTF-8");
  for (const auto& [name, value] : options.environment) result.push_back(name + "=" + value);
  return result;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

int ColourIndex(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour))
    return PtyCell::kDefaultColour;
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return PtyCell::kRgbColour;
}

int OnTermProp(VTermProp prop, VTermValue* value, void* user) {
  auto* modes = static_cast<PtyTerminal::ScreenModes*>(user);
  if (prop == VTERM_PROP_CURSORVISIBLE) modes->cursorVisible = value->boolean;
  if (prop == VTERM_PROP_ALTSCREEN) modes->alternateScreen = value->boolean;
  if (prop == VTERM_PROP_MOUSE) modes->mouse = value->number;
  return 1;
}

// The modes a newly opened terminal has, which the program's terminal is
// given too, so that a test can compare what it is left with.
termios FreshTerminalModes() {
  termios modes{};
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) == 0) {
    tcgetattr(slave, &modes);
    close(slave);
    close(master);
  }
  return modes;
}

// The job's side of a shell with job control: a group of its own, given the
// terminal (SIGTTOU held back, as the group is not yet the foreground one).
void EnterJob() {
  setpgid(0, 0);
  sigset_t ttou;
  sigset_t before;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &before);
  tcsetpgrp(0, getpid());
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

// The shell's side: waits for the job to end (not for it to stop) and ends
// as it did.
[[noreturn]] void WaitForJob(pid_t job) {
  if (job < 0) _exit(127);
  setpgid(job, job);
  int status = 0;
  while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

const VTermScreenCallbacks kScreenCallbacks = {
    nullptr, nullptr, nullptr, OnTermProp, nullptr, nullptr, nullptr, nullptr,
};

}  // namespace

PtyTerminal::PtyTerminal(const PtyOptions& options)
    : columns_(options.columns),
      rows_(options.rows),
      keyboardProtocol_(options.keyboardProtocol),
      answersOnceShown_(options.answersOnceShown) {
  vterm_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vterm_, 1);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_set_callbacks(screen_, &kScreenCallbacks, &modes_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);

  // Everything the child needs is built before the fork.
  std::vector<std::string> arguments = options.argv;
  std::vector<std::string> environment = ChildEnvironment(options);
  std::vector<char*> argvPointers = Pointers(arguments);
  std::vector<char*> envPointers = Pointers(environment);
  struct winsize size = {};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  if (arguments.empty()) return;
  initialModes_ = FreshTerminalModes();

  pid_ = forkpty(&master_, nullptr, &initialModes_, &size);
  if (pid_ == 0) {
    // The program starts with the terminal on 0, 1 and 2 alone, as from a
    // shell; the test runner's own descriptors are not its business.
    close_range(3, ~0U, 0);
    if (options.asJob) {
      pid_t job = fork();
      if (job != 0) WaitForJob(job);
      EnterJob();
    }
    if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0) _exit(126);
    if (options.fileSizeLimit != 0) {
      rlimit limit;
      getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = static_cast<rlim_t>(options.fileSizeLimit);
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
    }
    execve(argvPointers[0], argvPointers.data(), envPointers.data());
    _exit(127);
  }
  if (pid_ < 0) return;
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyTerminal::~PtyTerminal() {
  if (pid_ > 0 && !exitStatus_) {
    // The program leads its own session, so its id is its group's id: what
    // it started in its group goes with it, and the rest of the session
    // (tarn's children lead groups of their own) goes below.
    if (jobPid_ > 0) kill(-jobPid_, SIGKILL);
    kill(-pid_, SIGKILL);
    kill(pid_, SIGKILL);
    reap(true);
  }
  // The session's id is not given to a new process while any of it runs.
  if (pid_ > 0) KillSession(pid_);
  if (master_ >= 0) close(master_);
  if (vterm_) vterm_free(vterm_);
}

void PtyTerminal::sendKeys(const std::string& bytes) {
  std::size_t done = 0;
  auto deadline = Clock::now() + std::chrono::milliseconds(kDefaultWaitMs);
  while (master_ >= 0 && done < bytes.size() && Clock::now() < deadline) {
    ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
      break;
    } else {
      pump(5);  // the program may be blocked writing to us
    }
  }
}

bool PtyTerminal::pump(int milliseconds) {
  auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  bool received = false;
  do {
    if (master_ < 0) break;
    struct pollfd fd = {master_, POLLIN, 0};
    int ready = poll(&fd, 1, received ? 0 : MillisecondsLeft(deadline));
    if (ready <= 0) break;
    char buffer[8192];
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      feed(buffer, static_cast<std::size_t>(n));
      received = true;
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    // EIO or end of file: every holder of the terminal has closed it. The
    // modes it was left in can still be read here.
    lineModeAtClose_ = inLineMode();
    close(master_);
    master_ = -1;
  } while (!received || MillisecondsLeft(deadline) > 0);
  reap(false);
  return received;
}

void PtyTerminal::settle(int quietMs, int limitMs) {
  auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  while (MillisecondsLeft(deadline) > 0 && pump(std::min(quietMs, MillisecondsLeft(deadline)))) {
  }
}

void PtyTerminal::feed(const char* bytes, std::size_t length) {
  bytesReceived_ += length;
  raw_.append(bytes, length);
  if (!keyboardProtocol_) return toScreen(bytes, length);
  // The keyboard protocol's sequences (CSI ? u, CSI > flags u, CSI < count
  // u, CSI = flags u) are taken out where they stand, so that they act on the
  // screen shown at that point and answer in turn with vterm's answers.
  const std::string in = held_ + std::string(bytes, length);
  held_.clear();
  std::size_t done = 0;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\x1b') continue;
    std::size_t j = i + 1;
    if (j < in.size() && in[j] == '[') ++j;
    if (j < in.size() && std::strchr("?<>=", in[j]) != nullptr) ++j;
    while (j < in.size() && (std::isdigit(static_cast<unsigned char>(in[j])) || in[j] == ';')) ++j;
    if (j == in.size()) {
      held_ = in.substr(i);
      break;
    }
    if (j < i + 3 || in[i + 1] != '[' || std::strchr("?<>=", in[i + 2]) == nullptr || in[j] != 'u') continue;
    toScreen(in.data() + done, i - done);
    keyboardProtocolSequence(in[i + 2], in.substr(i + 3, j - i - 3));
    done = j + 1;
    i = j;
  }
  const std::size_t end = in.size() - held_.size();
  if (end > done) toScreen(in.data() + done, end - done);
}

void PtyTerminal::toScreen(const char* bytes, std::size_t length) {
  vterm_input_write(vterm_, bytes, length);
  answerQueries();
}

void PtyTerminal::keyboardProtocolSequence(char mark, const std::string& parameters) {
  std::vector<int>& stack = keyboardStacks_[modes_.alternateScreen ? 1 : 0];
  const int number = parameters.empty() ? -1 : std::atoi(parameters.c_str());
  if (mark == '?') {
    reply("\x1b[?" + std::to_string(stack.empty() ? 0 : stack.back()) + "u");
  } else if (mark == '>') {
    stack.push_back(std::max(number, 0));
  } else if (mark == '<') {
    for (int n = std::max(number, 1); n > 0 && !stack.empty(); --n) stack.pop_back();
  } else if (mark == '=' && !stack.empty()) {
    stack.back() = std::max(number, 0);
  }
}

void PtyTerminal::answerQueries() {
  char buffer[1024];
  std::size_t n;
  while ((n = vterm_output_read(vterm_, buffer, sizeof buffer)) > 0) reply(std::string(buffer, n));
  reply("");
}

// Answers go out in order, held back while the screen lacks the text the
// terminal waits for.
void PtyTerminal::reply(const std::string& bytes) {
  heldAnswers_ += bytes;
  if (heldAnswers_.empty() || master_ < 0) return;
  if (!answersOnceShown_.empty() && !screenHolds(answersOnceShown_)) return;
  answersOnceShown_.clear();
  if (write(master_, heldAnswers_.data(), heldAnswers_.size()) < 0) return;
  heldAnswers_.clear();
}

void PtyTerminal::reap(bool block) {
  if (pid_ <= 0 || exitStatus_) return;
  int status = 0;
  pid_t done;
  do {
    done = waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done != pid_) return;
  exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

::testing::AssertionResult PtyTerminal::waitFor(const std::function<bool()>& condition, const std::string& what,
                                                int timeoutMs) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (true) {
    // A screen arrives in several writes: what holds halfway through a
    // redraw must still hold once the program has gone quiet.
    if (condition()) {
      settle(kQuietMs, std::max(kQuietMs, MillisecondsLeft(deadline)));
      if (condition()) return ::testing::AssertionSuccess();
    }
    if (master_ < 0)
      return ::testing::AssertionFailure() << "the program closed the terminal before showing " << what << "\n"
                                           << dump();
    if (MillisecondsLeft(deadline) == 0)
      return ::testing::AssertionFailure() << "timed out after " << timeoutMs << " ms waiting for " << what << "\n"
                                           << dump();
    pump(std::min(50, MillisecondsLeft(deadline)));
  }
}

::testing::AssertionResult PtyTerminal::waitForFirst(const std::function<bool()>& condition, const std::string& what,
                                                     int timeoutMs) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!condition()) {
    if (master_ < 0 || MillisecondsLeft(deadline) == 0)
      return ::testing::AssertionFailure() << "gave up waiting for " << what << "\n" << dump();
    pump(std::min(50, MillisecondsLeft(deadline)));
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PtyTerminal::waitForText(const std::string& text, int timeoutMs) {
  return waitFor([&] { return screenHolds(text); }, "\"" + text + "\"", timeoutMs);
}

::testing::AssertionResult PtyTerminal::waitForRow(int row, const std::function<bool(const std::string&)>& predicate,
                                                   const std::string& what, int timeoutMs) {
  return waitFor([&] { return predicate(rowText(row)); }, "row " + std::to_string(row) + " " + what, timeoutMs);
}

std::optional<int> PtyTerminal::waitForExit(int timeoutMs) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  reap(false);
  while (!exitStatus_ && MillisecondsLeft(deadline) > 0) {
    if (master_ >= 0) {
      pump(std::min(20, MillisecondsLeft(deadline)));
    } else {
      usleep(2000);
      reap(false);
    }
  }
  if (exitStatus_) pump(0);  // what it wrote last
  return exitStatus_;
}

std::string PtyTerminal::rowText(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) {
    VTermScreenCell cell;
    if (!vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell)) break;
    if (cell.chars[0] == static_cast<std::uint32_t>(-1)) continue;  // right half of a wide character
    if (cell.chars[0] == 0) {
      text += ' ';
      continue;
    }
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i]; ++i) AppendUtf8(text, cell.chars[i]);
  }
  return text;
}

std::string PtyTerminal::trimmedRow(int row) const {
  std::string text = rowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string PtyTerminal::text(int row, int column, int count) const {
  std::string result;
  for (int c = column; c < column + count && c <= columns_; ++c) result += cell(row, c).text;
  return result;
}

bool PtyTerminal::screenHolds(const std::string& text) const { return findRow(text) != 0; }

int PtyTerminal::findRow(const std::string& text) const {
  for (int row = 1; row <= rows_; ++row)
    if (rowText(row).find(text) != std::string::npos) return row;
  return 0;
}

PtyCell PtyTerminal::cell(int row, int column) const {
  PtyCell result;
  VTermScreenCell cell;
  if (!vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell)) return result;
  std::string text;
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] && cell.chars[i] != static_cast<std::uint32_t>(-1); ++i)
    AppendUtf8(text, cell.chars[i]);
  if (!text.empty()) result.text = std::move(text);
  result.foreground = ColourIndex(cell.fg, true);
  result.background = ColourIndex(cell.bg, false);
  result.bold = cell.attrs.bold;
  result.reverse = cell.attrs.reverse;
  result.underline = cell.attrs.underline != 0;
  return result;
}

std::pair<int, int> PtyTerminal::cursor() const {
  VTermPos position;
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return {position.row + 1, position.col + 1};
}

std::string PtyTerminal::dump() const {
  std::ostringstream out;
  out << "screen " << columns_ << "x" << rows_ << ", cursor at row " << cursor().first << " column " << cursor().second
      << (exitStatus_ ? ", program ended with " + std::to_string(*exitStatus_) : "") << "\n";
  for (int row = 1; row <= rows_; ++row) {
    out << (row < 10 ? " " : "") << row << "|" << trimmedRow(row) << "\n";
  }
  return out.str();
}

// The master answers with the modes of the terminal's other end.
std::optional<termios> PtyTerminal::modes() const {
  termios modes{};
  if (master_ < 0 || tcgetattr(master_, &modes) != 0) return std::nullopt;
  return modes;
}

bool PtyTerminal::inLineMode() const {
  if (master_ < 0) return lineModeAtClose_;
  termios modes{};
  if (tcgetattr(master_, &modes) != 0) return false;
  return (modes.c_lflag & ICANON) && (modes.c_lflag & ECHO);
}

pid_t PtyTerminal::jobPid() {
  auto deadline = Clock::now() + std::chrono::milliseconds(kDefaultWaitMs);
  while (jobPid_ < 0 && master_ >= 0 && MillisecondsLeft(deadline) > 0) {
    const pid_t foreground = tcgetpgrp(master_);
    if (foreground > 0 && foreground != pid_) {
      jobPid_ = foreground;
    } else {
      pump(5);
    }
  }
  return jobPid_;
}

char PtyTerminal::processState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return 0;
  const std::size_t close = line.rfind(')');  // the name may hold blanks and brackets
  return close == std::string::npos || close + 2 >= line.size() ? 0 : line[close + 2];
}

void PtyTerminal::resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  vterm_set_size(vterm_, rows, columns);
  struct winsize size = {};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (master_ >= 0) ioctl(master_, TIOCSWINSZ, &size);
}

void PtyTerminal::hangUp() {
  lineModeAtClose_ = false;
  if (master_ >= 0) close(master_);
  master_ = -1;
}

void PtyTerminal::signal(int signalNumber, bool wholeGroup) {
  if (pid_ <= 0) return;
  // The group outlives its leader while the programs it started run on.
  if (wholeGroup) {
    kill(-pid_, signalNumber);
  } else if (!exitStatus_) {
    kill(pid_, signalNumber);
  }
}

std::string BuiltProgram(const std::string& name) {
  if (const char* folder = std::getenv("TARNDECK_BUILD_DIR"); folder && *folder)
    return std::string(folder) + "/" + name;
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string path = n > 0 ? std::string(self, static_cast<std::size_t>(n)) : std::string("./x");
  return path.substr(0, path.rfind('/')) + "/../" + name;
}

}  // namespace td::test
