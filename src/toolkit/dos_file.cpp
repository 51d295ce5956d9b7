/*
 * Reads a whole DOS text file into memory at opening, but passes output straight to a disk writer.
 * Both opens close the previous file first and set the mode only after success, which is why a
 * failed open leaves the object closed.
 */
#include "toolkit/dos_file.h"

#include "platform/dos/dos_errors.h"
#include "toolkit/dos_services.h"

namespace td {
void DosFile::openForInput(const std::string& name) {
  close();
  std::string contents;
  if (!toolkit_.check(toolkit_.machine.disk.readFile(DiskName(name), contents))) return;
  std::size_t stop = contents.find('\x1a');
  if (stop != std::string::npos) contents.resize(stop);
  text_ = std::move(contents);
  position_ = 0;
  mode_ = Mode::kInput;
}

void DosFile::openForOutput(const std::string& name) {
  close();
  if (!toolkit_.check(toolkit_.machine.disk.openForWriting(DiskName(name), writer_))) return;
  mode_ = Mode::kOutput;
}

void DosFile::close() {
  if (mode_ == Mode::kOutput) {
    // Set before the check, so a further close during or after error reporting does not close the
    // writer again.
    mode_ = Mode::kClosed;
    toolkit_.check(writer_.close());
  }
  mode_ = Mode::kClosed;
  text_.clear();
  position_ = 0;
}

bool DosFile::atEnd() {
  if (mode_ != Mode::kInput) {
    toolkit_.raise(dos_error::kBadFileNumber);
    return true;
  }
  return exhausted();
}

void DosFile::write(std::string_view bytes) {
  if (mode_ != Mode::kOutput) {
    toolkit_.raise(dos_error::kBadFileNumber);
    return;
  }
  toolkit_.check(writer_.write(std::string(bytes)));
}

}  // namespace td
