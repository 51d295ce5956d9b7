#include "platform/memory/host_memory.h"

#include <malloc.h>
#include <sys/resource.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace td {
namespace {

long AvailableMemoryBytes() {
  std::ifstream meminfo("/proc/meminfo");
  std::string label;
  long kilobytes = 0;
  std::string unit;
  while (meminfo >> label >> kilobytes >> unit) {
    if (label == "MemAvailable:") return kilobytes * 1024;
  }
  return 0;
}

// Stack pointer of the caller, near enough for a figure shown to a person.
std::uintptr_t StackAddressHere() {
  volatile char marker = 0;
  return reinterpret_cast<std::uintptr_t>(&marker);
}

std::uintptr_t StackBase() {
  static const std::uintptr_t base = StackAddressHere();
  return base;
}

// Taken as early as possible so the figure counts the program's own use.
[[maybe_unused]] const std::uintptr_t kStackBaseAtLoad = StackBase();

}  // namespace

MemoryFigures HostMemoryReporter::figures() {
  MemoryFigures result;
  struct mallinfo2 info = mallinfo2();
  result.nearMemory = static_cast<long>(info.fordblks);
  result.farMemory = AvailableMemoryBytes();
  struct rlimit limit {};
  if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    std::uintptr_t here = StackAddressHere();
    std::uintptr_t used = StackBase() > here ? StackBase() - here : 0;
    result.stackSpace = static_cast<long>(limit.rlim_cur) - static_cast<long>(used);
  } else {
    result.stackSpace = 8L * 1024 * 1024;
  }
  return result;
}

}  // namespace td
