/*
 * Checks how records of integers and texts are written to and read from text files, down to exact
 * bytes, final variable values and reported error numbers. The fixture runs a headless program
 * whose toolkit hands each reported error to a handler, which appends it to a shared list. Output
 * tests write through a fresh file object, close it and compare the bytes left in the program
 * folder. Input tests place raw bytes there first, open the file and read into variables holding
 * known old values, so an untouched variable shows.
 */
#include "program/text_records.h"

#include <gtest/gtest.h>

#include "support/headless_program.h"

namespace td::test {
namespace {

class TextRecordsTest : public ::testing::Test {
 protected:
  TextRecordsTest() {
    program.toolkit().installErrorHandler([this](int n) { errors.push_back(n); });
  }
  // The toolkit is built on the inherited machine, which exists by then because bases are
  // constructed before members.
  struct Program : HeadlessProgram {
    Toolkit tk{machine};
    Toolkit& toolkit() { return tk; }
  } program;
  std::vector<int> errors;

  std::string written(const std::function<void(ReportingFile&)>& writeIt) {
    ReportingFile file(program.toolkit());
    file.openForOutput("OUT.TXT");
    writeIt(file);
    // Closed before the bytes are fetched, so the comparison sees the finished file.
    file.close();
    return program.programFile("OUT.TXT");
  }
};

TEST_F(TextRecordsTest, PrintLineAndWriteRecordFormIntegersAndTexts) {
  // A non-negative number prints with a blank before and after it, so 0 and 3 give two blanks
  // between them; a minus sign takes the leading blank's place.
  EXPECT_EQ(written([](ReportingFile& f) { PrintLine(f, {0L, 3L}); }), " 0  3 \r\n");
  EXPECT_EQ(written([](ReportingFile& f) { WriteRecord(f, {0L, 3L}); }), "0,3\r\n");
  EXPECT_EQ(written([](ReportingFile& f) { WriteRecord(f, {7L, 15L, 1L}); }), "7,15,1\r\n");
  EXPECT_EQ(written([](ReportingFile& f) { PrintLine(f, {-12L, std::string("ab ")}); }), "-12 ab \r\n");
  EXPECT_EQ(written([](ReportingFile& f) {
              WriteRecord(f, {std::string("SOD"), std::string("   ")});
            }),
            "\"SOD\",\"   \"\r\n");
  EXPECT_TRUE(errors.empty());
}

struct FieldCase {
  const char* bytes;
  std::int16_t first, second;  // expected after reading two integers (old values 100, 200)
  std::vector<int> errors;
};

TEST_F(TextRecordsTest, FieldInputOfIntegers) {
  // The last input is split into two literals because a hex escape takes in all hex digits that
  // follow, so \x1a1 would be read as one escape.
  const FieldCase cases[] = {
      {"  12,  7\r\n", 12, 7, {}},
      {"1,4\r\n", 1, 4, {}},
      {"5\r\n", 5, 200, {62}},  // one value: the second read is past the end
      {"", 100, 200, {62}},
      {"70000,3\r\n", 100, 200, {6}},  // overflow stops the statement
      {"-32768,32767", -32768, 32767, {}},
      {"1\r\n\r\n2\r\n", 1, 2, {}},  // numbers may stand on later lines
      {"3 4", 3, 4, {}},
      // Only the digits right after an optional sign count; the rest of the
      // field is passed over.
      {"12abc,3", 12, 3, {}},
      {"+5,-0", 5, 0, {}},
      {"--5,7x8", 0, 7, {}},
      {"000000000000000000007,1", 7, 1, {}},
      {"32768,1", 100, 200, {6}},
      {"-32769,1", 100, 200, {6}},
      {"99999999999999999999,1", 100, 200, {6}},
      {"9,8\x1a"
       "1,1",
       9,
       8,
       {}},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    // The list outlives each case, so earlier errors would otherwise count against the next one.
    errors.clear();
    program.writeProgramBytes("IN.TXT", c.bytes);
    ReportingFile file(program.toolkit());
    file.openForInput("IN.TXT");
    std::int16_t a = 100, b = 200;
    InputFields(file, {a, b});
    EXPECT_EQ(a, c.first);
    EXPECT_EQ(b, c.second);
    EXPECT_EQ(errors, c.errors);
  }
}

TEST_F(TextRecordsTest, TextFieldsRoundTripAtFixedWidth) {
  program.writeProgramBytes("IN.TXT", "\"AB \",\"XYZ\"\r\n");
  ReportingFile file(program.toolkit());
  file.openForInput("IN.TXT");
  std::string g = "old", l = "old";
  InputFields(file, {{g, 3}, {l, 3}});
  EXPECT_EQ(g, "AB ");
  EXPECT_EQ(l, "XYZ");

  program.writeProgramBytes("IN.TXT", "  plain text , next\r\n");
  file.openForInput("IN.TXT");
  std::string first, second;
  InputFields(file, {first, second});
  EXPECT_EQ(first, "plain text ");  // leading blanks skipped, inner and trailing kept
  EXPECT_EQ(second, "next");
  EXPECT_TRUE(errors.empty());
}

TEST_F(TextRecordsTest, LineInputKeepsLongLinesEndsAtALoneLfAndTakesLastLineWithoutCrLf) {
  const std::string longLine(300, 'x');
  // CR LF, a lone LF and a lone CR each end a line; the LF straight after "c" and its CR LF gives
  // the empty entry.
  program.writeProgramBytes("IN.TXT", longLine + "\r\na,b\nc\r\n\nd\rlast");
  ReportingFile file(program.toolkit());
  file.openForInput("IN.TXT");
  std::vector<std::string> lines;
  while (!file.atEnd()) {
    std::string line;
    LineInput(file, line);
    lines.push_back(line);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{longLine, "a,b", "c", "", "d", "last"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(TextRecordsTest, EmptyFileIsAtEndAndMissingFileReportsOnce) {
  program.writeProgramBytes("EMPTY.TXT", "");
  ReportingFile file(program.toolkit());
  file.openForInput("EMPTY.TXT");
  EXPECT_TRUE(file.atEnd());
  EXPECT_TRUE(errors.empty());

  file.openForInput("MISSING.TXT");
  EXPECT_TRUE(file.atEnd());  // the loop over a file that failed to open ends at once
  std::int16_t a = 4;
  InputFields(file, {a});
  EXPECT_EQ(a, 4);
  // The failed open gives 53; atEnd and InputFields on the unopened file give 52 each.
  EXPECT_EQ(errors, (std::vector<int>{53, 52, 52}));
}

}  // namespace
}  // namespace td::test
