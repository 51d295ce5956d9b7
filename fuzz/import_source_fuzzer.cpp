// tarn import's reading of a downloaded .zip, and its plan, over any bytes
// given as the archive: listing and reading every entry ends (a damaged
// archive is a failure with a reason, never a crash), each file read is
// begun and ended once, and the plan names only files of the game folder:
// whatever paths the archive holds, no planned name is a path.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "tarn/import/import_plan.h"
#include "tarn/import/zip_source.h"

namespace td::fuzz {
namespace {

// Counts what the reading hands over, checking its order.
class CheckingSink : public SourceSink {
 public:
  explicit CheckingSink(std::size_t files) : begun_(files, false) {}
  tarn::Outcome begin(std::size_t index) override {
    Require(!open_ && index < begun_.size() && !begun_[index], "each wanted file is begun once, one at a time");
    begun_[index] = open_ = true;
    return {};
  }
  tarn::Outcome take(std::string_view) override {
    Require(open_, "bytes come only between begin and end");
    return {};
  }
  tarn::Outcome end() override {
    Require(open_, "a file ends after it began");
    open_ = false;
    return {};
  }

 private:
  std::vector<bool> begun_;
  bool open_ = false;
};

std::string ArchivePath() {
  return (std::filesystem::temp_directory_path() / ("import-fuzz-" + std::to_string(getpid()) + ".zip")).string();
}

void RequirePlanStaysInTheFolder(const std::vector<SourceFile>& files) {
  ImportRequest request;
  request.gameId = "WL6";
  request.files = files;
  request.sourceTitle = "fuzz";
  const ImportPlan plan = PlanImport(request);
  for (const PlannedCopy& copy : plan.copies) {
    Require(copy.source < files.size(), "a copy comes from a file of the source");
    Require(copy.target.find_first_of("/\\") == std::string::npos, "a planned name is no path");
    Require(copy.target.size() > plan.id.size() &&
                copy.target.substr(copy.target.size() - plan.id.size() - 1) == "." + plan.id,
            "a planned name ends in the patch ID");
  }
}

}  // namespace
}  // namespace td::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace td::fuzz;
  const std::string path = ArchivePath();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::unique_ptr<td::PatchSource> source;
  const td::tarn::Outcome opened = td::OpenZipSource(path, source);
  if (!opened.ok()) {
    Require(!source && !opened.message().empty(), "an archive that cannot be listed says why");
  } else {
    for (const td::SourceFile& file : source->files())
      Require(file.name.find_first_of("/\\") == std::string::npos, "a file's name is the last part of its path");
    RequirePlanStaysInTheFolder(source->files());
    std::vector<std::size_t> all;
    for (std::size_t index = 0; index < source->files().size(); ++index) all.push_back(index);
    CheckingSink sink(all.size());
    const td::tarn::Outcome read = source->read(all, sink);
    if (!read.ok()) Require(!read.message().empty(), "a read that fails says why");
  }
  std::filesystem::remove(path);
  return 0;
}
