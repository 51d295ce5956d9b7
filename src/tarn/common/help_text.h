#pragma once
// The helps' text laid out for an 80-column terminal: paragraphs and option
// lines wrapped at word boundaries, so that a default made from the code's
// own names (which may be long) still reads as a help.
#include <string>
#include <string_view>

namespace td {

// The columns a help line takes at most.
inline constexpr std::size_t kHelpWidth = 79;

// `text` wrapped into lines of kHelpWidth, each after `indent` blanks and
// ending in "\n".
std::string HelpParagraph(const std::string& text, std::size_t indent = 0);

// "  --id ID        what it is; default: ..." with the text wrapped under
// itself, in the column the helps give their options' texts.
std::string OptionHelp(std::string_view option, const std::string& text);

}  // namespace td
