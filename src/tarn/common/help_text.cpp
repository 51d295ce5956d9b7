#include "tarn/common/help_text.h"

#include <sstream>

namespace td {
namespace {

// Where an option's text starts: "  --program DIR  " is the widest option.
constexpr std::size_t kOptionTextColumn = 17;

// `text` wrapped, its first line starting at `first` (what stands before it
// on that line), the others at `indent` blanks.
std::string Wrapped(const std::string& text, const std::string& first, std::size_t indent) {
  std::istringstream words(text);
  std::string word;
  std::string out = first;
  std::size_t column = first.size();
  bool lineEmpty = true;
  while (words >> word) {
    if (!lineEmpty && column + 1 + word.size() > kHelpWidth) {
      out.append("\n").append(indent, ' ');
      column = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out.append(" ");
      ++column;
    }
    out.append(word);
    column += word.size();
    lineEmpty = false;
  }
  return out + "\n";
}

}  // namespace

std::string HelpParagraph(const std::string& text, std::size_t indent) {
  return Wrapped(text, std::string(indent, ' '), indent);
}

std::string OptionHelp(std::string_view option, const std::string& text) {
  std::string first = "  " + std::string(option);
  first.append(first.size() + 2 <= kOptionTextColumn ? kOptionTextColumn - first.size() : 2, ' ');
  return Wrapped(text, first, kOptionTextColumn);
}

}  // namespace td
