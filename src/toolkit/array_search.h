#pragma once
// Search over consecutive table elements for the first one that contains a
// text, "?" in the text standing for any one character. Each routine looks at
// the start element and the `count` elements after it and answers the offset
// of the first that contains the text, or -1; the answer also replaces
// `count`, as callers expect of the in-out count.
#include <string>
#include <string_view>
#include <vector>

namespace td {

// Whether `element` contains `text` ("?" matches any character); with
// `anyCase`, letters a-z compare as A-Z.
bool ContainsText(std::string_view element, std::string_view text, bool anyCase);

// Exact comparison over a table of texts; `start` is a 0-based index.
int FindInStrings(const std::vector<std::string>& table, int start, int& count, const std::string& text);

// Exact comparison over records of `width` characters (each record is cut or
// blank-padded to that width before the comparison).
int FindInRecords(const std::vector<std::string>& table, int start, int width, int& count, const std::string& text);

// Letters compared ignoring case; turns the caller's text to upper case first.
int FindInRecordsAnyCase(const std::vector<std::string>& table, int start, int width, int& count, std::string& text);

}  // namespace td
