#include "install/menu_file_text.h"

#include <algorithm>

#include "install/menu_columns.h"

namespace td::install {

std::string MenuRecord(std::string_view line) {
  std::string record(line.substr(0, std::min<std::size_t>(line.size(), kMenuLineWidth)));
  record.resize(kMenuLineWidth, ' ');
  return record;
}

std::vector<std::string> ReaderLines(std::string_view bytes) {
  const std::string_view text = bytes.substr(0, bytes.find('\x1a'));
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

MenuFileLines SplitMenuFile(const std::string& bytes) {
  MenuFileLines file;
  const std::size_t stop = bytes.find('\x1a');
  if (stop != std::string::npos && stop + 1 < bytes.size()) {
    file.problem = MenuFileProblem::kStopBeforeEnd;
    return file;
  }
  file.lines = ReaderLines(bytes);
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
