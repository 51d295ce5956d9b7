#pragma once
// Which DOSBox engine a game added to play in DOSBox gets: the DOSBox found
// on PATH decides, once, when the game is added, since the launch script
// that plays it is written before any DOSBox is looked for. DOSBox Staging
// and DOSBox-X mount the save folder over a stage, so they play with no
// rename; any other DOSBox (Debian's 0.74) takes the rename swap.
#include <string>
#include <vector>

#include "install/engines.h"

namespace td {

struct DosBoxEngine {
  std::string program;  // host path; empty: none found
  install::EngineKind kind = install::EngineKind::kDosBox;
};

// For `wanted` kDosBox, the DOSBox a player with more than one most likely
// wants, told apart by file name (dosbox-staging, else dosbox-x, else
// dosbox), and the engine its kind plays as; for Staging or X, that program
// on PATH alone.
DosBoxEngine FindDosBoxEngine(const std::vector<std::string>& path, install::EngineKind wanted);

}  // namespace td
