#include "program/text_records.h"

#include "platform/dos/dos_errors.h"
#include "program/run.h"

namespace td {
namespace {

constexpr unsigned char kCr = 13;
constexpr unsigned char kLf = 10;

}  // namespace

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
  if (!file.isOpenForInput()) {
    file.toolkit().raise(dos_error::kBadFileNumber);
    return;
  }
  if (file.exhausted()) {
    file.toolkit().raise(dos_error::kPastEnd);
    return;
  }
  std::string text;
  // CR LF, a CR alone and an LF alone (a file from a Linux editor) each end the line.
  while (!file.exhausted() && file.peek() != kCr && file.peek() != kLf) {
    const char ch = static_cast<char>(file.get());
    if (text.size() < longest) text.push_back(ch);
  }
  if (!file.exhausted() && file.get() == kCr && !file.exhausted() && file.peek() == kLf) file.get();
  line = std::move(text);
}

}  // namespace td
