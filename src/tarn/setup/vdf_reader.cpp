/*
 * Parses nested key and value text by recursive descent: a run of entries is read one by one, and
 * a block reads its own run one level deeper. The methods share one position and one line count
 * that only move forward through the text, so each must leave the position just past what it took.
 * A failure passes up through the callers and ends the reading, and its message goes into the
 * result. The search for pairs then walks the finished tree.
 */
#include "tarn/setup/vdf_reader.h"

#include <optional>

#include "platform/text/text.h"

namespace td::setup {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // The entries up to the end of the text (depth 0) or of the block.
  bool entries(std::vector<VdfNode>& nodes, int depth) {
    for (;;) {
      skipBlanks();
      if (at_ >= text_.size()) return depth == 0 || fail("a block is not closed");
      if (text_[at_] == '}') {
        ++at_;
        return depth > 0 || fail("a } closes no block");
      }
      VdfNode node;
      if (!entry(node, depth)) return false;
      nodes.push_back(std::move(node));
    }
  }

  const std::string& error() const { return error_; }

 private:
  bool entry(VdfNode& node, int depth) {
    std::optional<std::string> key = token();
    if (!key) return false;
    node.key = std::move(*key);
    skipBlanks();
    if (at_ < text_.size() && text_[at_] == '{') {
      // The top level is depth 0, so 32 blocks may stand inside one another and the 33rd is
      // refused; this bounds the recursion and the stack it uses.
      if (depth + 1 > kMostVdfDepth) return fail("blocks nest too deep");
      ++at_;
      node.block = true;
      return entries(node.children, depth + 1) && condition();
    }
    std::optional<std::string> value = token();
    if (!value) return false;
    node.value = std::move(*value);
    return condition();
  }

  // A key or a value: quoted, or bare up to a blank, a brace or a quote.
  std::optional<std::string> token() {
    skipBlanks();
    if (at_ >= text_.size() || text_[at_] == '{' || text_[at_] == '}') {
      fail("a value is missing");
      return std::nullopt;
    }
    if (text_[at_] == '"') return quoted();
    std::string bare;
    // The first character here is no blank, brace or quote, so a bare text is never empty and the
    // loop in entries moves on.
    while (at_ < text_.size() && !IsBlank(text_[at_]) && text_[at_] != '{' && text_[at_] != '}' && text_[at_] != '"')
      bare += text_[at_++];
    return bare;
  }

  std::optional<std::string> quoted() {
    const int opened = line_;
    std::string text;
    for (++at_; at_ < text_.size() && text_[at_] != '"'; ++at_) {
      char c = text_[at_];
      if (c == '\n') ++line_;
      if (c == '\\' && at_ + 1 < text_.size()) c = Escaped(text_[++at_]);
      text += c;
    }
    if (at_ >= text_.size()) {
      line_ = opened;
      fail("a quote is not closed");
      return std::nullopt;
    }
    ++at_;
    return text;
  }

  // An entry may be followed by a condition such as [$WIN32]; it is read
  // over, the entry kept.
  bool condition() {
    skipBlanks();
    if (at_ >= text_.size() || text_[at_] != '[') return true;
    const std::size_t end = text_.find(']', at_);
    if (end == std::string_view::npos) return fail("a [ is not closed");
    at_ = end + 1;
    return true;
  }

  void skipBlanks() {
    while (at_ < text_.size()) {
      if (text_[at_] == '\n') ++line_;
      if (IsBlank(text_[at_])) {
        ++at_;
      } else if (text_.substr(at_, 2) == "//") {
        const std::size_t end = text_.find('\n', at_);
        // Stops on the line break, not behind it, so that the next round counts the line.
        at_ = end == std::string_view::npos ? text_.size() : end;
      } else {
        return;
      }
    }
  }

  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
  static char Escaped(char c) { return c == 'n' ? '\n' : c == 't' ? '\t' : c; }

  bool fail(const std::string& what) {
    if (error_.empty()) error_ = "line " + std::to_string(line_) + ": " + what;
    return false;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
  std::string error_;
};

// A block's own key is not compared, only its contents. The pointers lead into `nodes`, so they
// hold only while that tree lives unchanged.
void CollectPairs(const std::vector<VdfNode>& nodes, std::string_view wanted, bool prefix,
                  std::vector<const VdfNode*>& found) {
  for (const VdfNode& node : nodes) {
    if (node.block) {
      CollectPairs(node.children, wanted, prefix, found);
      continue;
    }
    // With `prefix`, Path_2 is cut to Path and matches a wanted path; a key shorter than `wanted`
    // stays shorter and cannot match.
    const std::string_view key = prefix ? std::string_view(node.key).substr(0, wanted.size()) : node.key;
    if (text::EqualIgnoringCase(key, wanted)) found.push_back(&node);
  }
}

}  // namespace

VdfText ReadVdf(std::string_view text) {
  VdfText read;
  if (text.size() > kMostVdfBytes) {
    read.error = "longer than " + std::to_string(kMostVdfBytes / (1024 * 1024)) + " MB";
    return read;
  }
  Reader reader(text);
  // On a failure the top-level entries finished before it stay in `nodes`; the one being read is
  // dropped whole.
  if (!reader.entries(read.nodes, 0)) read.error = reader.error();
  return read;
}

std::vector<const VdfNode*> PairsNamed(const std::vector<VdfNode>& nodes, std::string_view wanted, bool prefix) {
  std::vector<const VdfNode*> found;
  CollectPairs(nodes, wanted, prefix, found);
  return found;
}

}  // namespace td::setup
