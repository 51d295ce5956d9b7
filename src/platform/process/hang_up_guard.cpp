#include "platform/process/hang_up_guard.h"

#include <csignal>

namespace td {

namespace {

volatile std::sig_atomic_t gHungUp = 0;
struct sigaction gPrevious {};

// A handler rather than SIG_IGN, so that the hang-up is noticed afterwards;
// without SA_RESTART a wait in the batch returns and sees the closed input.
void NoteHangUp(int) { gHungUp = 1; }

}  // namespace

HangUpGuard::HangUpGuard() {
  gHungUp = 0;
  struct sigaction catcher {};
  catcher.sa_handler = NoteHangUp;
  sigemptyset(&catcher.sa_mask);
  sigaction(SIGHUP, &catcher, &gPrevious);
}

HangUpGuard::~HangUpGuard() { sigaction(SIGHUP, &gPrevious, nullptr); }

bool HangUpGuard::hungUp() const { return gHungUp != 0; }

// A program ended by a signal has the status 128 + the signal's number.
bool EndedByHangUp(int status) { return status == 128 + SIGHUP; }

}  // namespace td
