#pragma once
// A downloaded patch as tarn import reads it: a folder, or a .zip archive,
// seen as the ordinary files in it (at any depth) with their paths. Only the
// files asked for are read, each a piece at a time into a sink. Nothing here
// ever writes: a path inside the source names what was found, never where
// anything goes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/shown_text.h"
#include "tarn/common/outcome.h"

namespace td {

struct SourceFile {
  std::string path;  // inside the source, "/" between folders, for messages (see ShownName)
  std::string name;  // the last part of the path
  std::uint64_t size = 0;
  std::uint64_t stored = 0;  // the bytes an archive declares it takes there; 0 in a folder
};

// How large a file of a patch may be: generous for a game's data file (the
// largest real one has a few megabytes), and no more than a hundredfold of
// what an archive keeps it in, above a megabyte (more is a zip bomb).
inline constexpr std::uint64_t kLargestPatchFile = std::uint64_t{64} << 20;
inline constexpr std::uint64_t kRatioCheckedAbove = std::uint64_t{1} << 20;
inline constexpr std::uint64_t kLargestRatio = 100;

// Why a file is not taken, by the sizes its source declares; none when it may be.
std::optional<std::string> DeclaredSizeRefusal(const SourceFile& file);
// Why reading a file stops after `read` bytes of it, taken from `stored`
// bytes of the archive (0 for a folder's file): more than it declares, more
// than a patch file may have, or unpacked beyond the ratio.
std::optional<std::string> ReadSizeRefusal(const SourceFile& file, std::uint64_t read, std::uint64_t stored);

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
  // What the source holds that is left out and should be said, a line
  // each ("castle/VSWAP.WL6, a link to outside castle"), as it names them.
  const std::vector<std::string>& skipped() const { return skipped_; }

 protected:
  std::vector<SourceFile> files_;
  std::vector<std::string> skipped_;
};

// A folder, or else a file read as a .zip archive, into `source`. Fails
// (and leaves `source` null) when SOURCE is neither or cannot be listed.
tarn::Outcome OpenPatchSource(const std::string& hostPath, std::unique_ptr<PatchSource>& source);

// The name of the patch as SOURCE gives it: the last part of its path
// without a .zip extension ("Castle_v2.ZIP" -> "Castle_v2").
std::string SourceTitle(const std::string& hostPath);

// The title SourceTitle gives, in the words of the help.
std::string SourceTitleRule();

// The last part of a path inside a source, "/" or "\" separating (archives
// made on DOS may use either).
std::string LastPart(std::string_view path);

}  // namespace td
