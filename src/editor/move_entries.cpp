#include "editor/move_entries.h"

#include "editor/delete_entries.h"
#include "editor/entry_list_screen.h"
#include "editor/main_menu_regroup.h"

namespace td {
namespace {

const char* const kChooseEntryHeading = "Select an entry to move...";
constexpr std::size_t kHeadingTitleWidth = 37;

// One run of the operation: the entry to move is chosen first, then its place.
class Move {
 public:
  Move(RunScreen& screen, MenuPositions& positions, EditTable& table)
      : positions_(positions),
        table_(table),
        entries_(screen, table, kShortMainMenuTitle),
        list_(screen, entries_.titles(), kChooseEntryHeading) {
    list_.prepare = [this](bool first) { return entries_.prepare(first); };
    // Off the list Enter takes nothing and puts nothing anywhere.
    list_.chooseOnlyEntries = true;
    list_.choose = [this](std::int16_t& selection) {
      return source_ == 0 ? chooseEntry(selection) : choosePlace(selection);
    };
  }

  // The list's actions point back at this run.
  Move(const Move&) = delete;
  Move& operator=(const Move&) = delete;

  void run() { list_.run(); }

 private:
  ListMenuStep chooseEntry(int entry) {
    source_ = entry;
    // R goes back to the entry being moved while its place is chosen.
    list_.returnPosition = static_cast<std::int16_t>(entry);
    list_.setHeading("Select a place to move " + RightTrimmed(entries_.title(entry).substr(0, kHeadingTitleWidth)));
    return ListMenuStep::kRedraw;
  }

  ListMenuStep choosePlace(int place) {
    if (std::int16_t* position = RememberedPositionOf(positions_, table_.kind()))
      *position = entries_.positionAfterMove(*position, source_, place);
    entries_.move(source_, place);
    source_ = 0;
    // R now goes to where the entry was put; the selection stays on it.
    list_.returnPosition = static_cast<std::int16_t>(place);
    list_.setHeading(kChooseEntryHeading);
    return ListMenuStep::kRedraw;
  }

  MenuPositions& positions_;
  EditTable& table_;
  ListedEntries entries_;
  EntryListScreen list_;
  int source_ = 0;  // 0 while the entry to move is being chosen
};

}  // namespace

std::int16_t PositionAfterMove(std::int16_t position, int source, int place) {
  if (position == source) return static_cast<std::int16_t>(place);
  if (place <= position && position < source) return static_cast<std::int16_t>(position + 1);
  if (source < position && position <= place) return static_cast<std::int16_t>(position - 1);
  return position;
}

void MoveEntries(EditSession& session) {
  Move move(session.screen, session.positions, session.table);
  move.run();
}

}  // namespace td
