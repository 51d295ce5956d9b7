#pragma once
// Runs a piece of a test in a forked child, for failures the test process
// itself must not suffer: a file size limit, which makes a write fail
// half-way as a full disk does (and works as root, unlike a read-only
// folder), and a kill at a chosen point.
#include <cstddef>
#include <functional>
#include <string>

namespace td::test {

struct ChildResult {
  int pid = 0;          // gone by the time the result is in
  bool exited = false;  // ended by _exit, with `status`
  int status = -1;
  int signal = 0;      // the signal that ended it otherwise
  std::string report;  // what the body answered (empty when it was killed)
};

// `body` runs in the child; its answer is handed to the parent, and the
// child ends with status 0 (3 when the body threw) without running any
// destructor of the test process's objects.
ChildResult RunInChild(const std::function<std::string()>& body);

// The same with every file write limited to `bytes` (the soft RLIMIT_FSIZE)
// and SIGXFSZ ignored, so that a write past the limit fails with EFBIG.
ChildResult RunWithFileSizeLimit(std::size_t bytes, const std::function<std::string()>& body);
// Inside such a body: the disk has room again.
void LiftFileSizeLimit();

// The most memory this process has held at once so far (its peak resident
// set, in KB): a body reads it before and after a step to learn what the
// step cost at its worst.
long PeakMemoryKb();
// Whether memory figures tell what the program holds: under AddressSanitizer
// its allocator keeps freed memory in quarantine and adds its own, so a
// bound on what a reader holds is checked in the ordinary build alone.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kMemoryFiguresTell = false;
#else
inline constexpr bool kMemoryFiguresTell = true;
#endif

}  // namespace td::test
