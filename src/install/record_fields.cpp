/*
 * Builds both line forms in one loop over the items; the record flag chooses commas, quotes and
 * the number form.
 */
#include "install/record_fields.h"

namespace td::install {
namespace {

std::string ItemsText(const std::vector<RecordItem>& items, bool record) {
  std::string line;
  bool firstItem = true;
  for (const RecordItem& item : items) {
    // The comma precedes each item but the first, so 7 and 3 give "7,3" with none trailing.
    if (record && !firstItem) line.push_back(',');
    firstItem = false;
    if (const auto* text = std::get_if<std::string>(&item)) {
      line += record ? "\"" + *text + "\"" : *text;
    } else {
      const long value = std::get<long>(item);
      line += record ? std::to_string(value) : IntegerItem(value);
    }
  }
  // Added even when there are no items.
  line += "\r\n";
  return line;
}

}  // namespace

std::string IntegerItem(long value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

std::string RecordText(const std::vector<RecordItem>& items) { return ItemsText(items, true); }

std::string PrintedText(const std::vector<RecordItem>& items) { return ItemsText(items, false); }

}  // namespace td::install
