#pragma once
// A TARNDECK.CFG line with each field at its column, blanks up to the path
// and CR LF at the end.
#include <string>

#include "install/menu_columns.h"

namespace td::test {

inline std::string ConfigLine(const std::string& id, const std::string& title, const std::string& command,
                              const std::string& path) {
  using install::MenuField;
  std::string line;
  for (auto [field, value] : {std::pair{MenuField::kId, id}, std::pair{MenuField::kTitle, title},
                              std::pair{MenuField::kCommand, command}, std::pair{MenuField::kPath, path}})
    install::WriteField(line, install::MenuFileKind::kMainMenu, field, value);
  return line + "\r\n";
}

}  // namespace td::test
