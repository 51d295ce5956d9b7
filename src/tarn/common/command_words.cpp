/*
 * Sorts the arguments in one pass from left to right: each is a help request, a flag, a valued
 * option, a plain word or the complaint that ends the pass.
 */
#include "tarn/common/command_words.h"

#include <algorithm>

namespace td {

std::optional<std::string> CommandWords::value(const std::string& option) const {
  const auto found = values.find(option);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

CommandWords ParseCommandWords(const std::vector<std::string>& arguments, const std::vector<std::string>& flags,
                               const std::vector<std::string>& valued) {
  CommandWords parsed;
  const auto knows = [](const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  // Nothing after the first complaint is read, so a --help behind an unknown option leaves `help`
  // false.
  for (std::size_t i = 0; i < arguments.size() && parsed.complaint.empty(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      parsed.help = true;
      continue;
    }
    if (knows(flags, argument)) {
      parsed.flags.insert(argument);
      continue;
    }
    // Only the first '=' divides: "--id=a=b" is --id with the value "a=b". Without one, the name
    // is the whole argument.
    const std::string name = argument.substr(0, argument.find('='));
    // The next argument is the value whatever it looks like: "--id --dry-run" gives --id the value
    // "--dry-run". A repeated option keeps its last value.
    if (knows(valued, name)) {
      if (name.size() < argument.size())
        parsed.values[name] = argument.substr(name.size() + 1);
      else if (i + 1 < arguments.size())
        parsed.values[name] = arguments[++i];
      else
        parsed.complaint = name + " needs a value";
      continue;
    }
    if (argument.size() > 1 && argument[0] == '-') {
      parsed.complaint = "unknown option " + argument;
      parsed.unknown = argument;
    } else {
      parsed.words.push_back(argument);
    }
  }
  return parsed;
}

}  // namespace td
