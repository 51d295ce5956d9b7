#include "editor/main_menu_regroup.h"

#include <algorithm>
#include <vector>

#include "install/game_ids.h"
#include "platform/dos/dos_errors.h"

namespace td {
namespace {

using install::MenuField;

bool IsSettingId(std::string_view id) { return id == install::kBrowserLineId || id == install::kTitleLineId; }

// The first `width` characters of the title field, as a title list slot.
std::string ListedTitle(const std::string& record, int width) {
  const install::FieldColumns& title = install::ColumnsOf(install::MenuFileKind::kMainMenu, MenuField::kTitle);
  return FixedText(std::string_view(record).substr(title.first - 1, std::min(width, title.width)), kEditTitleWidth);
}

// What one scan found beyond the room it has.
struct Surplus {
  int settings = 0;
  int items = 0;
};

void Report(Toolkit& toolkit, const std::string& fileName, const Surplus& surplus) {
  if (surplus.settings > 0)
    toolkit.raise(dos_error::kSubscriptOutOfRange,
                  fileName + " has " + std::to_string(2 + surplus.settings) +
                      " TXT and BAT lines; the editor keeps the first two.");
  if (surplus.items > 0)
    toolkit.raise(dos_error::kSubscriptOutOfRange,
                  fileName + " has " + std::to_string(kRegroupedItems + surplus.items) +
                      " menu items; the editor keeps the first " + std::to_string(kRegroupedItems) + ".");
}

}  // namespace

bool IsKnownMainMenuId(std::string_view id) {
  if (IsGameId(id) || install::IsDocumentItemId(id)) return true;
  return id == install::kAddonItemId || id == install::kEditorItemId || id == install::kEndItemId;
}

int RegroupMainMenuRecords(Toolkit& toolkit, EditTable& table, int scanned, int titleWidth,
                           MainMenuSettingSlots& settings, EntryTitles& titles) {
  scanned = std::clamp(scanned, 0, table.count());
  std::vector<std::string> items;
  std::size_t settingsMet = 0;
  Surplus surplus;
  for (int slot = 1; slot <= scanned; ++slot) {
    const std::string id = install::ReadField(table.record(slot), install::MenuFileKind::kMainMenu, MenuField::kId);
    if (IsKnownMainMenuId(id)) {
      if (items.size() == static_cast<std::size_t>(kRegroupedItems)) {
        ++surplus.items;
        continue;
      }
      items.push_back(table.record(slot));
      titles.title(static_cast<int>(items.size())) = ListedTitle(items.back(), titleWidth);
    } else if (IsSettingId(id)) {
      if (settingsMet == settings.size()) {
        ++surplus.settings;
        continue;
      }
      settings[settingsMet++] = table.record(slot);
    }
    // Comments, blank lines and ids the launcher does not know are dropped.
  }
  const int count = static_cast<int>(items.size());
  for (int slot = 1; slot <= count; ++slot) table.record(slot) = items[slot - 1];
  for (std::size_t slot = 0; slot < settings.size(); ++slot)
    table.record(count + 1 + static_cast<int>(slot)) = EditTable::AsRecord(settings[slot]);
  table.setCount(count + static_cast<int>(settings.size()));
  Report(toolkit, table.fileName(), surplus);
  return count;
}

ListedEntries::ListedEntries(Run& run, EditTable& table, int mainTitleWidth)
    : run_(run), table_(table), mainTitleWidth_(mainTitleWidth) {}

int ListedEntries::prepare(bool first) {
  if (first) count_ = table_.count();
  if (table_.kind() == install::MenuFileKind::kMainMenu) {
    count_ = RegroupMainMenuRecords(run_.toolkit, table_, count_, mainTitleWidth_, settings_, titles_);
    return count_;
  }
  for (int entry = 1; entry <= count_; ++entry)
    titles_.title(entry) = FixedText(table_.field(entry, MenuField::kTitle), kEditTitleWidth);
  return count_;
}

void ListedEntries::remove(int entry) {
  if (entry < 1 || entry > count_) return;
  for (int slot = entry; slot < count_; ++slot) table_.record(slot) = table_.record(slot + 1);
  --count_;
  table_.setCount(table_.count() - 1);
}

void ListedEntries::move(int source, int place) {
  if (source < 1 || source > count_ || place < 1 || place > count_) return;
  const std::string moved = table_.record(source);
  for (int slot = source; slot < count_; ++slot) table_.record(slot) = table_.record(slot + 1);
  for (int slot = count_; slot > place; --slot) table_.record(slot) = table_.record(slot - 1);
  table_.record(place) = moved;
}

}  // namespace td
