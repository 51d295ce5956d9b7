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
    // The source folder is taken as it resolves (it may itself be a link).
    root_ = fs::canonical(folder_, error);
    if (error) return tarn::Outcome::Failed("cannot list " + ShownName(folder_) + ": " + error.message());
    fs::recursive_directory_iterator walk(folder_, fs::directory_options::skip_permission_denied, error);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
      std::error_code kind;
      const std::string path = walk->path().lexically_relative(folder_).generic_string();
      if (walk->is_symlink(kind) && !inside(walk->path())) {
        skipped_.push_back(path + ", a link to outside " + folder_);
        continue;
      }
      if (!walk->is_regular_file(kind)) continue;
      files_.push_back({path, LastPart(path), walk->file_size(kind)});
    }
    if (error) return tarn::Outcome::Failed("cannot list " + folder_ + ": " + error.message());
    std::sort(files_.begin(), files_.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return {};
  }

  tarn::Outcome read(const std::vector<std::size_t>& wanted, SourceSink& sink) override {
    std::vector<char> piece(kPiece);
    for (std::size_t index : wanted) {
      const std::string& path = files_.at(index).path;
      // A file turned into a link to elsewhere since the listing is not read.
      if (!inside(folder_ + "/" + path))
        return tarn::Outcome::Failed(ShownName(path) + " in " + ShownName(folder_) + " is no longer a file inside it");
      std::ifstream in(folder_ + "/" + path, std::ios::binary);
      if (!in) return unreadable(path);
      if (tarn::Outcome begun = sink.begin(index); !begun.ok()) return begun;
      std::uint64_t read = 0;
      while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        const auto count = static_cast<std::size_t>(in.gcount());
        if (count == 0) continue;
        // A file that grows while it is read is not the file that was listed.
        if (std::optional<std::string> refused = ReadSizeRefusal(files_[index], read += count, 0))
          return tarn::Outcome::Failed(*refused);
        if (tarn::Outcome taken = sink.take(std::string_view(piece.data(), count)); !taken.ok()) return taken;
      }
      if (in.bad()) return unreadable(path);
      if (tarn::Outcome ended = sink.end(); !ended.ok()) return ended;
    }
    return {};
  }

 private:
  // Whether `path` resolves to a place inside the source folder: a link in
  // a downloaded patch to /etc/passwd or to the user's own files is no file
  // of the patch, even when it carries the name of one.
  bool inside(const fs::path& path) const {
    std::error_code error;
    const fs::path real = fs::canonical(path, error);
    if (error) return false;
    return std::mismatch(root_.begin(), root_.end(), real.begin(), real.end()).first == root_.end();
  }

  tarn::Outcome unreadable(const std::string& path) const {
    return tarn::Outcome::Failed("cannot read " + ShownName(path) + " in " + ShownName(folder_) + ": " +
                                 std::strerror(errno));
  }

  std::string folder_;
  fs::path root_;  // the folder as it resolves
};

}  // namespace

tarn::Outcome OpenFolderSource(const std::string& hostFolder, std::unique_ptr<PatchSource>& source) {
  auto folder = std::make_unique<FolderSource>(hostFolder);
  tarn::Outcome listed = folder->list();
  if (listed.ok()) source = std::move(folder);
  return listed;
}

}  // namespace td
