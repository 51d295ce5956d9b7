#include "install/menu_file_text.h"

#include <algorithm>

#include "install/menu_columns.h"

namespace td::install {

std::string MenuRecord(std::string_view line) {
  std::string record(line.substr(0, std::min<std::size_t>(line.size(), kMenuLineWidth)));
  record.resize(kMenuLineWidth, ' ');
  return record;
}

MenuFileLines SplitMenuFile(const std::string& bytes) {
  MenuFileLines file;
  std::size_t size = bytes.size();
  const std::size_t stop = bytes.find('\x1a');
  if (stop != std::string::npos && stop + 1 < bytes.size()) {
    file.problem = MenuFileProblem::kStopBeforeEnd;
    return file;
  }
  if (stop != std::string::npos) size = stop;
  std::size_t start = 0;
  while (start < size) {
    std::size_t end = std::min(bytes.find('\r', start), size);
    file.lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
    if (start < size && bytes[start] == '\n') ++start;
  }
  if (file.lines.size() > static_cast<std::size_t>(kMenuFileLines)) file.problem = MenuFileProblem::kTooManyLines;
  return file;
}

std::string MenuFileText(const std::vector<std::string>& records) {
  std::string text;
  text.reserve(records.size() * (kMenuLineWidth + 2));
  for (const std::string& record : records) text += MenuRecord(record) + "\r\n";
  return text;
}

}  // namespace td::install
