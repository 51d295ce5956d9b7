#pragma once
// The terminal as tarn found it: its modes are noted at the start, so that
// after a menu program that died by a signal (a SIGKILL leaves no chance to
// clean up, and the terminal stays raw, on the alternate screen, the cursor
// hidden, mouse reports on) they can be set back and the screen reset before
// tarn says what happened.
#include <memory>
#include <string_view>

namespace td {

// The terminal on standard input set to the modes a program that writes
// lines expects, as `stty sane` sets them: a newline written goes to the
// start of the next line, input comes in lines with echo, Enter reads as a
// newline, the signal keys work. A program killed while it held the
// terminal raw (a game, DOSBox, an earlier tarn) leaves it so, and whatever
// tarn said next would come out as a staircase. The control characters and
// the line settings stay the user's. A terminal whose foreground is a
// group that has gone (a game killed with the tarn that gave it the
// terminal) is taken back first; a background job leaves a terminal that
// another job holds alone. Nothing without a terminal.
void SetSaneTerminalModes();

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
