#pragma once
// Terminal input bytes to BIOS KeyCodes. Escape sequences of the common
// terminals (xterm, vt220, the Linux console, rxvt, tmux and screen) are
// looked up in tables; modifiers in them are dropped, so Ctrl+Up reads as Up.
// The sequences the terminal's own description names (terminfo_keys.h) are
// given as data and come first. The key reports of the progressive keyboard
// protocol (CSI code ; modifiers u, in its disambiguate mode) and xterm's
// CSI 27 ; modifiers ; code ~ are decoded as the keys they name: Esc at once,
// Alt+letter as the Alt code, Ctrl+letter as its control byte. xterm mouse
// reports (SGR and the older three-byte form) become key::kMouse with the
// event in mouse(), on the screen's cells, or nothing off the screen.
// An escape sequence none of these knows is swallowed whole. Typed UTF-8
// characters become their code page 437 byte, else the keys of what stands
// in for them (cp437::StandIn: "-" for a dash, "..." for an ellipsis), else
// nothing.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/terminal/key_codes.h"
#include "platform/terminal/keyboard.h"

namespace td {

// A key's bytes as a terminal description names them.
struct KeySequence {
  std::string bytes;
  KeyCode key;
};

// Where the 80 x 25 screen stands on the terminal: the terminal row and
// column (from 0) of its row 1, column 1, and how many of its rows are shown
// (0: none, the terminal is too small for it).
struct MouseArea {
  int top = 0;
  int left = 0;
  int rows = 25;
};

class KeyDecoder {
 public:
  void feed(std::string_view bytes) { pending_.append(bytes); }

  // Sequences that are keys on this terminal, matched before the built-in
  // tables (the longest wins). Only those that start with ESC are taken: a
  // plain byte stays the key it is.
  void addSequences(const std::vector<KeySequence>& sequences);

  void setMouseArea(const MouseArea& area) { area_ = area; }
  // The event of the key::kMouse that next() gave last.
  const MouseEvent& mouse() const { return mouse_; }

  // The next key from the bytes fed so far. Empty when they are used up, or
  // when they end in what may be the start of a longer sequence: a lone ESC is
  // the Esc key only once the input has been idle for a moment, so the caller
  // asks again with `inputIdle` true after a short silence.
  std::optional<KeyCode> next(bool inputIdle);

  // True when bytes are held back waiting for the rest of a sequence.
  bool hasPending() const { return !pending_.empty(); }

  // The typed characters the code page lacks, decoded since the last call:
  // the stand-in typed for each, or "" where none was.
  std::vector<std::string> takeStandIns() { return std::exchange(standIns_, {}); }

 private:
  void skipOverlong();

  std::string pending_;
  std::vector<KeySequence> sequences_;
  MouseArea area_;
  MouseEvent mouse_;
  bool skipping_ = false;  // inside an overlong sequence, dropping up to its end
  std::vector<std::string> standIns_;
};

}  // namespace td
