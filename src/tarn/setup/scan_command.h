#pragma once
// tarn scan DIR...: the game folders below each DIR (it and up to four
// levels of folders beneath), or with no DIR the Steam and GOG folders of
// HOME (store_folders.h), each with the edition its data files show and
// whether TARNDECK.CFG lists it, and the tarn add-game line for each new
// one, quoted for a shell; with --add, each whole new one is added, once
// what a tarn cut off left in the installation is settled. The missions of
// GOG's older Spear of Destiny (M2 and M3 beside the game's M1) are no
// games of their own: each gets the tarn import line that brings it into
// the game as SD2 or SD3.
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace td::setup {

inline constexpr int kScanDepth = 4;

struct ScanOptions {
  std::string programFolder;
  std::vector<std::string> folders;  // none: the stores' folders below `home`
  std::string home;
  bool add = false;
  std::string addGameCommand;  // "tarn add-game", with --program when one was given
  std::string importCommand;   // "tarn import", the same way
  std::map<char, std::string> drives;
};

// Answers the exit status: 0, or 1 when a folder to scan is missing or an
// add failed.
int ScanFolders(const ScanOptions& options, std::ostream& out, std::ostream& err);

}  // namespace td::setup
