// The reader of Steam's key and value files over any text: it ends with the
// entries or an error naming a line of the text, never nests deeper than
// its bound, and a text it read whole reads the same when written back.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "tarn/setup/vdf_reader.h"

namespace td::fuzz {
namespace {

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
  return quoted + "\"";
}

// The entries written back as the reader reads them, every text quoted.
std::string Written(const std::vector<setup::VdfNode>& nodes, int depth, int& deepest) {
  deepest = std::max(deepest, depth);
  std::string text;
  for (const setup::VdfNode& node : nodes) {
    text += Quoted(node.key);
    text += node.block ? " {\n" + Written(node.children, depth + 1, deepest) + "}\n" : " " + Quoted(node.value) + "\n";
  }
  return text;
}

}  // namespace
}  // namespace td::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace td;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const setup::VdfText read = setup::ReadVdf(text);
  if (!read.error.empty()) {
    fuzz::Require(read.error.rfind("line ", 0) == 0, "an error names its line");
    return 0;
  }
  int deepest = 0;
  const std::string written = fuzz::Written(read.nodes, 0, deepest);
  fuzz::Require(deepest <= setup::kMostVdfDepth, "blocks nest no deeper than the bound");
  const setup::VdfText again = setup::ReadVdf(written);
  fuzz::Require(again.error.empty(), "a text written back is read");
  int deepestAgain = 0;
  fuzz::Require(fuzz::Written(again.nodes, 0, deepestAgain) == written, "a text written back reads the same");
  return 0;
}
