#pragma once
// The releases tarn knows: the shipped table with the user's own
// releases.tsv added, read from $XDG_DATA_HOME/tarndeck (without
// XDG_DATA_HOME, ~/.local/share/tarndeck). A faulty line of the user's
// table is left out; tarn check names it.
#include <string>

#include "install/releases.h"

namespace td::releases {

struct KnownReleases {
  install::ReleaseTable table;  // the shipped releases, then the user's
  std::string userTable;        // the user's table's path; "" when no HOME or XDG_DATA_HOME says where
  bool userTableFound = false;
  std::vector<std::string> userProblems;  // "line 3: ..." of the user's table
};

// Read once a run.
const KnownReleases& Known();

// Reads the table of the shipped releases and the user's at `userTable`
// ("" for none); for the tests, and for Known().
KnownReleases ReadKnownReleases(const std::string& userTable);

std::string UserReleaseTablePath();

}  // namespace td::releases
