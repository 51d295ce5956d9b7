#pragma once
// A TARNDECK.CFG line with each field at its column: id at 1, title at 5,
// command at 80, path at 127; CR LF at the end.
#include <string>

namespace td::test {

inline std::string ConfigLine(const std::string& id, const std::string& title, const std::string& command,
                              const std::string& path) {
  std::string line(126, ' ');
  line.replace(0, id.size(), id);
  line.replace(4, title.size(), title);
  line.replace(79, command.size(), command);
  return line + path + "\r\n";
}

}  // namespace td::test
