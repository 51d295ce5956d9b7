#pragma once
// A command line of tarn taken apart: its words, the flags it gives and the
// values of its valued options ("--id X" or "--id=X"). The command table
// (tarn/cli/command_table.h) parses with it; the commands' actions read it.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace td {

struct CommandWords {
  std::vector<std::string> words;
  std::set<std::string> flags;
  std::map<std::string, std::string> values;
  std::string complaint;  // what is wrong with the line; empty when nothing
  std::string unknown;    // the option it does not know, when that is what is wrong
  bool help = false;      // --help or -h was given

  bool given(const std::string& flag) const { return flags.count(flag) != 0; }
  std::optional<std::string> value(const std::string& option) const;
};

// `arguments` with these flags and valued options known; anything else
// starting with '-' (but a bare "-") is an unknown option.
CommandWords ParseCommandWords(const std::vector<std::string>& arguments, const std::vector<std::string>& flags,
                               const std::vector<std::string>& valued);

}  // namespace td
