/*
 * Asks for a piece of a title and moves a list's highlight down to the next entry that holds it.
 * Both public functions end in the same search over a fresh copy of the titles; one reads new text
 * first, the other reuses what FindState kept. A failed search leaves the highlight alone, writes
 * a message and sets findFailed, which turns find again into a plain redraw until new text is
 * entered.
 */
#include "toolkit/find_in_list.h"

#include <vector>

#include "toolkit/array_search.h"
#include "toolkit/input_line.h"

namespace td {
namespace {

FindOutcome Report(ListMenuServices& services, const std::string& message, FindState& state) {
  services.showFindLine(message);
  state.findFailed = true;
  return FindOutcome::kKeepScreen;
}

// Searches entries first..count for the (upper-cased) find text; answers
// the offset from `first`, or -1.
int Offset(const std::vector<std::string>& table, int first, int count, int width, std::string& text) {
  int examined = count - first;
  // Entries count from 1 but the table from 0, hence first - 1.
  return FindInRecordsAnyCase(table, first - 1, width, examined, text);
}

// Walks down from the highlighted entry; a match on the highlighted entry
// itself is skipped, so repeating the search visits every match in turn.
FindOutcome Search(ListMenuServices& services, const ListMenuEntries& entries, std::int16_t& selection,
                   FindState& state) {
  const int count = entries.count();
  std::vector<std::string> table;
  // A negative count would convert to a huge unsigned size and make reserve throw.
  table.reserve(count > 0 ? count : 0);
  for (int entry = 1; entry <= count; ++entry) table.emplace_back(entries.title(entry));

  const int offset = Offset(table, selection, count, entries.width, state.findText);
  if (offset < 0) return Report(services, state.findText + " was not found", state);
  if (offset > 0) {
    selection = static_cast<std::int16_t>(selection + offset);
    return FindOutcome::kRedraw;
  }
  // Offset 0 is the highlighted entry itself, so look again from the one below. From entry 3 with
  // the next match on 6, further is 2 and the selection becomes 3 + 1 + 2 = 6.
  const int further = selection < count ? Offset(table, selection + 1, count, entries.width, state.findText) : -1;
  if (further < 0) return Report(services, "There are no more occurrences of " + state.findText, state);
  selection = static_cast<std::int16_t>(selection + 1 + further);
  return FindOutcome::kRedraw;
}

}  // namespace

FindOutcome FindInList(Toolkit& toolkit, ListMenuServices& services, const ListMenuEntries& entries,
                       std::int16_t& selection, FindState& state) {
  services.showFindLine(" What would you like to find ? : ");
  state.findText = InputLine(toolkit);
  // Cleared before the search, because Search only ever sets it.
  state.findFailed = false;
  return Search(services, entries, selection, state);
}

FindOutcome FindAgainInList(ListMenuServices& services, const ListMenuEntries& entries, std::int16_t& selection,
                            FindState& state) {
  // The flag starts out true, so this also covers a menu where nothing has been searched for yet.
  if (state.findFailed) return FindOutcome::kRedraw;
  return Search(services, entries, selection, state);
}

}  // namespace td
