// (l) A game folder's release told by its files: tarn scan of a 3 MB game
// folder whose release is in the user's table, next to md5sum of the same
// files, each a process started by sh, taken in turns with the files in the
// page cache. What tarn adds to reading and summing the files is its start,
// the folder's listing and the table; the ratio is the figure.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/measure.h"
#include "e2e/pty_terminal.h"
#include "support/temp_folder.h"

namespace td::bench {
namespace {

// A folder of a registered edition's data files, 3 MB together, of the
// sizes the real ones have (VSWAP takes what is left).
const std::pair<const char*, std::size_t> kFiles[] = {
    {"AUDIOHED.WL6", 1156}, {"AUDIOT.WL6", 320209},   {"GAMEMAPS.WL6", 150652}, {"MAPHEAD.WL6", 402},
    {"VGADICT.WL6", 1024},  {"VGAGRAPH.WL6", 334506}, {"VGAHEAD.WL6", 486},     {"VSWAP.WL6", 0}};

double MedianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string FirstWord(const std::string& command) {
  std::string text;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
  pclose(pipe);
  return text.substr(0, text.find(' '));
}

double Timed(const std::string& command) {
  const auto begin = Clock::now();
  return std::system(command.c_str()) == 0 ? MillisecondsSince(begin) : -1;
}

}  // namespace

void AddReleaseIdentification(std::vector<Measure>& measures, int runs) {
  Measure scan{"(l) tarn scan of a 3 MB game folder", "ms", "<= 1.2 x md5sum", {}, ""};
  Measure md5sum{"(l) md5sum of its 8 files", "ms", "", {}, ""};
  test::TempFolder folder;
  std::string table = "release\tlabel\tfile\tsize\tmd5\tsha1\tsha256\n";
  std::string files;
  std::size_t total = 0;
  unsigned state = 4242;
  for (const auto& [name, given] : kFiles) {
    const std::size_t size = given != 0 ? given : 3000000 - total;
    std::string bytes(size, '\0');
    for (char& c : bytes) {
      state = state * 1103515245 + 12345;
      c = static_cast<char>(state >> 16);
    }
    folder.write(std::string("game/") + name, bytes);
    total += size;
    const std::string path = folder.at(std::string("game/") + name);
    files += " '" + path + "'";
    table += std::string("bench\tBench release\t") + name + "\t" + std::to_string(size) + "\t" +
             FirstWord("md5sum '" + path + "'") + "\t-\t-\n";
  }
  folder.write("home/data/tarndeck/releases.tsv", table);
  folder.makeFolder("TD");
  const std::string tarn = "HOME='" + folder.at("home") + "' XDG_DATA_HOME='" + folder.at("home/data") + "' '" +
                           test::BuiltProgram("tarn") + "' scan --program '" + folder.at("TD") + "' '" +
                           folder.at("game") + "'";
  if (std::system((tarn + " | grep -q 'WL6 release: Bench release'").c_str()) != 0) {
    scan.note = "tarn scan did not tell the release";
    measures.insert(measures.end(), {scan, md5sum});
    return;
  }
  for (int run = 0; run < runs; ++run) {
    const double ours = Timed(tarn + " >/dev/null");
    const double theirs = Timed("md5sum" + files + " >/dev/null");
    if (ours >= 0) scan.values.push_back(ours);
    if (theirs >= 0) md5sum.values.push_back(theirs);
  }
  if (!scan.values.empty() && !md5sum.values.empty()) {
    char ratio[48];
    std::snprintf(ratio, sizeof ratio, "%.2f x md5sum", MedianOf(scan.values) / MedianOf(md5sum.values));
    scan.note = ratio;
  }
  measures.insert(measures.end(), {scan, md5sum});
}

}  // namespace td::bench
