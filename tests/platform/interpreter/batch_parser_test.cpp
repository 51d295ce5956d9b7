/*
 * Checks the text-level steps of reading a batch file, with tables of inputs and exact results:
 * cutting the text into lines, filling in parameters, taking out redirection, splitting words, and
 * telling labels, drive lines and command words apart. The functions under test take strings and
 * hand back values, so the cases share no state and can stand in any order.
 */
#include "platform/interpreter/batch_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace td::batch {
namespace {

TEST(BatchParser, SplitsLinesAtCrLfOrLfUpToCtrlZ) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // The CR goes only as part of CR LF, so the lone one in the sixth case stays in its line. A line
  // end closes a line without opening another: two lines come out with or without the last one.
  // Ctrl-Z drops what follows it but keeps the b before it.
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"a\r\nb\x1a\r\nc\r\n", {"a", "b"}},
      {"\x1a"
       "a\r\n",
       {}},
      {"a\rb\r\n", {"a\rb"}},
      {"", {}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(SplitBatchLines(test.text), test.lines) << test.text;
  }
}

TEST(BatchParser, SubstitutesParameters) {
  // Index 0 is %0, so %2 is x, and %3 to %9 lie past the end and come out empty. A % followed by
  // neither a digit nor another % stays as it is.
  const std::vector<std::string> parameters{"T.BAT", "recover", "x"};
  struct Case {
    std::string line;
    std::string result;
  };
  const Case cases[] = {
      {"if \"%1\"==\"recover\" goto end2", "if \"recover\"==\"recover\" goto end2"},
      {"echo %0 %2 [%3] [%9]", "echo T.BAT x [] []"},
      {"echo 100%% %%1", "echo 100% %1"},
      {"echo %PATH% 50% %", "echo %PATH% 50% %"},
      {"%1%2", "recoverx"},
      // Empty parameters at the end go with the blanks before them; the
      // line's own blanks, and those before a parameter given, stay.
      {"WOLF3D.EXE %1 %2 %3 %4 %5 %6 %7 %8 %9", "WOLF3D.EXE recover x"},
      {"WOLF3D.EXE %3 %4  %5", "WOLF3D.EXE"},
      {"echo [%3] %4", "echo []"},
      {"echo %3 %4 %2", "echo   x"},
      {"echo x  ", "echo x  "},
      {"echo %2  ", "echo x  "},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(SubstituteParameters(test.line, parameters), test.result) << test.line;
  }
}

TEST(BatchParser, TakesRedirectionOutOfTheLine) {
  struct Case {
    std::string line;
    std::string command;
    std::string target;
    bool append;
  };
  // The blanks around a target that is taken out stay in the command, so two redirections leave
  // echo x with two blanks behind it, and the last target, b, is the one kept.
  const Case cases[] = {
      {"pause > temp.txt", "pause ", "temp.txt", false},
      {"echo hi>>log.txt", "echo hi", "log.txt", true},
      {"echo > out.txt hello", "echo  hello", "out.txt", false},
      {"echo \"a>b\"", "echo \"a>b\"", "", false},
      {"echo x > \"my file.txt\"", "echo x ", "my file.txt", false},
      {"echo x > a > b", "echo x  ", "b", false},
      {"echo plain", "echo plain", "", false},
  };
  for (const Case& test : cases) {
    Redirection result = SplitRedirection(test.line);
    EXPECT_EQ(result.command, test.command) << test.line;
    EXPECT_EQ(result.target, test.target) << test.line;
    EXPECT_EQ(result.append, test.append) << test.line;
  }
}

TEST(BatchParser, SplitsWordsWithQuotesGrouping) {
  struct Case {
    std::string text;
    bool keepQuotes;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"  a  b\tc ", false, {"a", "b", "c"}},
      {"\"two words\" x", false, {"two words", "x"}},
      {"\"two words\" x", true, {"\"two words\"", "x"}},
      {"pre\"mid dle\"post", false, {"premid dlepost"}},
      {"\"unclosed one", false, {"unclosed one"}},
      {"\"\"", false, {""}},
      {"a;b $(x) `y` |z", false, {"a;b", "$(x)", "`y`", "|z"}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(SplitWords(test.text, test.keepQuotes), test.words) << test.text;
  }
}

TEST(BatchParser, RecognisesLabelsAndDriveLines) {
  EXPECT_EQ(LabelName(":end"), "end");
  EXPECT_EQ(LabelName(": recover"), "recover");
  EXPECT_EQ(LabelName("  :End2 trailing words"), "End2");
  EXPECT_EQ(LabelName(":"), "");
  EXPECT_EQ(LabelName("goto end"), std::nullopt);
  EXPECT_EQ(DriveLineLetter("C:"), 'C');
  EXPECT_EQ(DriveLineLetter(" d:  "), 'D');
  EXPECT_EQ(DriveLineLetter("C:\\"), 0);
  EXPECT_EQ(DriveLineLetter("1:"), 0);
  EXPECT_EQ(DriveLineLetter("CD"), 0);
}

TEST(BatchParser, CommandWordStopsWhereDosLetsArgumentsFollow) {
  struct Case {
    std::string text;
    std::size_t length;
  };
  // A dot, backslash, blank or colon ends the word, so C: gives 1; a hyphen does not, so wolf3d-x
  // gives 8.
  const Case cases[] = {
      {"cd..", 2}, {"cd\\", 2}, {"echo.", 4}, {"echo off", 4}, {"wolf3d-x a", 8}, {"C:", 1}, {"", 0},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(CommandWordLength(test.text), test.length) << test.text;
  }
}

}  // namespace
}  // namespace td::batch
