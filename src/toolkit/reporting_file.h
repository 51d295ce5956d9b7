#pragma once
// One DOS text file open for reading or for writing, with every failure
// reported through the toolkit's error handler. A file whose open for
// reading failed stays closed, so each later read fails in turn with error
// 52. A file read is taken a piece at a time, so a reader that keeps only
// part of a big file holds no more than that. A file written replaces the old one whole when it is closed; a write
// that fails is reported once, at the close (at the open when that fails),
// naming the file and the cause; the later writes do nothing, and the old
// file stays as it was.
#include <string>
#include <string_view>

#include "platform/dos/dos_disk.h"
#include "toolkit/toolkit.h"

namespace td {

class ReportingFile {
 public:
  explicit ReportingFile(Toolkit& toolkit) : toolkit_(toolkit) {}
  // A file still open for writing here was not finished (the run is
  // unwinding): it is dropped without a report, and the old file stays.
  ~ReportingFile() = default;
  ReportingFile(const ReportingFile&) = delete;
  ReportingFile& operator=(const ReportingFile&) = delete;

  // The text read ends at the file's end or at its first Ctrl-Z.
  void openForInput(const std::string& name);
  // Starts the file's new contents (the file is created when missing).
  void openForOutput(const std::string& name);
  // Closing a file that is not open is no error. Answers false when a file
  // open for output could not be written whole (the one error screen has
  // been shown then).
  bool close();

  bool isOpenForInput() const { return mode_ == Mode::kInput; }
  bool isOpenForOutput() const { return mode_ == Mode::kOutput; }

  // End-of-file test; on a file not open for reading it raises 52 and answers
  // true, so a reading loop always ends.
  bool atEnd();

  // Reading cursor for the record forms. Call only while open for input;
  // peek and get only when not exhausted.
  bool exhausted() { return position_ >= piece_.size() && !nextPiece(); }
  unsigned char peek() const { return static_cast<unsigned char>(piece_[position_]); }
  unsigned char get() { return static_cast<unsigned char>(piece_[position_++]); }
  // The rest of the text read so far, for a reader that takes the file a
  // piece at a time (the menu files' line splitter); empty at its end.
  std::string_view takePiece() {
    if (exhausted()) return {};
    const std::string_view rest = piece_.substr(position_);
    position_ = piece_.size();
    return rest;
  }

  // Writes bytes; 52 when not open for writing. A failure of the disk is
  // kept for the close.
  void write(std::string_view bytes);

  Toolkit& toolkit() { return toolkit_; }

 private:
  enum class Mode { kClosed, kInput, kOutput };
  // Reads the next piece of the file open for input; false at the end of
  // its text (a failing read is reported and ends it too).
  bool nextPiece();

  Toolkit& toolkit_;
  Mode mode_ = Mode::kClosed;
  std::string name_;  // of the file open for output
  DosFileReader reader_;
  std::string_view piece_;  // the part of the file read last, up to a Ctrl-Z
  std::size_t position_ = 0;
  int outputError_ = 0;    // the first failure of the file open for output
  bool reported_ = false;  // outputError_ has been shown already
  DosFileWriter writer_;
};

}  // namespace td
