#pragma once
// The terminal as tarn found it: its modes are noted at the start, so that
// after a menu program that died by a signal (a SIGKILL leaves no chance to
// clean up, and the terminal stays raw, on the alternate screen, the cursor
// hidden) they can be set back and the screen reset before tarn says what
// happened.
#include <memory>

namespace td {

class TerminalModes {
 public:
  // Notes the modes of the terminal on standard input; nothing when there
  // is none.
  TerminalModes();
  ~TerminalModes();
  TerminalModes(const TerminalModes&) = delete;
  TerminalModes& operator=(const TerminalModes&) = delete;

  // The noted modes back, then the normal screen, the cursor shown and the
  // attributes off, on standard output when it is a terminal.
  void restore() const;

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

}  // namespace td
