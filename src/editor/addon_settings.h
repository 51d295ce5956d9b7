#pragma once
// The add-on menu's fifth edit entry: an add-on chosen from the list gets
// its folder, its command and its end-screen delay edited, one screen each,
// then a summary. Every accepted field goes into the record at once; only
// "Save changes" writes the file.
#include <string>
#include <string_view>

#include "editor/edit_table.h"

namespace td {

void EditAddonSettings(Run& run, EditTable& table);

// The two characters of the delay its three-character field gives. A value
// below 10 is written with its sign position and cut to two characters
// ("5" gives " 5", "x" has no number and gives " 0", "-3" gives "-3");
// otherwise, and for a blank field, the field's first two characters as
// typed ("42" stays "42", " 12" gives " 1").
std::string DelayOfField(std::string_view field);

// Whether the launcher holds an end screen for the two characters, or they
// are blank (no end screen): one or two digits and blanks around them.
// Anything else the launcher takes as no end screen, so the editor refuses
// to store it.
bool IsStorableDelay(std::string_view delay);

}  // namespace td
