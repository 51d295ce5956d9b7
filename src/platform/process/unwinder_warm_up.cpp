#include "platform/process/unwinder_warm_up.h"

namespace td::unwinder {
namespace {

struct WarmUpThrow {};

// Not inlined, so that the throw is not folded away into the catch.
[[gnu::noinline]] void Throw() { throw WarmUpThrow{}; }

}  // namespace

void WarmUp() {
  static bool done = false;
  if (done) return;
  done = true;
  try {
    Throw();
  } catch (const WarmUpThrow&) {
  }
}

}  // namespace td::unwinder
