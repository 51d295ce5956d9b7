#pragma once
// One row of the benchmark table: its values over the runs, what it aims
// at, and a note when it could not be measured.
#include <chrono>
#include <string>
#include <vector>

namespace td::bench {

using Clock = std::chrono::steady_clock;

inline double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Measure {
  std::string name;
  std::string unit;
  std::string target;
  std::vector<double> values;
  std::string note;  // why it was not measured, or what to know about it
};

// (i) one play of a real DOS program in DOSBox through tarn, next to the
// same program in a plain DOSBox; dosbox_cycle.cpp.
void AddDosBoxCycle(std::vector<Measure>& measures, int runs);

// (l) tarn scan telling a 3 MB game folder's release, next to md5sum of
// its files; release_identification.cpp.
void AddReleaseIdentification(std::vector<Measure>& measures, int runs);
// (n) tarn scan of a shelf of 100,000 folders next to find of the same
// tree; scan_walk.cpp.
void AddScanWalk(std::vector<Measure>& measures, int runs);

}  // namespace td::bench
