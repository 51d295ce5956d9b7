/*
 * Runs one scan over a stretch of table elements for the three searches, which differ in how they
 * fetch an element and whether case counts. Indexes outside the table are read as empty or blank
 * elements, so a stretch may run past either end.
 */
#include "toolkit/array_search.h"

#include "platform/text/text.h"

namespace td {
namespace {

template <typename ElementAt>
int Scan(int start, int& count, std::string_view text, bool anyCase, ElementAt elementAt) {
  int result = -1;
  // The bound is included: a `count` of 3 looks at four elements, and a negative one at none.
  for (int offset = 0; offset <= count; ++offset) {
    if (ContainsText(elementAt(start + offset), text, anyCase)) {
      result = offset;
      break;
    }
  }
  count = result;
  return result;
}

std::string Record(const std::vector<std::string>& table, int index, int width) {
  const std::string record = index >= 0 && index < static_cast<int>(table.size()) ? table[index] : std::string();
  return text::FixedText(record, static_cast<std::size_t>(width));
}

}  // namespace

bool ContainsText(std::string_view element, std::string_view text, bool anyCase) {
  const std::size_t n = text.size();
  const std::size_t m = element.size();
  if (n > m) return false;
  for (std::size_t s = 0; s + n <= m; ++s) {
    std::size_t i = 0;
    for (; i < n; ++i) {
      unsigned char want = text[i];
      unsigned char have = element[s + i];
      // The wildcard still needs a character to stand on: AB? is not found in AB.
      if (want == '?') continue;
      if (anyCase ? text::UpperAscii(want) != text::UpperAscii(have) : want != have) break;
    }
    if (i == n) return true;
  }
  return false;
}

int FindInStrings(const std::vector<std::string>& table, int start, int& count, const std::string& text) {
  return Scan(start, count, text, false, [&](int index) -> std::string_view {
    return index >= 0 && index < static_cast<int>(table.size()) ? std::string_view(table[index]) : std::string_view();
  });
}

int FindInRecords(const std::vector<std::string>& table, int start, int width, int& count, const std::string& text) {
  // Lives outside the lambda because the view handed to Scan points into it; each fetch overwrites
  // the one before.
  std::string record;
  return Scan(start, count, text, false, [&](int index) -> std::string_view {
    record = Record(table, index, width);
    return record;
  });
}

int FindInRecordsAnyCase(const std::vector<std::string>& table, int start, int width, int& count, std::string& text) {
  text = text::UpperCased(text);
  std::string record;
  return Scan(start, count, text, true, [&](int index) -> std::string_view {
    record = Record(table, index, width);
    return record;
  });
}

}  // namespace td
