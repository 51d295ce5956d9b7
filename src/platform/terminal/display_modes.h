#pragma once
// The modes the display holds on the terminal besides curses' own, each with
// what switches it off: one list, for the display's own hand-back and for
// tarn's reset after a menu program that died without one (a SIGKILL leaves
// mouse reports on, and clicks and keys reach the shell as escape codes).
#include <string>
#include <string_view>

#include "platform/terminal/keyboard_protocol.h"

namespace td::display_modes {

struct HeldMode {
  std::string_view on;
  std::string_view off;
};

// The progressive keyboard protocol's disambiguate mode, pushed on the stack
// of the screen shown (where the terminal answered that it has the protocol).
constexpr HeldMode kKeyboardProtocol{keyboard_protocol::kPush, keyboard_protocol::kPop};
// xterm mouse reports of presses and releases, in the SGR form.
constexpr HeldMode kMouseReports{"\x1b[?1000h\x1b[?1006h", "\x1b[?1006l\x1b[?1000l"};
// All of them, in the order they go off.
constexpr HeldMode kHeldModes[] = {kKeyboardProtocol, kMouseReports};

// A string capability of the description curses has set up, its delays
// ("$<2>") taken out, for bytes sent as they stand rather than through
// tputs (which waits the delays out); empty where the description has none.
std::string PlainCapability(const char* name);

// What puts the terminal back after a program with the display died holding
// it: every held mode off first, while its screen still shows (the protocol's
// stack belongs to that screen); then the attributes off, the cursor shown in
// the terminal's own style and the normal screen, as the description TERM
// names says (vt100's where it names none, as the display takes), with the
// sequences of the xterm kind where no description can be read.
std::string ResetAfterDeath(int outputFd);

}  // namespace td::display_modes
