/*
 * Sets the action of SIGXFSZ to ignore for the whole process, every thread included.
 */
#include "platform/dos/file_size_limit.h"

#include <csignal>

namespace td::file_size_limit {

void WriteErrorsInsteadOfSignal() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace td::file_size_limit
