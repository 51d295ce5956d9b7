#pragma once
// The few text rules every layer shares: blanks trimmed off either end, a
// text fitted to a fixed width, and ASCII case. Case folding touches only
// the letters A-Z and a-z: bytes above 127 are code page 437 characters,
// whose case DOS leaves to its country tables, so they stay as they are.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace td::text {

constexpr char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
std::string UpperCased(std::string_view text);
std::string LowerCased(std::string_view text);
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// The text without its trailing blanks (only ' ': a tab or a CR is text).
std::string RightTrimmed(std::string_view text);
// The text without its leading blanks (only ' ', as for RightTrimmed).
std::string LeftTrimmed(std::string_view text);
// The first `width` characters of the text, padded with blanks to `width`.
std::string FixedText(std::string_view text, std::size_t width);
// The words of a line as a batch line's are read: runs of characters
// between blanks, tabs and other white space.
std::vector<std::string> WhitespaceWords(std::string_view line);

}  // namespace td::text
