/*
 * Offers the files of a host folder tree as a patch source. OpenFolderSource lists the tree once
 * and hands the source over only if that succeeded; from then on files are named by their index in
 * the sorted list. Reading streams each wanted file to the sink in pieces, between a begin and an
 * end, and stops at the first failure.
 */
#include "tarn/import/folder_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace td {
namespace {

namespace fs = std::filesystem;

// Big enough that a file of a few megabytes takes a handful of reads.
constexpr std::size_t kPiece = 1 << 20;

class FolderSource : public PatchSource {
 public:
  explicit FolderSource(std::string folder) : folder_(std::move(folder)) {}

  tarn::Outcome list() {
    std::error_code error;
    fs::recursive_directory_iterator walk(folder_, fs::directory_options::skip_permission_denied, error);
    // A failed increment sets error and ends the loop, so the test after it tells a broken walk
    // from a finished one.
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
      std::error_code kind;
      if (!walk->is_regular_file(kind)) continue;
      const std::string path = walk->path().lexically_relative(folder_).generic_string();
      files_.push_back({path, LastPart(path), walk->file_size(kind)});
    }
    if (error) return tarn::Outcome::Failed("cannot list " + folder_ + ": " + error.message());
    // Directory order is unspecified; sorting by path makes the indexes repeatable.
    std::sort(files_.begin(), files_.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return {};
  }

  tarn::Outcome read(const std::vector<std::size_t>& wanted, SourceSink& sink) override {
    std::vector<char> piece(kPiece);
    for (std::size_t index : wanted) {
      const std::string& path = files_.at(index).path;
      std::ifstream in(folder_ + "/" + path, std::ios::binary);
      if (!in) return unreadable(path);
      if (tarn::Outcome begun = sink.begin(index); !begun.ok()) return begun;
      std::uint64_t read = 0;
      // The last, short read sets the fail state but still delivers bytes, so count is handled
      // before the stream is tested again: 2.5 MiB arrives as 1, 1 and 0.5 MiB.
      while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        const auto count = static_cast<std::size_t>(in.gcount());
        if (count == 0) continue;
        // A file that grows while it is read is not the file that was listed.
        if (std::optional<std::string> refused = ReadSizeRefusal(files_[index], read += count, 0))
          return tarn::Outcome::Failed(*refused);
        if (tarn::Outcome taken = sink.take(std::string_view(piece.data(), count)); !taken.ok()) return taken;
      }
      // Tests bad, not fail, because reaching the end of the file sets fail too.
      if (in.bad()) return unreadable(path);
      if (tarn::Outcome ended = sink.end(); !ended.ok()) return ended;
    }
    return {};
  }

 private:
  tarn::Outcome unreadable(const std::string& path) const {
    return tarn::Outcome::Failed("cannot read " + ShownName(path) + " in " + folder_ + ": " + std::strerror(errno));
  }

  std::string folder_;
};

}  // namespace

tarn::Outcome OpenFolderSource(const std::string& hostFolder, std::unique_ptr<PatchSource>& source) {
  auto folder = std::make_unique<FolderSource>(hostFolder);
  tarn::Outcome listed = folder->list();
  if (listed.ok()) source = std::move(folder);
  return listed;
}

}  // namespace td
