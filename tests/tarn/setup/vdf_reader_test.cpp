// Steam's key and value files read: the shapes the stores write (nested
// blocks, escapes, bare words, comments, conditions), and broken or
// hostile texts refused with the line of the fault, never a crash.
#include "tarn/setup/vdf_reader.h"

#include <gtest/gtest.h>

namespace td::setup {
namespace {

// The pairs of a text as "a/b/key=value" lines, blocks by their keys.
void Flatten(const std::vector<VdfNode>& nodes, const std::string& above, std::string& out) {
  // Walks depth first and carries the keys of the open blocks in above, for example
  // "libraryfolders/0/apps/". A block adds no line of its own, so an empty one vanishes from the
  // result.
  for (const VdfNode& node : nodes) {
    if (node.block)
      Flatten(node.children, above + node.key + "/", out);
    else
      out += above + node.key + "=" + node.value + "\n";
  }
}

// An error takes the place of the whole result; nodes read before the fault are not shown.
std::string Flat(std::string_view text) {
  const VdfText read = ReadVdf(text);
  if (!read.error.empty()) return "error " + read.error;
  std::string out;
  Flatten(read.nodes, "", out);
  return out;
}

TEST(VdfReader, TextsAndWhatTheyHold) {
  const std::pair<std::string, std::string> cases[] = {
      {"\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/u/.local/share/Steam\"\n"
       "\t\t\"apps\"\n\t\t{\n\t\t\t\"2270\"\t\t\"123\"\n\t\t}\n\t}\n}\n",
       "libraryfolders/0/path=/home/u/.local/share/Steam\nlibraryfolders/0/apps/2270=123\n"},
      {"\"a\" \"say \\\"hi\\\"\\\\ \\n\\t\\q\"", "a=say \"hi\"\\ \n\tq\n"},
      {"bare value\nother{inner \"x y\"}", "bare=value\nother/inner=x y\n"},
      {"// a comment\n\"k\" \"v\" // after\n\"b\" { } [$LINUX]\n\"c\" \"d\" [$WIN32]", "k=v\nc=d\n"},
      {"\"k\" \"a // not a comment\"", "k=a // not a comment\n"},
      {"\"empty\" \"\"", "empty=\n"},
      {"", ""},
      {"\"k\" \"v\"\n\"open\" \"never closed", "error line 2: a quote is not closed"},
      {"\"b\" {\n\"k\" \"v\"\n", "error line 3: a block is not closed"},
      {"\"k\" \"v\"\n}", "error line 2: a } closes no block"},
      {"\"k\"", "error line 1: a value is missing"},
      {"\"k\" }", "error line 1: a value is missing"},
      {"\"k\" \"v\" [$X", "error line 1: a [ is not closed"},
  };
  for (const auto& [text, flat] : cases) EXPECT_EQ(Flat(text), flat) << text;
}

TEST(VdfReader, NestingAndLengthAreBounded) {
  std::string deep;
  // Builds exactly as many nested blocks as are allowed, with a pair in the innermost; this must
  // still read. The same text wrapped in one more block must not.
  for (int level = 0; level < kMostVdfDepth; ++level) deep += "\"b\" { ";
  deep += "\"k\" \"v\"";
  for (int level = 0; level < kMostVdfDepth; ++level) deep += " }";
  EXPECT_EQ(ReadVdf(deep).error, "");
  EXPECT_EQ(ReadVdf("\"b\" { " + deep + " }").error, "line 1: blocks nest too deep");
  // Far deeper than the stack would take if the reader recursed freely.
  std::string hostile;
  // Opens 200000 blocks and closes none. The expected error is the depth and not the missing ends,
  // so the reader has to give up on the way down.
  for (int level = 0; level < 200000; ++level) hostile += "a{";
  EXPECT_EQ(ReadVdf(hostile).error, "line 1: blocks nest too deep");
  // Blanks hold no keys, so length alone decides: one byte over the limit is refused and the limit
  // itself is accepted.
  EXPECT_EQ(ReadVdf(std::string(kMostVdfBytes + 1, ' ')).error, "longer than 4 MB");
  EXPECT_EQ(ReadVdf(std::string(kMostVdfBytes, ' ')).error, "");
}

TEST(VdfReader, PairsNamedAtAnyDepthInAnyCase) {
  const VdfText read = ReadVdf(
      "\"InstallConfigStore\" { \"Software\" { \"valve\" { \"Steam\" {\n"
      "\"BaseInstallFolder_1\" \"/mnt/one\" \"baseinstallfolder_2\" \"/mnt/two\" \"BaseInstallFolder\" { }\n"
      "\"Path\" \"/p\" } } } }");
  ASSERT_EQ(read.error, "");
  std::vector<std::string> values;
  // With true the name is only the start of a key, and case is ignored, so both numbered folders
  // match in the order of the text. The block BaseInstallFolder lacks the underscore and stays
  // out.
  for (const VdfNode* pair : PairsNamed(read.nodes, "BaseInstallFolder_", true)) values.push_back(pair->value);
  EXPECT_EQ(values, (std::vector<std::string>{"/mnt/one", "/mnt/two"}));
  ASSERT_EQ(PairsNamed(read.nodes, "path").size(), 1u);
  EXPECT_EQ(PairsNamed(read.nodes, "path")[0]->value, "/p");
  // Without the flag the whole key has to match, so "pat" does not find "Path".
  EXPECT_TRUE(PairsNamed(read.nodes, "pat").empty());
}

}  // namespace
}  // namespace td::setup
