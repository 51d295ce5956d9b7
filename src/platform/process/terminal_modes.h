#pragma once
// The terminal as tarn found it: its modes are noted at the start, so that
// after a menu program that died by a signal (a SIGKILL leaves no chance to
// clean up, and the terminal stays raw, on the alternate screen, the cursor
// hidden, mouse reports on) they can be set back and the screen reset before
// tarn says what happened.
#include <memory>
#include <string_view>

namespace td {

class TerminalModes {
 public:
  // Notes the modes of the terminal on standard input; nothing when there
  // is none.
  TerminalModes();
  ~TerminalModes();
  TerminalModes(const TerminalModes&) = delete;
  TerminalModes& operator=(const TerminalModes&) = delete;

  // The noted modes back, then `screenReset` (what puts back what the
  // program held: its modes, the normal screen, the cursor, the attributes)
  // on standard output when it is a terminal.
  void restore(std::string_view screenReset) const;

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

}  // namespace td
