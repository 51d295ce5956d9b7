#pragma once
// Whether a graphics patch was made for the game's release: a VGAHEAD
// indexes the VGAGRAPH its program was built with, so one of another size
// than the game's own shows the wrong pictures (or none) in this game's
// program. tarn import and tarn check warn of it, and name the releases
// whose VGAHEAD has the patch's size.
#include <cstdint>
#include <string>

#include "install/releases.h"

namespace td::releases {

// "" when the sizes agree, or when neither is the size of a known release's
// VGAHEAD of the edition; else the warning, beginning "its VGAHEAD ...".
std::string VgaheadMismatch(std::uint64_t patchSize, std::uint64_t gameSize, const std::string& edition,
                            const install::ReleaseTable& table);

}  // namespace td::releases
