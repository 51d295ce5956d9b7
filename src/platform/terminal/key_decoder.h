#pragma once
// Terminal input bytes to BIOS KeyCodes. Escape sequences of the common
// terminals (xterm, vt220, the Linux console, rxvt, tmux and screen) are
// looked up in tables; modifiers in them are dropped, so Ctrl+Up reads as Up.
// An escape sequence the tables do not know is swallowed whole. Typed UTF-8
// characters become their code page 437 byte, or nothing when it has none.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/key_codes.h"

namespace td {

class KeyDecoder {
 public:
  void feed(std::string_view bytes) { pending_.append(bytes); }

  // The next key from the bytes fed so far. Empty when they are used up, or
  // when they end in what may be the start of a longer sequence: a lone ESC is
  // the Esc key only once the input has been idle for a moment, so the caller
  // asks again with `inputIdle` true after a short silence.
  std::optional<KeyCode> next(bool inputIdle);

  // True when bytes are held back waiting for the rest of a sequence.
  bool hasPending() const { return !pending_.empty(); }

 private:
  void skipOverlong();

  std::string pending_;
  bool skipping_ = false;  // inside an overlong sequence, dropping up to its end
};

}  // namespace td
