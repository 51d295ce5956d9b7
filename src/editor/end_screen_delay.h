#pragma once
// The end-screen delay of an add-on as the editor stores it from its
// three-character field: two blanks for no end screen, a number of seconds
// below 10 in the form with a sign position (" 5", " 0", "-3"), anything
// else the first two characters as typed.
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/status_refusal.h"

namespace td {

// The two characters of the delay column for the text of a delay field.
std::string EndScreenDelay(std::string_view field);

// Whether the launcher takes a stored delay: two blanks, or one or two
// digits (with a leading blank). A negative or cut value would give no end
// screen, so the editor does not store it.
bool IsStorableDelay(std::string_view delay);

// The two characters stored for a delay field the check let pass: the
// number without the blanks typed before it (" 12" is 12, not " 1").
std::string StoredDelay(std::string_view field);

// Whether a delay field holds a value that works: blanks, or one or two
// digits with blanks around them. Anything else ("xy", "1x", "100", "-3")
// would be stored as something the user did not ask for.
bool IsDelayField(std::string_view field);

// The refusal of a delay field's text (`typed` without its trailing
// blanks): two full rows from row 1.
Refusal DelayRefusal(const std::string& typed);
// The check of a delay field: its refusal when it is no delay that works.
std::optional<Refusal> CheckDelayField(const std::string& field);

// The numeric value at the start of a text: leading blanks skipped, then an
// optional sign and a decimal number up to the first character that does not
// belong to it; 0 when no number is there.
double LeadingNumber(std::string_view text);

}  // namespace td
