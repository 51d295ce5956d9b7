#pragma once
// The rename lines of a game's swap, written once for the launch script and
// for every reader that follows them (tarn's stage of a game): the same
// families, in the same order, with the same tests.
#include <string>
#include <vector>

namespace td::install {

// The IDs a swap is made of, as the script spells them (three characters
// each, as the launch values hold them).
struct SwapIds {
  std::string data;      // the game's data extension (WL6)
  std::string graphics;  // the active graphics patch
  std::string levels;    // the active levels patch
};

// The tests that tell a backup of an interrupted run is still there
// ("if exist VSWAP.ORG"): the script makes no second swap then.
std::vector<std::string> InterruptedSwapTests();

// Swap in, a family at a time when the patch has its marker: the game's
// own files go to ORG, the patch's files take the game's extension.
std::vector<std::string> SwapInLines(const SwapIds& ids);

// Put back, the same families in the same order, where the backup shows
// the family was swapped.
std::vector<std::string> PutBackLines(const SwapIds& ids);

}  // namespace td::install
