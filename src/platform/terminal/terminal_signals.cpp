#include "platform/terminal/terminal_signals.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace td::terminal_signals {
namespace {

// One byte per signal on the wake pipe says which one came; a hang-up is
// also kept in a flag of its own, which stays set.
int resizePipe[2] = {-1, -1};
constexpr char kResizeByte = 'R';
constexpr char kHangUpByte = 'H';
volatile sig_atomic_t hungUp = 0;

void Wake(char byte) {
  int saved = errno;
  [[maybe_unused]] ssize_t n = write(resizePipe[1], &byte, 1);  // a full pipe already wakes
  errno = saved;
}

void OnResize(int) { Wake(kResizeByte); }

void OnHangUp(int) {
  hungUp = 1;
  Wake(kHangUpByte);
}

bool MakePipe() {
  if (resizePipe[0] >= 0) return true;
  if (pipe(resizePipe) != 0) return false;
  for (int fd : resizePipe) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  return true;
}

constexpr int kRestoreSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kSignalCount = static_cast<int>(std::size(kRestoreSignals));

// Everything the handler touches is plain static data, set up beforehand.
struct RestoreState {
  int fd = -1;
  termios shellModes{};
  char resetBytes[256] = {};
  std::size_t resetLength = 0;
  struct sigaction previous[kSignalCount] = {};
  bool installed[kSignalCount] = {};
  bool armed = false;
};
RestoreState state;
volatile sig_atomic_t terminalTaken = 0;

void OnFatalSignal(int signo) {
  if (terminalTaken) {
    terminalTaken = 0;
    [[maybe_unused]] ssize_t n = write(state.fd, state.resetBytes, state.resetLength);
    tcsetattr(state.fd, TCSADRAIN, &state.shellModes);
  }
  // SA_RESETHAND put the default action back; the signal is blocked while
  // this handler runs, so it is taken as soon as the handler returns (a crash
  // signal simply faults again).
  raise(signo);
}

}  // namespace

int ResizeWakeFd() {
  if (!MakePipe()) return -1;
  struct sigaction action {};
  action.sa_handler = OnResize;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, nullptr);
  return resizePipe[0];
}

bool TakeResize() {
  if (resizePipe[0] < 0) return false;
  bool any = false;
  char buffer[64];
  for (ssize_t n; (n = read(resizePipe[0], buffer, sizeof buffer)) > 0;)
    any = any || std::find(buffer, buffer + n, kResizeByte) != buffer + n;
  return any;
}

void WatchHangUp() {
  if (!MakePipe()) return;
  struct sigaction action {};
  action.sa_handler = OnHangUp;
  action.sa_flags = SA_RESTART;  // the keyboard's poll still wakes, through the pipe
  sigemptyset(&action.sa_mask);
  sigaction(SIGHUP, &action, nullptr);
}

bool HungUp() { return hungUp != 0; }

// The bytes change while the restore is armed (once the cursor style is
// set), so no signal may find them half written.
void SetResetBytes(std::string_view resetBytes) {
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  state.resetLength = std::min(resetBytes.size(), sizeof state.resetBytes);
  std::memcpy(state.resetBytes, resetBytes.data(), state.resetLength);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void ArmRestore(int fd, const termios& shellModes) {
  state.fd = fd;
  state.shellModes = shellModes;
  if (state.armed) return;
  state.armed = true;
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kSignalCount; ++i) {
    sigaction(kRestoreSignals[i], nullptr, &state.previous[i]);
    const auto handler = state.previous[i].sa_handler;
    state.installed[i] = handler != SIG_IGN && handler != OnHangUp;
    if (state.installed[i]) sigaction(kRestoreSignals[i], &action, nullptr);
  }
}

void DisarmRestore() {
  if (!state.armed) return;
  state.armed = false;
  terminalTaken = 0;
  for (int i = 0; i < kSignalCount; ++i)
    if (state.installed[i]) sigaction(kRestoreSignals[i], &state.previous[i], nullptr);
}

void SetTerminalTaken(bool taken) { terminalTaken = taken ? 1 : 0; }

void StopProcessGroup() {
  struct sigaction stop {};
  struct sigaction previous {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &previous);
  if (previous.sa_handler != SIG_IGN) {
    sigset_t only;
    sigset_t before;
    sigemptyset(&only);
    sigaddset(&only, SIGTSTP);
    pthread_sigmask(SIG_UNBLOCK, &only, &before);
    kill(0, SIGTSTP);  // delivered to this process before kill returns: it stops here
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
  }
  sigaction(SIGTSTP, &previous, nullptr);
}

}  // namespace td::terminal_signals
