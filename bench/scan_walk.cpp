// (n) tarn scan of a shelf of 100,000 folders (10 x 100 x 100, three game
// folders among them), next to find -maxdepth 4 -type d of the same tree:
// both read every folder, so the ratio is what scan's walk costs over the
// plainest listing of the same folders. The two are run in turns in the
// same run on the same warm tree, so the disk's caches favour neither.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/measure.h"
#include "e2e/pty_terminal.h"
#include "support/temp_folder.h"

namespace td::bench {
namespace {

double MedianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double TimedShell(const std::string& command) {
  const auto begin = Clock::now();
  return std::system(command.c_str()) == 0 ? MillisecondsSince(begin) : -1;
}

// The shelf, folder by folder (no create_directories: its look-ups would
// make the setting up the slow part); answers how many folders it holds.
int MakeShelf(const test::TempFolder& folder) {
  namespace fs = std::filesystem;
  const fs::path shelf = folder.at("shelf");
  fs::create_directory(shelf);
  int folders = 1;
  for (int a = 0; a < 10; ++a) {
    const fs::path first = shelf / ("collection" + std::to_string(a));
    fs::create_directory(first);
    ++folders;
    for (int b = 0; b < 100; ++b) {
      const fs::path second = first / ("series" + std::to_string(b));
      fs::create_directory(second);
      ++folders;
      for (int c = 0; c < 100; ++c, ++folders) fs::create_directory(second / ("disk" + std::to_string(c)));
    }
  }
  for (const char* game : {"collection1/series7/disk3", "collection4/series50/disk99", "collection9/series99/disk0"})
    for (const char* part : {"VSWAP", "VGAHEAD", "VGAGRAPH", "VGADICT", "AUDIOHED", "AUDIOT", "MAPHEAD", "GAMEMAPS"})
      folder.write(std::string("shelf/") + game + "/" + part + ".WL6", "data\r\n");
  return folders;
}

}  // namespace

void AddScanWalk(std::vector<Measure>& measures, int runs) {
  Measure scan{"(n) tarn scan of 100,000 folders", "ms", "<= 1.2 x find", {}, ""};
  Measure find{"(n) find -maxdepth 4 -type d of the same", "ms", "", {}, ""};
  test::TempFolder folder;
  const int folders = MakeShelf(folder);
  const std::string shelf = "'" + folder.at("shelf") + "'";
  const std::string scanned =
      "'" + test::BuiltProgram("tarn") + "' scan " + shelf + " --program '" + folder.at("TD") + "' >/dev/null";
  const std::string found = "find " + shelf + " -maxdepth 4 -type d >/dev/null";
  TimedShell(found);  // the tree in the caches for both
  for (int run = 0; run < runs; ++run) {
    const double scanMs = TimedShell(scanned), findMs = TimedShell(found);
    if (scanMs >= 0) scan.values.push_back(scanMs);
    if (findMs >= 0) find.values.push_back(findMs);
  }
  if (scan.values.empty() || find.values.empty()) {
    scan.note = "tarn scan or find failed";
  } else {
    char ratio[64];
    std::snprintf(ratio, sizeof ratio, "%.2f x find (%d folders)", MedianOf(scan.values) / MedianOf(find.values),
                  folders);
    scan.note = ratio;
  }
  measures.insert(measures.end(), {scan, find});
}

}  // namespace td::bench
