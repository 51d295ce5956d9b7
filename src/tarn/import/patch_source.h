#pragma once
// A downloaded patch as tarn import reads it: a folder, or a .zip archive,
// seen as the ordinary files in it (at any depth) with their paths. Only the
// files asked for are read, each a piece at a time into a sink. Nothing here
// ever writes: a path inside the source names what was found, never where
// anything goes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tarn/common/outcome.h"

namespace td {

struct SourceFile {
  std::string path;  // inside the source, "/" between folders, for messages
  std::string name;  // the last part of the path
  std::uint64_t size = 0;
};

// Takes the files read; a failure stops the reading, and is what the
// reading answers.
class SourceSink {
 public:
  virtual ~SourceSink() = default;
  virtual tarn::Outcome begin(std::size_t index) = 0;
  virtual tarn::Outcome take(std::string_view bytes) = 0;
  virtual tarn::Outcome end() = 0;
};

class PatchSource {
 public:
  virtual ~PatchSource() = default;
  // In a fixed order: by path for a folder, as stored for an archive.
  const std::vector<SourceFile>& files() const { return files_; }
  // Reads the files of `wanted` (indexes into files(), each once) into the
  // sink, in an order of the source's choosing. Fails with the sink's
  // reason when the sink stopped it, or with why the source could not be read.
  virtual tarn::Outcome read(const std::vector<std::size_t>& wanted, SourceSink& sink) = 0;

 protected:
  std::vector<SourceFile> files_;
};

// A folder, or else a file read as a .zip archive, into `source`. Fails
// (and leaves `source` null) when SOURCE is neither or cannot be listed.
tarn::Outcome OpenPatchSource(const std::string& hostPath, std::unique_ptr<PatchSource>& source);

// The name of the patch as SOURCE gives it: the last part of its path
// without a .zip extension ("Castle_v2.ZIP" -> "Castle_v2").
std::string SourceTitle(const std::string& hostPath);

// The last part of a path inside a source, "/" or "\" separating (archives
// made on DOS may use either).
std::string LastPart(std::string_view path);

}  // namespace td
