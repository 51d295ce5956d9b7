// The text-record reader over one file read to its end, as the program reads
// its files: by line input, or by field input of a row of up to four
// targets (numbers, texts of any length, texts of 3 or 74 characters). The
// first byte picks the reader and the row's length, the second the kinds of
// its targets; the rest is the file.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "headless_fixture.h"
#include "program/text_records.h"

namespace td::fuzz {
namespace {

constexpr std::size_t kWidths[] = {0, 3, 74};

// Line input until the end of the file: no error, and no line holds a CR.
void ReadLines(ReportingFile& file, std::size_t bytes, const std::vector<int>& errors) {
  std::size_t lines = 0;
  while (!file.atEnd()) {
    std::string line = "old";
    LineInput(file, line);
    Require(line.find('\r') == std::string::npos, "a line holds no CR");
    Require(++lines <= bytes, "every line input takes at least one byte");
  }
  Require(errors.empty(), "reading lines up to the end raises nothing");
}

// Field input of one row again and again until the end of the file.
void ReadFields(ReportingFile& file, std::size_t bytes, int count, unsigned kinds, const std::vector<int>& errors) {
  std::array<std::int16_t, 4> numbers{};
  std::array<std::string, 4> texts;
  std::array<std::size_t, 4> widths{};
  std::vector<FieldTarget> row;
  for (int i = 0; i < count; ++i, kinds >>= 2) {
    if ((kinds & 3) == 3) {
      row.emplace_back(numbers[i]);
      continue;
    }
    widths[i] = kWidths[kinds & 3];
    texts[i] = std::string(widths[i], ' ');
    row.emplace_back(texts[i], widths[i]);
  }
  std::size_t statements = 0;
  while (!file.atEnd()) {
    InputFields(file, row);
    Require(++statements <= bytes, "every field input takes at least one byte");
    for (int i = 0; i < count; ++i)
      Require(widths[i] == 0 || texts[i].size() == widths[i], "a fixed-width text keeps its width");
  }
  for (int error : errors) Require(error == 62 || error == 6, "field input fails only past the end or on overflow");
}

}  // namespace
}  // namespace td::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace td::fuzz;
  if (size < 2) return 0;
  td::test::HeadlessProgram& program = Headless();
  // A new file each time: emptying one in place makes some file systems
  // flush it to disk at its close, which cost most of an input's time.
  unlink(program.folder.at("TD/IN.TXT").c_str());
  program.writeProgramBytes("IN.TXT", std::string(reinterpret_cast<const char*>(data) + 2, size - 2));

  td::Toolkit toolkit(program.machine);
  std::vector<int> errors;
  toolkit.installErrorHandler([&errors](int number) { errors.push_back(number); });
  td::ReportingFile file(toolkit);
  file.openForInput("IN.TXT");
  Require(errors.empty(), "the file opens");

  if (data[0] & 1)
    ReadLines(file, size - 2, errors);
  else
    ReadFields(file, size - 2, 1 + (data[0] >> 1) % 4, data[1], errors);
  return 0;
}
