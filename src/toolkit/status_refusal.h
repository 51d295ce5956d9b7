#pragma once
// The one way a screen refuses what was asked of it on the status rows: a
// beep, the message's lines in the background colour, then a key (which
// answers a question asked the same way). The
// editor's dialogs, its lists and the game menu all refuse this way.
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/toolkit.h"

namespace td {

// A line of a refusal, from (row, column); a text longer than the row runs
// on into the next one.
struct RefusalLine {
  int row = 1;
  int column = 1;
  std::string text;
};

struct Refusal {
  std::vector<RefusalLine> lines;
  // The three status rows are blanked before the lines are written.
  bool clearsStatus = false;
};

// Row 1 holding the text centred as a title: the blanks of each side
// around the right-trimmed text.
RefusalLine CentredRefusalLine(std::string_view text);

void ShowRefusal(Toolkit& toolkit, int backgroundColour, const Refusal& refusal);
// The same for a question: the lines, then the key that answers it.
KeyCode AskOnStatus(Toolkit& toolkit, int backgroundColour, const Refusal& question);

}  // namespace td
