#include "tarn/import/zip_source.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace td {
namespace {

constexpr std::size_t kBlock = 1 << 16;

// One pass over the archive, from its start.
class ZipPass {
 public:
  explicit ZipPass(const std::string& file) : archive_(archive_read_new()) {
    archive_read_support_format_zip_seekable(archive_);
    opened_ = archive_read_open_filename(archive_, file.c_str(), kBlock) == ARCHIVE_OK;
  }
  ~ZipPass() { archive_read_free(archive_); }
  ZipPass(const ZipPass&) = delete;
  ZipPass& operator=(const ZipPass&) = delete;

  bool opened() const { return opened_; }
  std::string error() const {
    const char* text = archive_error_string(archive_);
    return text == nullptr ? "not a .zip archive" : text;
  }

  // The next ordinary file's entry; null at the end, or with ended() false
  // when the archive is damaged.
  archive_entry* nextFile() {
    archive_entry* entry = nullptr;
    for (;;) {
      const int status = archive_read_next_header(archive_, &entry);
      if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
        ended_ = status == ARCHIVE_EOF;
        return nullptr;
      }
      // Entries come in the order of their places in the archive, and the
      // reader stands at an entry's data once it has read its header.
      starts_.push_back(static_cast<std::uint64_t>(archive_filter_bytes(archive_, -1)));
      if (archive_entry_filetype(entry) == AE_IFREG && !PathOf(entry).empty()) return entry;
    }
  }
  // Where the data of each entry read so far starts in the archive, files
  // or not: from one to the next is what an entry takes there at most.
  const std::vector<std::uint64_t>& starts() const { return starts_; }
  bool ended() const { return ended_; }

  // The data of the entry nextFile() answered, into the sink; a hole (no
  // zip has one, but the reader may report them) reads as zeros. A damaged
  // entry fails with `unreadable` and the reader's words.
  tarn::Outcome copy(SourceSink& sink, const SourceFile& file, const std::string& unreadable) {
    std::uint64_t at = 0;
    const auto start = archive_filter_bytes(archive_, -1);
    for (;;) {
      const void* block = nullptr;
      std::size_t size = 0;
      la_int64_t offset = 0;
      const int status = archive_read_data_block(archive_, &block, &size, &offset);
      if (status == ARCHIVE_EOF) return {};
      // A warning here is a damaged entry (its check sum does not match):
      // the file is not the patch's.
      if (status != ARCHIVE_OK) return tarn::Outcome::Failed(unreadable + ": " + error());
      const auto from = static_cast<std::uint64_t>(offset);
      if (from > at && from - at > kLargestPatchFile) return tarn::Outcome::Failed(unreadable + ": a hole too large");
      if (from > at)
        if (tarn::Outcome taken = sink.take(std::string(from - at, '\0')); !taken.ok()) return taken;
      if (size > 0)
        if (tarn::Outcome taken = sink.take(std::string_view(static_cast<const char*>(block), size)); !taken.ok())
          return taken;
      at = std::max(at, from + size);
      // The sizes the archive declares may lie: what comes out is counted.
      const auto stored =
          static_cast<std::uint64_t>(std::max<la_int64_t>(archive_filter_bytes(archive_, -1) - start, 1));
      if (std::optional<std::string> refused = ReadSizeRefusal(file, at, stored))
        return tarn::Outcome::Failed(*refused);
    }
  }

  static std::string PathOf(archive_entry* entry) {
    const char* path = archive_entry_pathname_utf8(entry);
    if (path == nullptr) path = archive_entry_pathname(entry);
    return path == nullptr ? std::string() : std::string(path);
  }

 private:
  archive* archive_;
  bool opened_ = false;
  bool ended_ = false;
  std::vector<std::uint64_t> starts_;
};

class ZipSource : public PatchSource {
 public:
  explicit ZipSource(std::string file) : file_(std::move(file)) {}

  tarn::Outcome list() {
    ZipPass pass(file_);
    if (!pass.opened()) return unreadable(pass);
    std::vector<std::size_t> at;  // each file's entry in pass.starts()
    while (archive_entry* entry = pass.nextFile()) {
      const std::string path = ZipPass::PathOf(entry);
      const la_int64_t size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
      files_.push_back({path, LastPart(path), static_cast<std::uint64_t>(std::max<la_int64_t>(size, 0)), 0});
      at.push_back(pass.starts().size() - 1);
    }
    if (!pass.ended()) return unreadable(pass);
    std::error_code error;
    const std::uint64_t end = std::filesystem::file_size(file_, error);
    const std::vector<std::uint64_t>& starts = pass.starts();
    for (std::size_t index = 0; index < files_.size(); ++index) {
      const std::uint64_t next = at[index] + 1 < starts.size() ? starts[at[index] + 1] : error ? 0 : end;
      files_[index].stored = next > starts[at[index]] ? next - starts[at[index]] : 0;
    }
    return {};
  }

  tarn::Outcome read(const std::vector<std::size_t>& wanted, SourceSink& sink) override {
    ZipPass pass(file_);
    if (!pass.opened()) return unreadable(pass);
    std::size_t left = wanted.size();
    for (std::size_t index = 0; left > 0; ++index) {
      archive_entry* entry = pass.nextFile();
      if (entry == nullptr || index >= files_.size() || ZipPass::PathOf(entry) != files_[index].path)
        return tarn::Outcome::Failed(file_ + " changed while it was read");
      if (std::find(wanted.begin(), wanted.end(), index) == wanted.end()) continue;
      --left;
      if (tarn::Outcome begun = sink.begin(index); !begun.ok()) return begun;
      const std::string unreadable = "cannot read " + ShownName(files_[index].path) + " in " + file_;
      if (tarn::Outcome copied = pass.copy(sink, files_[index], unreadable); !copied.ok()) return copied;
      if (tarn::Outcome ended = sink.end(); !ended.ok()) return ended;
    }
    return {};
  }

 private:
  tarn::Outcome unreadable(const ZipPass& pass) const {
    return tarn::Outcome::Failed("cannot read " + file_ + ": " + pass.error());
  }

  std::string file_;
};

}  // namespace

tarn::Outcome OpenZipSource(const std::string& hostFile, std::unique_ptr<PatchSource>& source) {
  auto archive = std::make_unique<ZipSource>(hostFile);
  tarn::Outcome listed = archive->list();
  if (listed.ok()) source = std::move(archive);
  return listed;
}

}  // namespace td
