#include "tarn/import/folder_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace td {
namespace {

namespace fs = std::filesystem;

// Big enough that a file of a few megabytes takes a handful of reads.
constexpr std::size_t kPiece = 1 << 20;

class FolderSource : public PatchSource {
 public:
  explicit FolderSource(std::string folder) : folder_(std::move(folder)) {}

  bool list(std::string& failure) {
    std::error_code error;
    fs::recursive_directory_iterator walk(folder_, fs::directory_options::skip_permission_denied, error);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
      std::error_code kind;
      if (!walk->is_regular_file(kind)) continue;
      const std::string path = walk->path().lexically_relative(folder_).generic_string();
      files_.push_back({path, LastPart(path), walk->file_size(kind)});
    }
    if (error) {
      failure = "cannot list " + folder_ + ": " + error.message();
      return false;
    }
    std::sort(files_.begin(), files_.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return true;
  }

  bool read(const std::vector<std::size_t>& wanted, SourceSink& sink, std::string& failure) override {
    std::vector<char> piece(kPiece);
    for (std::size_t index : wanted) {
      const std::string& path = files_.at(index).path;
      std::ifstream in(folder_ + "/" + path, std::ios::binary);
      if (!in) return fail(failure, path);
      if (!sink.begin(index)) return false;
      while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        const auto count = static_cast<std::size_t>(in.gcount());
        if (count > 0 && !sink.take(std::string_view(piece.data(), count))) return false;
      }
      if (in.bad()) return fail(failure, path);
      if (!sink.end()) return false;
    }
    return true;
  }

 private:
  bool fail(std::string& failure, const std::string& path) const {
    failure = "cannot read " + path + " in " + folder_ + ": " + std::strerror(errno);
    return false;
  }

  std::string folder_;
};

}  // namespace

std::unique_ptr<PatchSource> OpenFolderSource(const std::string& hostFolder, std::string& failure) {
  auto source = std::make_unique<FolderSource>(hostFolder);
  if (!source->list(failure)) return nullptr;
  return source;
}

}  // namespace td
