#pragma once
// One DOS text file open for reading or for writing, with every failure
// reported through the toolkit's error handler. A file whose open failed
// stays closed, so each later read or write fails in turn with error 52.
#include <string>
#include <string_view>

#include "platform/dos/dos_disk.h"
#include "toolkit/toolkit.h"

namespace td {

class DosFile {
 public:
  explicit DosFile(Toolkit& toolkit) : toolkit_(toolkit) {}
  ~DosFile() { close(); }
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  // The text read ends at the file's end or at its first Ctrl-Z.
  void openForInput(const std::string& name);
  // Creates the file or empties it.
  void openForOutput(const std::string& name);
  // Closing a file that is not open is no error.
  void close();

  bool isOpenForInput() const { return mode_ == Mode::kInput; }
  bool isOpenForOutput() const { return mode_ == Mode::kOutput; }

  // End-of-file test; on a file not open for reading it raises 52 and answers
  // true, so a reading loop always ends.
  bool atEnd();

  // Reading cursor for the record forms. Call only while open for input.
  bool exhausted() const { return position_ >= text_.size(); }
  unsigned char peek() const { return static_cast<unsigned char>(text_[position_]); }
  unsigned char get() { return static_cast<unsigned char>(text_[position_++]); }

  // Writes bytes; 52 when not open for writing, the disk's error otherwise.
  void write(std::string_view bytes);

  Toolkit& toolkit() { return toolkit_; }

 private:
  enum class Mode { kClosed, kInput, kOutput };
  Toolkit& toolkit_;
  Mode mode_ = Mode::kClosed;
  std::string text_;
  std::size_t position_ = 0;
  DosFileWriter writer_;
};

}  // namespace td
