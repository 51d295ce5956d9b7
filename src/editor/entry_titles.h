#pragma once
// The titles an entry list shows, by list entry: view state of the list
// screens, which each operation fills before every redraw from the records
// (in the main menu's settings list an entry is not its record's slot).
#include <string>
#include <vector>

#include "editor/edit_table.h"

namespace td {

class EntryTitles {
 public:
  EntryTitles() : titles_(kEditSlots, std::string(kEditTitleWidth, ' ')) {}

  // Entry 1 to 600, 74 characters.
  std::string& title(int entry) { return titles_.at(static_cast<std::size_t>(entry - 1)); }
  const std::string& title(int entry) const { return titles_.at(static_cast<std::size_t>(entry - 1)); }

 private:
  std::vector<std::string> titles_;
};

}  // namespace td
