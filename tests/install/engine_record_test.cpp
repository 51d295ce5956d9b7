// ENGINES.<id>: the engines of a game, read back as written, and the lines
// a reader cannot take reported by number.
#include "install/engine_record.h"

#include <gtest/gtest.h>

namespace td::install {
namespace {

// Checks the engine list of a game in both directions: choices become tab-separated lines and come
// back equal, and a line that cannot be read is left out of the list while its number is reported.
// EngineChoiceProblem is the check on the writing side, naming what a line could not carry, such
// as a tab, a line break or a text over the length limit.
TEST(EngineRecord, NamesTheFileByTheGameId) {
  EXPECT_EQ(EnginesFileName("WL6"), "ENGINES.WL6");
  EXPECT_EQ(EnginesFileName("sod"), "ENGINES.SOD");
  EXPECT_EQ(BoundOfFile("engines.wl6").longestLine, kEngineLineMost);
}

TEST(EngineRecord, WritesALineEachThatReadsBack) {
  // The fields are the kind, the command, the configuration and DOSBox's own path; a choice that
  // leaves out the last has it empty.
  const std::vector<EngineChoice> engines = {
      {EngineKind::kEcWolf, "/usr/games/ecwolf", ""},
      {EngineKind::kDosBox, "WOLF3D.EXE /nowait", "/home/ann/games/wolf 3d/GAME.conf"},
      {EngineKind::kCommand, "sh -c 'echo \"quoted\"'", ""},
      {EngineKind::kDosBoxStaging, "WOLF3D.EXE", "", "/usr/local/bin/dosbox-staging"},
      {EngineKind::kDosBoxX, "WOLF3D.EXE -x", "/g/GAME.conf", "/opt/x/dosbox-x"},
  };
  const std::string text = EnginesText(engines);
  // Empty fields at the end of a line are dropped, but an empty configuration before a path keeps
  // its tab, hence the two tabs in the dosbox-staging line. Quotes are written as they are.
  EXPECT_EQ(text,
            "ecwolf\t/usr/games/ecwolf\r\n"
            "dosbox\tWOLF3D.EXE /nowait\t/home/ann/games/wolf 3d/GAME.conf\r\n"
            "command\tsh -c 'echo \"quoted\"'\r\n"
            "dosbox-staging\tWOLF3D.EXE\t\t/usr/local/bin/dosbox-staging\r\n"
            "dosbox-x\tWOLF3D.EXE -x\t/g/GAME.conf\t/opt/x/dosbox-x\r\n");
  const EnginesReading back = ReadEngines(text);
  EXPECT_EQ(back.engines, engines);
  EXPECT_TRUE(back.unreadLines.empty());
  EXPECT_EQ(EnginesText({}), "");
}

TEST(EngineRecord, SkipsTheLinesItCannotReadAndSaysWhich) {
  // Line numbers count from 1, and a bad line does not stop the reading of those after it. How
  // many fields are allowed depends on the kind: four are too many for lzwolf but fine for
  // dosbox-staging, and five are too many for dosbox-x.
  const struct {
    std::string text;
    std::vector<EngineKind> kinds;
    std::vector<std::size_t> unread;
  } cases[] = {
      {"ECWOLF\t/a\n", {EngineKind::kEcWolf}, {}},  // any case, an LF alone ends a line
      {"noengine\t/a\r\nbstone\t/b\r\n", {EngineKind::kBStone}, {1}},
      {"lzwolf\r\n", {}, {1}},              // no command
      {"lzwolf\t\r\n", {}, {1}},            // an empty one
      {"lzwolf\t/a\t/c\t/d\r\n", {}, {1}},  // a field too many
      {"dosbox-x\tA.EXE\t\t/x\t/y\r\ndosbox-staging\tA.EXE\t\t/s\r\n", {EngineKind::kDosBoxStaging}, {1}},
      {"\r\n   \r\nwolf4sdl\t/w\r\n", {EngineKind::kWolf4Sdl}, {}},  // blank lines are neither
      {"dosbox\tA.EXE\r\n\x1a"
       "ecwolf\t/a\r\n",
       {EngineKind::kDosBox},
       {}},  // a Ctrl-Z ends the text
      {"command\t" + std::string(kEngineCommandMost + 1, 'x') + "\r\necwolf\t/e", {EngineKind::kEcWolf}, {1}},
  };
  for (const auto& c : cases) {
    // Cut to 40 characters so that the case with the overlong command does not flood a failure
    // message.
    SCOPED_TRACE(c.text.substr(0, 40));
    const EnginesReading reading = ReadEngines(c.text);
    std::vector<EngineKind> kinds;
    for (const EngineChoice& choice : reading.engines) kinds.push_back(choice.kind);
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(reading.unreadLines, c.unread);
    // ParseEngines has to give the same list, only without the line numbers.
    EXPECT_EQ(ParseEngines(c.text), reading.engines);
  }
}

TEST(EngineRecord, NamesWhatKeepsAChoiceOutOfTheFile) {
  const struct {
    EngineChoice choice;
    std::string problem;  // a word of it; empty: none
  } cases[] = {
      {{EngineKind::kEcWolf, "/usr/games/ecwolf", ""}, ""},
      {{EngineKind::kCommand, "", ""}, "no command"},
      {{EngineKind::kCommand, "a\tb", ""}, "tab"},
      {{EngineKind::kCommand, "a\r\nb", ""}, "line break"},
      {{EngineKind::kDosBox, "A.EXE", "x\ny"}, "configuration"},
      {{EngineKind::kCommand, std::string(kEngineCommandMost + 1, 'x'), ""}, "longer"},
      {{EngineKind::kDosBox, "A.EXE", std::string(kHostPathMost + 1, 'c')}, "longer"},
      {{EngineKind::kDosBoxX, "A.EXE", "", "/x\tdosbox-x"}, "DOSBox's path"},
      {{EngineKind::kDosBoxX, "A.EXE", "", std::string(kHostPathMost + 1, 'x')}, "DOSBox's path"},
  };
  for (const auto& c : cases) {
    const std::string problem = EngineChoiceProblem(c.choice);
    SCOPED_TRACE(problem);
    // The empty case needs its own branch: find of an empty string succeeds at position 0 in any
    // text, so the search below would pass even if a good choice were refused.
    if (c.problem.empty())
      EXPECT_TRUE(problem.empty());
    else
      EXPECT_NE(problem.find(c.problem), std::string::npos);
  }
}

}  // namespace
}  // namespace td::install
