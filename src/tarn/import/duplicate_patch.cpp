#include "tarn/import/duplicate_patch.h"

#include <map>

#include "install/patch_ids.h"
#include "platform/dos/dos_names.h"
#include "platform/text/text.h"
#include "tarn/common/checksums.h"
#include "tarn/common/release_identification.h"

namespace td {
namespace {

constexpr const char* kKind = "md5";

// The source's files wanted, whole, by index: only those of a patch whose
// sizes all match are read, so a patch file is read once at most here.
class Collected : public SourceSink {
 public:
  tarn::Outcome begin(std::size_t index) override {
    current_ = &bytes[index];
    current_->clear();
    return {};
  }
  tarn::Outcome take(std::string_view piece) override {
    current_->append(piece);
    return {};
  }
  tarn::Outcome end() override { return {}; }

  std::map<std::size_t, std::string> bytes;

 private:
  std::string* current_ = nullptr;
};

// The data files the import copies: their index in the source, and the
// name each has in the game folder under another ID (upper case, no ID).
std::vector<std::pair<std::size_t, std::string>> DataCopies(const ImportPlan& plan) {
  std::vector<std::pair<std::size_t, std::string>> copies;
  for (const PlannedCopy& copy : plan.copies)
    if (copy.role != CopyRole::kDocument)
      copies.emplace_back(copy.source, text::UpperCased(dos_names::SplitAtLastDot(copy.target).name) + ".");
  return copies;
}

// The first of `extensions` under which the game folder holds each data
// file the import copies with the same size and checksum.
std::optional<std::string> FirstWithTheSameFiles(PatchSource& source, const ImportPlan& plan,
                                                 const std::string& gameFolder,
                                                 const std::vector<std::string>& extensions) {
  const auto copies = DataCopies(plan);
  if (copies.empty()) return std::nullopt;
  releases::FolderContents folder(gameFolder);
  std::vector<std::string> sameSizes;
  for (const std::string& id : extensions) {
    bool same = true;
    for (const auto& [index, member] : copies) {
      const releases::FolderContents::Entry* entry = folder.find(member + id);
      same = same && entry != nullptr && entry->size == source.files()[index].size;
    }
    if (same) sameSizes.push_back(id);
  }
  if (sameSizes.empty()) return std::nullopt;
  std::vector<std::size_t> wanted;
  for (const auto& copy : copies) wanted.push_back(copy.first);
  Collected read;
  if (!source.read(wanted, read).ok()) return std::nullopt;
  for (const std::string& id : sameSizes) {
    bool same = true;
    for (const auto& [index, member] : copies)
      same = same && folder.checksum(member + id, kKind) == tarn::ChecksumOf(read.bytes[index], kKind);
    if (same) return id;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> PatchWithTheSameFiles(PatchSource& source, const ImportPlan& plan,
                                                 const std::string& gameFolder,
                                                 const std::vector<std::string>& listedIds) {
  std::vector<std::string> ids;
  for (const std::string& listed : listedIds) {
    const std::string id = text::UpperCased(text::RightTrimmed(listed));
    if (!id.empty() && id != install::kOriginalPatchId && id != plan.id) ids.push_back(id);
  }
  return FirstWithTheSameFiles(source, plan, gameFolder, ids);
}

bool HoldsTheGamesOwnFiles(PatchSource& source, const ImportPlan& plan, const std::string& gameFolder,
                           const std::string& dataId) {
  return FirstWithTheSameFiles(source, plan, gameFolder, {text::UpperCased(dataId)}).has_value();
}

}  // namespace td
