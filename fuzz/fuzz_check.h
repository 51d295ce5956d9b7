#pragma once
// What a fuzz target asserts: a broken property ends the run as a crash, so
// that libFuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>

namespace td::fuzz {

inline void Require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "fuzz property broken: %s\n", property);
  std::abort();
}

}  // namespace td::fuzz
