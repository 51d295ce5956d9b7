/*
 * Maps the entries of an editor list to the table's records and keeps that mapping right through
 * deletions and moves. Three numberings meet here: the list entry, the record's slot, and the
 * number an item has among the shown main-menu items, which remembered positions use. For the main
 * menu, prepare regroups the records and lists known IDs only, so the three can differ; for other
 * files entry and slot are the same. Call prepare before the other ListedEntries methods, which
 * rely on the slots it collects.
 */
#include "editor/main_menu_regroup.h"

#include <algorithm>
#include <vector>

#include "editor/delete_entries.h"
#include "editor/move_entries.h"
#include "install/game_ids.h"
#include "platform/dos/dos_errors.h"

namespace td {
namespace {

using install::MenuField;

bool IsSettingId(std::string_view id) { return id == install::kBrowserLineId || id == install::kTitleLineId; }

// The first `width` characters of the title field, as a title list slot.
std::string ListedTitle(const std::string& record, int width) {
  const install::FieldColumns& title = install::ColumnsOf(install::MenuFileKind::kMainMenu, MenuField::kTitle);
  // Field columns count from 1, hence the minus 1 for the string offset.
  return FixedText(std::string_view(record).substr(title.first - 1, std::min(width, title.width)), kEditTitleWidth);
}

std::string IdOf(const std::string& record) {
  return install::ReadField(record, install::MenuFileKind::kMainMenu, MenuField::kId);
}

void ReportSurplusSettings(Toolkit& toolkit, const std::string& fileName, int surplus) {
  if (surplus > 0)
    toolkit.raise(dos_error::kSubscriptOutOfRange, fileName + " has " + std::to_string(2 + surplus) +
                                                       " TXT and BAT lines; the editor keeps the first two.");
}

constexpr std::size_t kSettingRoom = 2;

}  // namespace

bool IsKnownMainMenuId(std::string_view id) {
  if (IsGameId(id) || install::IsDocumentItemId(id)) return true;
  return id == install::kAddonItemId || id == install::kEditorItemId || id == install::kEndItemId;
}

// Wider than IsKnownMainMenuId: an item with an unknown ID is shown and numbered in the main menu,
// though the editor does not list it.
bool IsShownMainMenuItem(const std::string& record) {
  if (record.find_first_not_of(' ') == std::string::npos) return false;
  const std::string id = IdOf(record);
  return !IsSettingId(id) && id != install::kCommentLineId;
}

int RegroupMainMenuRecords(Toolkit& toolkit, EditTable& table, int titleWidth, std::vector<int>& itemSlots,
                           EntryTitles& titles) {
  std::vector<std::string> others;
  std::vector<std::string> settings;
  int surplus = 0;
  // Records are copied out first, because writing them back in the new order would overwrite slots
  // not yet read. TXT, FAQ, BAT, END becomes FAQ, END, TXT, BAT, with slots 1 and 2 listed.
  for (int slot = 1; slot <= table.count(); ++slot) {
    const std::string& record = table.record(slot);
    if (!IsSettingId(IdOf(record))) {
      others.push_back(record);
    } else if (settings.size() < kSettingRoom) {
      settings.push_back(record);
    } else {
      ++surplus;
    }
  }
  others.insert(others.end(), settings.begin(), settings.end());
  itemSlots.clear();
  for (std::size_t i = 0; i < others.size(); ++i) {
    const int slot = static_cast<int>(i) + 1;
    table.record(slot) = others[i];
    // An unknown ID keeps its slot but gets no entry: if slot 2 holds one, entry 2 is slot 3.
    if (!IsKnownMainMenuId(IdOf(others[i]))) continue;
    itemSlots.push_back(slot);
    titles.title(static_cast<int>(itemSlots.size())) = ListedTitle(others[i], titleWidth);
  }
  // Surplus settings lines drop out of the table here, so the next regroup of these records finds
  // two and reports nothing.
  table.setCount(static_cast<int>(others.size()));
  ReportSurplusSettings(toolkit, table.fileName(), surplus);
  return static_cast<int>(itemSlots.size());
}

ListedEntries::ListedEntries(RunScreen& screen, EditTable& table, int mainTitleWidth)
    : screen_(screen), table_(table), mainTitleWidth_(mainTitleWidth) {}

int ListedEntries::prepare(bool) {
  if (isMainMenu()) {
    count_ = RegroupMainMenuRecords(screen_.toolkit, table_, mainTitleWidth_, slots_, titles_);
    return count_;
  }
  count_ = table_.count();
  slots_.clear();
  for (int entry = 1; entry <= count_; ++entry) {
    slots_.push_back(entry);
    titles_.title(entry) = FixedText(table_.field(entry, MenuField::kTitle), kEditTitleWidth);
  }
  return count_;
}

// Answers 0, which is no slot, for an entry off the list.
int ListedEntries::slotOf(int entry) const {
  return entry >= 1 && entry <= static_cast<int>(slots_.size()) ? slots_[static_cast<std::size_t>(entry - 1)] : 0;
}

void ListedEntries::remove(int entry) {
  const int removed = slotOf(entry);
  if (removed == 0) return;
  // Closes the gap by moving each later record down one slot.
  for (int slot = removed; slot < table_.count(); ++slot) table_.record(slot) = table_.record(slot + 1);
  table_.setCount(table_.count() - 1);
  slots_.erase(slots_.begin() + (entry - 1));
  // Slots behind the removed record moved down too: with slots 1, 3, 4, removing entry 2 leaves 1
  // and 3.
  for (int& slot : slots_)
    if (slot > removed) --slot;
  --count_;
}

void ListedEntries::move(int source, int place) {
  if (source < 1 || source > count_ || place < 1 || place > count_) return;
  std::vector<std::string> listed;
  for (int slot : slots_) listed.push_back(table_.record(slot));
  const std::string moved = listed[static_cast<std::size_t>(source - 1)];
  listed.erase(listed.begin() + (source - 1));
  listed.insert(listed.begin() + (place - 1), moved);
  // Records rotate among the listed slots only. With slots 1, 3, 4, moving entry 3 to place 1 puts
  // record 4 in slot 1, 1 in 3 and 3 in 4; slot 2 is untouched.
  for (std::size_t i = 0; i < slots_.size(); ++i) table_.record(slots_[i]) = listed[i];
}

int ListedEntries::shownNumberOf(int slot) const {
  if (slot < 1 || slot > table_.count() || !IsShownMainMenuItem(table_.record(slot))) return 0;
  int number = 0;
  for (int before = 1; before <= slot; ++before)
    if (IsShownMainMenuItem(table_.record(before))) ++number;
  return number;
}

// The reverse of shownNumberOf; 0 when there are fewer shown items than `number`.
int ListedEntries::slotOfShown(int number) const {
  for (int slot = 1, seen = 0; slot <= table_.count(); ++slot)
    if (IsShownMainMenuItem(table_.record(slot)) && ++seen == number) return slot;
  return 0;
}

// Call this before remove: afterwards the same entry number names the item that followed.
std::int16_t ListedEntries::positionAfterRemove(std::int16_t position, int entry) const {
  if (!isMainMenu()) return PositionAfterDeletion(position, entry);
  return PositionAfterDeletion(position, shownNumberOf(slotOf(entry)));
}

std::int16_t ListedEntries::positionAfterMove(std::int16_t position, int source, int place) const {
  if (!isMainMenu()) return PositionAfterMove(position, source, place);
  // The listed items trade places among their own slots; an item of an
  // unknown id stays where it is, and so does a position on it.
  const auto listed = std::find(slots_.begin(), slots_.end(), slotOfShown(position));
  if (listed == slots_.end()) return position;
  // The position goes from shown number to slot to entry, is moved as an entry, and then goes
  // back. With slots 1, 3, 4 and an unknown item in slot 2, position 4 is entry 3; if that becomes
  // entry 1, the new position is 1.
  const int entry = static_cast<int>(listed - slots_.begin()) + 1;
  const int moved = shownNumberOf(slotOf(PositionAfterMove(static_cast<std::int16_t>(entry), source, place)));
  return moved == 0 ? position : static_cast<std::int16_t>(moved);
}

}  // namespace td
