/*
 * Carries out print, write and input statements on a ReportingFile, leaving the text formats to
 * install/. Input checks the open mode first, then reads, and turns a failed read into one raised
 * error.
 */
#include "program/text_records.h"

#include <optional>
#include <utility>

#include "install/menu_file_text.h"
#include "platform/dos/dos_errors.h"
#include "program/run.h"

namespace td {
void PrintLine(ReportingFile& file, const std::vector<RecordItem>& items) { file.write(install::PrintedText(items)); }

void WriteRecord(ReportingFile& file, const std::vector<RecordItem>& items) { file.write(install::RecordText(items)); }

bool CheckOpenForInput(ReportingFile& file) {
  if (file.isOpenForInput()) return true;
  file.toolkit().raise(dos_error::kBadFileNumber);
  return false;
}

bool RaiseFieldStop(ReportingFile& file, install::FieldStop stop) {
  switch (stop) {
    case install::FieldStop::kNone: return true;
    case install::FieldStop::kPastEnd: file.toolkit().raise(dos_error::kPastEnd); return false;
    case install::FieldStop::kOverflow: file.toolkit().raise(dos_error::kOverflow); return false;
  }
  return false;
}

void InputFields(ReportingFile& file, const std::vector<FieldTarget>& targets) {
  InputRecord(file, [&targets](ReportingFile& source) { return install::ReadFields(source, targets); });
}

void LineInput(ReportingFile& file, std::string& line, std::size_t longest) {
  if (!CheckOpenForInput(file)) return;
  if (file.exhausted()) {
    file.toolkit().raise(dos_error::kPastEnd);
    return;
  }
  // Stays unset until a line is complete, which tells an empty line from no line yet.
  std::optional<std::string> taken;
  install::MenuLineSplitter splitter([&taken](const std::string& text) { taken = text; }, longest);
  // A byte at a time, so that the file is read no further than the line.
  while (!taken && !file.exhausted()) {
    const char ch = static_cast<char>(file.get());
    splitter.feed(std::string_view(&ch, 1));
  }
  if (!taken) {
    splitter.finish();  // the last line, without a line end
  } else if (splitter.awaitsLineFeed() && !file.exhausted() && file.peek() == '\n') {
    // The splitter lives for this call only, so the LF of a CR LF pair has to be taken now. With
    // "AB", CR, LF, "CD", the CR completes "AB"; an LF left behind would make the next call answer
    // an empty line instead of "CD".
    file.get();
  }
  line = std::move(*taken);
}

}  // namespace td
