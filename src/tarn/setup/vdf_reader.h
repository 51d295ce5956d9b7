#pragma once
// A reader of the key and value text files Steam keeps its settings in
// (libraryfolders.vdf, config.vdf): "key" "value" pairs and "key" { ... }
// blocks, nested, keys and values quoted (with \\ \" \n \t escapes) or
// bare, // comments and [$OS] conditions after an entry. Input from
// outside, so it is bounded: too long a text or too deep a nesting is an
// error, never a crash.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace td::setup {

inline constexpr std::size_t kMostVdfBytes = 4 * 1024 * 1024;
inline constexpr int kMostVdfDepth = 32;

struct VdfNode {
  std::string key;
  std::string value;              // for a pair
  std::vector<VdfNode> children;  // for a block
  bool block = false;
};

struct VdfText {
  std::vector<VdfNode> nodes;
  std::string error;  // "" when the whole text was read: "line 3: a quote is not closed"
};

VdfText ReadVdf(std::string_view text);

// Every pair below `nodes`, at any depth, whose key is `wanted` ignoring
// case, or, with `prefix`, starts with it; in the order of the text.
std::vector<const VdfNode*> PairsNamed(const std::vector<VdfNode>& nodes, std::string_view wanted, bool prefix = false);

}  // namespace td::setup
