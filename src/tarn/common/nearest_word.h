#pragma once
// The word a mistyped one most likely meant: `tarn chek` is a usage error
// that names check, `tarn scan --ad` one that names --add.
#include <string>
#include <vector>

namespace td {

// Edits (a letter added, taken away, changed, or two neighbours swapped)
// that turn `from` into `to`.
std::size_t EditDistance(const std::string& from, const std::string& to);

// Of `candidates`, the first nearest to `word` within two edits; "" when
// none is as near (a word of two letters or fewer is near everything, so
// only a candidate longer than its distance counts).
std::string NearestWord(const std::string& word, const std::vector<std::string>& candidates);

}  // namespace td
