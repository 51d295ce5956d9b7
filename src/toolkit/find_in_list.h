#pragma once
// Find and find again in a list menu: the user types a piece of a title
// ("?" stands for any character) and the highlight moves down to the next
// title that holds it, ignoring case; it never wraps round.
#include <cstdint>
#include <string>

#include "toolkit/list_menu.h"

namespace td {

struct FindState {
  std::string findText;
  bool findFailed = true;  // nothing found yet since the menu was entered
};

enum class FindOutcome { kRedraw, kKeepScreen };

// The prompt, then the search from the highlighted entry through the
// entries' titles, each `entries.width` characters.
FindOutcome FindInList(Toolkit& toolkit, ListMenuServices& services, const ListMenuEntries& entries,
                       std::int16_t& selection, FindState& state);
// The search again with the kept text; only a redraw when the last one failed.
FindOutcome FindAgainInList(ListMenuServices& services, const ListMenuEntries& entries, std::int16_t& selection,
                            FindState& state);

}  // namespace td
