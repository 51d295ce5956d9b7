/*
 * Writes the staged play line and reads it back. Words are told apart by blanks alone, so an empty
 * ID travels as "-" and becomes empty again on reading. IsStagedPlayLine looks at the command word
 * only; ParseStagedPlayArguments expects the text after it.
 */
#include "install/staged_play_words.h"

#include <vector>

#include "platform/text/text.h"

namespace td::install {

namespace {

const std::string kNoId = "-";

// Without the "-" later words would move up a place. No graphics patch and levels C01 give
// "stageplay ecwolf WL6 WL6 - C01".
std::string IdWord(std::string_view id) {
  const std::string trimmed = text::LeftTrimmed(text::RightTrimmed(id));
  return trimmed.empty() ? kNoId : trimmed;
}

std::string IdOfWord(const std::string& word) { return word == kNoId ? "" : word; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The next blank-separated word of `text` from `at`, which moves past it.
std::string NextWord(std::string_view text, std::size_t& at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  const std::size_t start = at;
  while (at < text.size() && !IsBlank(text[at])) ++at;
  return std::string(text.substr(start, at - start));
}

}  // namespace

std::string StagedPlayLine(const StagedPlayWords& words) {
  std::string line = std::string(kStagedPlayCommand) + " " + words.engine + " " + IdWord(words.gameId) + " " +
                     IdWord(words.dataId) + " " + IdWord(words.graphicsId) + " " + IdWord(words.levelsId);
  const std::string extension = text::LeftTrimmed(text::RightTrimmed(words.extension));
  if (!extension.empty()) line += " " + extension;
  return line;
}

std::optional<StagedPlayWords> ParseStagedPlayArguments(std::string_view arguments) {
  std::size_t at = 0;
  std::vector<std::string> first;
  for (int i = 0; i < 5; ++i) {
    std::string word = NextWord(arguments, at);
    if (word.empty()) return std::nullopt;
    first.push_back(word);
  }
  StagedPlayWords words{first[0], IdOfWord(first[1]), IdOfWord(first[2]), IdOfWord(first[3]), IdOfWord(first[4]), ""};
  // `at` stands just behind the fifth word. The rest is trimmed at its ends only, so blanks inside
  // the extension survive.
  words.extension = text::LeftTrimmed(text::RightTrimmed(arguments.substr(std::min(at, arguments.size()))));
  // A "-" is good for the two patch IDs, but not for the game or its data.
  if (words.gameId.empty() || words.dataId.empty()) return std::nullopt;
  return words;
}

bool IsStagedPlayLine(std::string_view line) {
  std::size_t at = 0;
  return text::EqualIgnoringCase(NextWord(line, at), kStagedPlayCommand);
}

}  // namespace td::install
