#pragma once
// What `tarn check` looks at: an installation read the way the menu program
// and the launch script read it, and what would go wrong with it, one line
// a finding. For the program folder: TARNDECK.CFG itself, a rename
// journal left by a launch that was cut off, and a stage a cut-off play
// left (stage_folder.h). For each game of TARNDECK.CFG:
// its folder, its own data files (each swap family whole), the backups of a
// folder left half swapped, the IDs its ACTIVE file names, and its two
// patch lists (patch_list_check.h). For the add-ons of ADDON.CFG: their
// folders and documents, found as the add-on menu's ? finds them.
#include <map>
#include <string>
#include <vector>

namespace td {

struct CheckGroup {
  std::string heading;  // the program folder, "WL6 (C:\GAMES\WOLF3D)", the add-ons
  std::vector<std::string> findings;
};

struct CheckReport {
  std::vector<CheckGroup> groups;  // only those with findings, in the order above
  int games = 0;
  int addons = 0;
  int findings() const;
};

// `programFolder` is the host folder holding TARNDECK.CFG; `drives` map the
// DOS paths of the menu files to host folders, as for the menu program.
CheckReport CheckInstallation(const std::string& programFolder, const std::map<char, std::string>& drives);

}  // namespace td
