// The nearest word to a slip: an edit is a letter added, taken away or
// changed, or two neighbours swapped; only a word within two edits counts.
#include "tarn/common/nearest_word.h"

#include <gtest/gtest.h>

namespace td {
namespace {

TEST(NearestWordTest, EditsCountEachSlipOnce) {
  const struct {
    std::string from, to;
    std::size_t edits;
  } cases[] = {
      {"check", "check", 0},  {"chek", "check", 1},
      {"chekc", "check", 1},  {"ckeck", "check", 1},
      {"cehck", "check", 1},  {"chec", "check", 1},
      {"cheeck", "check", 1}, {"sacn", "scan", 1},
      {"scna", "scan", 1},    {"", "scan", 4},
      {"scan", "", 4},        {"play", "desktop", 7},
      {"ca", "abc", 3},       {"add-gmae", "add-game", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EditDistance(c.from, c.to), c.edits) << c.from << " -> " << c.to;
    EXPECT_EQ(EditDistance(c.to, c.from), c.edits) << c.to << " -> " << c.from;
  }
}

TEST(NearestWordTest, TheFirstNearestWithinTwoEditsIsNamed) {
  const std::vector<std::string> commands = {"check",  "init",   "add-game", "scan",
                                             "import", "remove", "play",     "desktop"};
  const struct {
    std::string word;
    std::string nearest;
  } cases[] = {
      {"chek", "check"},
      {"imprt", "import"},
      {"improt", "import"},
      {"remvoe", "remove"},
      {"paly", "play"},
      {"scan", "scan"},
      {"deskotp", "desktop"},
      {"inti", "init"},
      {"addgame", "add-game"},
      {"checkout", ""},
      {"xyz", ""},
      {"ls", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NearestWord(c.word, commands), c.nearest) << c.word;
  // Of two as near, the first of the list.
  EXPECT_EQ(NearestWord("sca", {"scan", "sea"}), "scan");
}

}  // namespace
}  // namespace td
