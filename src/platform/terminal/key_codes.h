#pragma once
// Key codes as the BIOS keyboard reports them: the character code for an
// ordinary key, minus the scan code for an extended key.
#include <cstdint>

#include "platform/text/text.h"

namespace td {

using KeyCode = std::int16_t;

namespace key {
constexpr KeyCode kBackspace = 8;
constexpr KeyCode kTab = 9;
constexpr KeyCode kEnter = 13;
constexpr KeyCode kEsc = 27;
constexpr KeyCode kSpace = 32;
constexpr KeyCode kShiftTab = -15;
constexpr KeyCode kF1 = -59;
constexpr KeyCode kF2 = -60;
constexpr KeyCode kF3 = -61;
constexpr KeyCode kF4 = -62;
constexpr KeyCode kF5 = -63;
constexpr KeyCode kF6 = -64;
constexpr KeyCode kF7 = -65;
constexpr KeyCode kF8 = -66;
constexpr KeyCode kF9 = -67;
constexpr KeyCode kF10 = -68;
constexpr KeyCode kF11 = -133;
constexpr KeyCode kF12 = -134;
constexpr KeyCode kHome = -71;
constexpr KeyCode kUp = -72;
constexpr KeyCode kPgUp = -73;
constexpr KeyCode kLeft = -75;
constexpr KeyCode kRight = -77;
constexpr KeyCode kEnd = -79;
constexpr KeyCode kDown = -80;
constexpr KeyCode kPgDn = -81;
constexpr KeyCode kIns = -82;
constexpr KeyCode kDel = -83;
constexpr KeyCode kAltS = -31;
constexpr KeyCode kAltC = -46;
constexpr KeyCode kAltR = -19;
// Not a key: a mouse event stands at this place in the buffer (see
// Keyboard::lastMouse). Below every BIOS code, so no key is ever taken for it.
constexpr KeyCode kMouse = -256;

// Alt + letter: minus the letter's scan code; 0 for anything but a letter.
constexpr KeyCode AltLetter(char letter) {
  constexpr std::uint8_t kScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                      49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  letter = text::UpperAscii(letter);
  if (letter < 'A' || letter > 'Z') return 0;
  return static_cast<KeyCode>(-kScan[letter - 'A']);
}
}  // namespace key

}  // namespace td
