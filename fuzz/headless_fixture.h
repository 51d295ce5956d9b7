#pragma once
// One headless machine of the whole-program tests for all inputs of a fuzz
// run: its temporary program folder is made once and removed when the run
// ends. Its keyboard has no keys, so a reader that waits for one throws
// (and the run reports a crash) instead of hanging.
#include "support/headless_program.h"

namespace td::fuzz {

inline test::HeadlessProgram& Headless() {
  static test::HeadlessProgram program;
  return program;
}

}  // namespace td::fuzz
