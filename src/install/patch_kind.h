#pragma once
// The two kinds of patch a game has, each with its own list file and its
// own slot in the ACTIVE record: graphics and levels.
namespace td::install {

enum class PatchKind { kGraphics, kLevels };

}  // namespace td::install
