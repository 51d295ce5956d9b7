#pragma once
// The screen every menu draws on and the colours it draws in, for the
// drawing helpers they share (toolkit/layout.h) and for the run above them.
#include <cstdint>

#include "platform/machine.h"
#include "toolkit/toolkit.h"

namespace td {

struct ColourSet {
  std::int16_t menuColour = 0;
  std::int16_t borderColour = 0;
  std::int16_t highlightColour = 0;
  std::int16_t borderType = 0;
  std::int16_t backgroundColour = 0;
};

// The screen the menus draw on, with the run's way to the rest of the
// machine (speaker, memory, disk and commands through the toolkit) and the
// colours of COLOR.CFG.
class RunScreen {
 public:
  explicit RunScreen(Machine& machine) : machine(machine), toolkit(machine) {}
  RunScreen(const RunScreen&) = delete;
  RunScreen& operator=(const RunScreen&) = delete;

  Machine& machine;
  Toolkit toolkit;
  ColourSet colours;

  TextConsole& console() { return machine.console; }
  TextScreen& screen() { return machine.screen; }
};

}  // namespace td
