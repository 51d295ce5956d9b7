#pragma once
// The line editor of the prompts: a line typed at the keyboard.
#include <string>

#include "toolkit/toolkit.h"

namespace td {

// Echoed from the cursor on in the console's colour, with the typing cursor
// shown; Enter ends it, Backspace removes the last character, Esc empties
// it. At most 76 characters, longer than a title, so that a text no title
// can hold can still be typed (the echo goes on into the next row).
std::string InputLine(Toolkit& toolkit);

}  // namespace td
