#include "platform/process/parent_death.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace td::parent_death {
namespace {

// The process id the variable holds, or none for a missing or garbled one.
std::optional<pid_t> NamedParent() {
  const char* text = std::getenv(kParentVariable);
  if (text == nullptr || *text == '\0') return std::nullopt;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value <= 0) return std::nullopt;
  return static_cast<pid_t>(value);
}

}  // namespace

NamedAsParent::NamedAsParent() {
  if (const char* before = std::getenv(kParentVariable)) previous_ = before;
  setenv(kParentVariable, std::to_string(getpid()).c_str(), 1);
}

NamedAsParent::~NamedAsParent() {
  if (previous_) {
    setenv(kParentVariable, previous_->c_str(), 1);
  } else {
    unsetenv(kParentVariable);
  }
}

void HangUpWithParent() {
  const pid_t parent = NamedParent().value_or(getppid());
  unsetenv(kParentVariable);
  prctl(PR_SET_PDEATHSIG, SIGHUP);
  // Asked only now: a parent that ended before is not signalled for.
  if (getppid() != parent) raise(SIGHUP);
}

}  // namespace td::parent_death
