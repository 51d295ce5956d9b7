#pragma once
// The end-screen delay of an add-on as the editor stores it from its
// three-character field: two blanks for no end screen, a number of seconds
// below 10 in the form with a sign position (" 5", " 0", "-3"), anything
// else the first two characters as typed.
#include <string>
#include <string_view>

#include "program/run.h"

namespace td {

// The two characters of the delay column for the text of a delay field.
std::string EndScreenDelay(std::string_view field);

// Whether the launcher takes a stored delay: two blanks, or one or two
// digits (with a leading blank). A negative or cut value would give no end
// screen, so the editor does not store it.
bool IsStorableDelay(std::string_view delay);

// The refusal of a delay field's text: a beep and two rows from row 1 in the
// background colour, then a key.
void ShowDelayRefusal(Run& run, const std::string& typed);

// The numeric value at the start of a text: leading blanks skipped, then an
// optional sign and a decimal number up to the first character that does not
// belong to it; 0 when no number is there.
double LeadingNumber(std::string_view text);

}  // namespace td
