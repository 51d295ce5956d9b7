#pragma once
// Where the text screen is shown. The real one is a terminal; tests use a
// headless one. present() is called whenever the program waits, never after
// each cell.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/terminal/text_screen.h"

namespace td {

class Display {
 public:
  virtual ~Display() = default;
  // Shows the screen; only what changed since the last call need be sent.
  virtual void present(const TextScreen& screen) = 0;
  // Hands the terminal back (before an external command runs on it).
  virtual void suspend() = 0;
  // Takes the terminal again; the next present() repaints everything.
  virtual void resume() = 0;
  // While suspended: clears the terminal in the colours of `attribute` and
  // leaves them set, so that what runs next starts on a screen cleared in
  // that colour and writes in it, as on the PC. A display without a terminal
  // behind it has nothing to clear.
  virtual void clearSuspendedIn(std::uint8_t /*attribute*/) {}
};

class HeadlessDisplay : public Display {
 public:
  void present(const TextScreen& screen) override {
    ++presents;
    if (onPresent) onPresent(screen);
  }
  void suspend() override { ++suspends; }
  void resume() override { ++resumes; }
  void clearSuspendedIn(std::uint8_t attribute) override { clearedIn.push_back(attribute); }
  int presents = 0;
  int suspends = 0;
  int resumes = 0;
  std::vector<int> clearedIn;  // the attributes of clearSuspendedIn(), in order
  // Called with every screen shown (a trace of a session).
  std::function<void(const TextScreen&)> onPresent;
};

}  // namespace td
