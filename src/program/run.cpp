#include "program/run.h"

namespace td {

std::string FixedText(std::string_view text, std::size_t width) {
  std::string result(text.substr(0, width));
  result.resize(width, ' ');
  return result;
}

std::string RightTrimmed(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

const MainMenuItem* InstallationTables::firstMainItem(const std::string& id) const {
  for (int item = 1; item <= mainItemCount && item <= kMainMenuRows; ++item)
    if (mainMenu[item - 1].id == id) return &mainMenu[item - 1];
  return nullptr;
}

}  // namespace td
