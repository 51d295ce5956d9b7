#pragma once
// .zip archives for the import tests and benchmarks, written with
// libarchive's writer, entries exactly as given: paths with folders,
// absolute ones and ".." included, and symbolic links.
#include <string>
#include <vector>

namespace td::test {

struct ZipEntry {
  std::string path;
  std::string bytes;  // the file's contents, or a link's target
  bool link = false;
};

// Writes the archive (deflated entries) to a host path; throws on failure.
void WriteZip(const std::string& hostPath, const std::vector<ZipEntry>& entries);

}  // namespace td::test
