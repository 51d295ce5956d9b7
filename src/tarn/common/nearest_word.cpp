/*
 * Finds the candidate that a mistyped word most likely meant, or "" when none is near enough.
 * NearestWord measures each candidate with EditDistance and keeps the closest.
 */
#include "tarn/common/nearest_word.h"

#include <algorithm>

namespace td {
namespace {

constexpr std::size_t kNearEnough = 2;

}  // namespace

// The optimal string alignment distance: Levenshtein's with a swap of two
// neighbours as one edit, the commonest slip of a typing hand.
std::size_t EditDistance(const std::string& from, const std::string& to) {
  const std::size_t rows = from.size() + 1, columns = to.size() + 1;
  std::vector<std::size_t> d(rows * columns);
  const auto at = [columns](std::size_t i, std::size_t j) { return i * columns + j; };
  // The borders are the distances to an empty word: i letters dropped, or j added.
  for (std::size_t i = 0; i < rows; ++i) d[at(i, 0)] = i;
  for (std::size_t j = 0; j < columns; ++j) d[at(0, j)] = j;
  for (std::size_t i = 1; i < rows; ++i)
    for (std::size_t j = 1; j < columns; ++j) {
      const std::size_t changed = from[i - 1] == to[j - 1] ? 0 : 1;
      // These are a letter dropped, added, or kept or changed. For "chekc" and "check" they alone
      // would give 2; the swap below makes it 1.
      std::size_t best = std::min({d[at(i - 1, j)] + 1, d[at(i, j - 1)] + 1, d[at(i - 1, j - 1)] + changed});
      if (i > 1 && j > 1 && from[i - 1] == to[j - 2] && from[i - 2] == to[j - 1])
        best = std::min(best, d[at(i - 2, j - 2)] + 1);
      d[at(i, j)] = best;
    }
  return d[at(rows - 1, columns - 1)];
}

std::string NearestWord(const std::string& word, const std::vector<std::string>& candidates) {
  std::string nearest;
  std::size_t nearestDistance = kNearEnough + 1;
  for (const std::string& candidate : candidates) {
    const std::size_t distance = EditDistance(word, candidate);
    // On a tie the earlier candidate stays. The distance must be below both lengths, so "ab" is
    // not answered with "cd", which is 2 edits away.
    if (distance < nearestDistance && distance < candidate.size() && distance < word.size()) {
      nearest = candidate;
      nearestDistance = distance;
    }
  }
  return nearest;
}

}  // namespace td
