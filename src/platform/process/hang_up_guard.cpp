#include "platform/process/hang_up_guard.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iterator>

namespace td {

namespace {

volatile std::sig_atomic_t gSignal = 0;

constexpr int kCaught[] = {SIGHUP, SIGTERM, SIGINT};
struct sigaction gPrevious[std::size(kCaught)]{};
bool gInstalled[std::size(kCaught)] = {};

// A handler rather than SIG_IGN, so that the signal is noticed afterwards;
// without SA_RESTART a wait in the batch returns and sees it.
void Note(int signo) {
  if (gSignal == 0) gSignal = signo;
}

}  // namespace

HangUpGuard::HangUpGuard() {
  gSignal = 0;
  struct sigaction catcher {};
  catcher.sa_handler = Note;
  sigemptyset(&catcher.sa_mask);
  for (std::size_t i = 0; i < std::size(kCaught); ++i) {
    sigaction(kCaught[i], nullptr, &gPrevious[i]);
    // A shell that starts tarn in the background without job control has
    // it ignore SIGINT: that stays so. SIGHUP is caught even under nohup.
    gInstalled[i] = kCaught[i] == SIGHUP || gPrevious[i].sa_handler != SIG_IGN;
    if (gInstalled[i]) sigaction(kCaught[i], &catcher, nullptr);
  }
}

HangUpGuard::~HangUpGuard() {
  for (std::size_t i = 0; i < std::size(kCaught); ++i)
    if (gInstalled[i]) sigaction(kCaught[i], &gPrevious[i], nullptr);
}

bool HangUpGuard::hungUp() const { return gSignal != 0; }

int HangUpGuard::signal() const { return gSignal; }

// A program ended by a signal has the status 128 + the signal's number.
bool EndedByHangUp(int status) { return status == 128 + SIGHUP; }

bool IsHangUp(int signal) { return signal == SIGHUP; }

void EndBySignal(int signal) {
  std::fflush(nullptr);
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(signal, &standard, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(128 + signal);  // a signal whose default action does not end a process
}

}  // namespace td
