#pragma once
// The memory figures of the real machine, for the memory display: what
// Linux can honestly report in place of the three figures of DOS.
#include "platform/machine_services.h"

namespace td {

// Free bytes inside the heap arenas, the memory the kernel says is
// available, and the room left below the stack limit.
class HostMemoryReporter : public MemoryReporter {
 public:
  MemoryFigures figures() override;
};

}  // namespace td
