/*
 * Builds new strings from views and leaves the input as it was. Case rules go byte by byte through
 * the ASCII helpers, trimming and fitting deal in ' ' alone, and word splitting is left to a
 * string stream.
 */
#include "platform/text/text.h"

#include <sstream>

namespace td::text {

std::string UpperCased(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperAscii(c);
  return upper;
}

std::string LowerCased(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

std::string RightTrimmed(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  // `end` is an index, so the length is one more: "ab  " gives 1 and keeps two characters. An
  // empty or all-blank text finds nothing and comes out empty.
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string LeftTrimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

std::string FixedText(std::string_view text, std::size_t width) {
  std::string result(text.substr(0, width));
  result.resize(width, ' ');
  return result;
}

std::vector<std::string> WhitespaceWords(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace td::text
