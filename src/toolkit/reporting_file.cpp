#include "toolkit/reporting_file.h"

#include <utility>

#include "platform/dos/dos_errors.h"
#include "toolkit/dos_services.h"

namespace td {
namespace {

// The error screen's line under the message: which file, and why in words.
std::string NotWritten(const std::string& name, int error) {
  return name + " could not be written: " + std::string(dos_error::PlainText(error));
}

}  // namespace

void ReportingFile::openForInput(const std::string& name) {
  close();
  if (!toolkit_.check(toolkit_.machine.disk.openForReading(DiskName(name), reader_))) return;
  mode_ = Mode::kInput;
}

bool ReportingFile::nextPiece() {
  piece_ = {};
  position_ = 0;
  if (!reader_.isOpen()) return false;
  const int error = reader_.read(piece_);
  if (error != dos_error::kNone) toolkit_.raise(error);
  if (piece_.empty()) reader_.close();
  const std::size_t stop = piece_.find('\x1a');
  // The text ends at the first Ctrl-Z: nothing after it is read.
  if (stop != std::string_view::npos) {
    piece_ = piece_.substr(0, stop);
    reader_.close();
  }
  return !piece_.empty();
}

// A file that could not be opened counts as open for output, so that its
// writes are not each reported as writes to no file.
void ReportingFile::openForOutput(const std::string& name) {
  close();
  mode_ = Mode::kOutput;
  name_ = name;
  outputError_ = toolkit_.machine.disk.openReplacement(DiskName(name), writer_);
  reported_ = outputError_ != 0;
  if (reported_) toolkit_.raise(outputError_, NotWritten(name_, outputError_));
}

bool ReportingFile::close() {
  bool whole = true;
  if (std::exchange(mode_, Mode::kClosed) == Mode::kOutput) {
    const int closing = writer_.close();
    const int error = outputError_ != 0 ? outputError_ : closing;
    whole = error == 0;
    if (!whole && !reported_) toolkit_.raise(error, NotWritten(name_, error));
  }
  outputError_ = 0;
  reported_ = false;
  reader_.close();
  piece_ = {};
  position_ = 0;
  return whole;
}

bool ReportingFile::atEnd() {
  if (mode_ != Mode::kInput) {
    toolkit_.raise(dos_error::kBadFileNumber);
    return true;
  }
  return exhausted();
}

void ReportingFile::write(std::string_view bytes) {
  if (mode_ != Mode::kOutput) {
    toolkit_.raise(dos_error::kBadFileNumber);
    return;
  }
  if (outputError_ == 0) outputError_ = writer_.write(std::string(bytes));
}

}  // namespace td
