// The batch language's text handling over a whole batch file: its lines,
// with the words of its first line as the parameters %0-%9, through
// substitution, redirection, words, labels and drive lines, as the
// interpreter takes each line apart.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/interpreter/batch_parser.h"
#include "platform/text/text.h"

namespace td::fuzz {
namespace {

using namespace td::batch;

// Counts characters only, so the sum can be held against the length of the text the pieces came
// from; an empty list gives 0.
std::size_t TotalSize(const std::vector<std::string>& texts) {
  std::size_t total = 0;
  for (const std::string& text : texts) total += text.size();
  return total;
}

// Substitution comes first because the later steps read its result: words come from the command
// part alone, while label, drive and trimming see the whole substituted line.
void TakeApart(const std::string& line, const std::vector<std::string>& parameters) {
  Require(SubstituteParameters(line, {}).size() <= line.size(), "substitution without parameters only shrinks");
  // No size bound here, since a parameter may be longer than its two-character mark: a ten-letter
  // %0 can turn "%0%0" from 4 characters into 20.
  const std::string substituted = SubstituteParameters(line, parameters);

  const Redirection redirection = SplitRedirection(substituted);
  Require(redirection.command.size() + redirection.target.size() <= substituted.size(),
          "redirection only takes characters apart");
  for (bool keepQuotes : {false, true})
    Require(TotalSize(SplitWords(redirection.command, keepQuotes)) <= redirection.command.size(),
            "words are taken from the text");

  if (std::optional<std::string> label = LabelName(substituted)) {
    // Strictly shorter, as the colon is not part of the name: ":end" gives 3 against 4. An empty
    // line can therefore yield no label.
    Require(label->size() < substituted.size(), "a label name is shorter than its line");
    Require(label->find_first_of(" \t") == std::string::npos, "a label name holds no blank");
  }
  // 0 stands for a line that names no drive.
  const char drive = DriveLineLetter(substituted);
  Require(drive == 0 || (drive >= 'A' && drive <= 'Z'), "a drive line names an upper-case letter");

  const std::string trimmed = Trim(substituted);
  Require(Trim(trimmed) == trimmed, "trimming twice changes nothing");
  Require(text::EqualIgnoringCase(trimmed, text::UpperCased(trimmed)), "upper case equals ignoring case");
  Require(CommandWordLength(trimmed) <= trimmed.size(), "a command word lies within its text");
  Require(StripQuotes(trimmed).size() <= trimmed.size(), "stripping quotes only shrinks");
}

}  // namespace
}  // namespace td::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace td::fuzz;
  // The explicit size keeps zero bytes, which would otherwise end the text early.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = SplitBatchLines(text);
  Require(TotalSize(lines) <= text.size(), "lines are taken from the text");
  for (const std::string& line : lines)
    Require(line.find_first_of("\n\x1a") == std::string::npos, "a line holds no LF and no Ctrl-Z");

  // Split once from the unsubstituted first line; the guard is needed because front() on an empty
  // vector is undefined.
  const std::vector<std::string> parameters =
      lines.empty() ? std::vector<std::string>{} : SplitWords(lines.front(), false);
  for (const std::string& line : lines) TakeApart(line, parameters);
  return 0;
}
