#pragma once
// The function, cursor and editing keys as the terminal's own description
// (terminfo) spells them, for KeyDecoder::addSequences: a terminal whose keys
// are not those of xterm (a vt100's F5 to F10 are ESC O t ... ESC O x) still
// reads as a PC keyboard.
#include <functional>
#include <string>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace td {

// The keys whose capability `lookUp` answers with bytes (empty: the terminal
// has no such key).
std::vector<KeySequence> TerminfoKeys(const std::function<std::string(const char* capability)>& lookUp);
// The keys of the terminal description curses has set up now.
std::vector<KeySequence> TerminfoKeysOfCurrentTerminal();
// The keys of the description of `term`, read on its own; the one curses has
// set up stays current. Empty when there is no such description.
std::vector<KeySequence> TerminfoKeysOf(const std::string& term);

}  // namespace td
