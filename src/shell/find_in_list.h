#pragma once
// Find and find again in a list menu: the user types a piece of a title
// ("?" stands for any character) and the highlight moves down to the next
// title that holds it, ignoring case; it never wraps round.
#include <string>

#include "shell/run.h"

namespace td {

struct FindState {
  std::string findText;
  bool findFailed = true;  // nothing found yet since the menu was entered
};

enum class FindOutcome { kRedraw, kKeepScreen };

// Titles by entry number (1-based), 74 characters each.
using TitleAt = std::function<const std::string&(int entry)>;

// The prompt, then the search from the highlighted entry.
FindOutcome FindInList(Run& run, const TitleAt& titles, int count, std::int16_t& selection, FindState& state);
// The search again with the kept text; only a redraw when the last one failed.
FindOutcome FindAgainInList(Run& run, const TitleAt& titles, int count, std::int16_t& selection,
                            FindState& state);

// A line typed at the keyboard, echoed from the cursor on; Enter ends it,
// Backspace removes the last character, Esc empties it.
std::string InputLine(Run& run);

}  // namespace td
