#pragma once
// The small machine services besides screen, keyboard and disk: the speaker
// and the three memory figures of the memory display (the host's own figures
// are in platform/memory/host_memory.h).
namespace td {

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void beep() = 0;
};

class CountingSpeaker : public Speaker {
 public:
  void beep() override { ++beeps; }
  int beeps = 0;
};

struct MemoryFigures {
  long nearMemory = 0;  // free bytes where the program's texts live
  long farMemory = 0;   // largest block that could still be allocated
  long stackSpace = 0;  // unused stack in bytes
};

class MemoryReporter {
 public:
  virtual ~MemoryReporter() = default;
  virtual MemoryFigures figures() = 0;
};

class FixedMemoryReporter : public MemoryReporter {
 public:
  MemoryFigures figures() override { return value; }
  MemoryFigures value{60000, 400000, 3000};
};

}  // namespace td
