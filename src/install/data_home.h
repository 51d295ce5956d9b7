#pragma once
// The user's data folders by the XDG base directory rules: one rule for
// TarnDeck's own data, the release table, saves and desktop entries alike.
// A relative (or empty) XDG_DATA_HOME is ignored, as the rules say.
#include <string>
#include <string_view>

namespace td::install {

// $XDG_DATA_HOME, else $HOME/.local/share, from the two variables' values
// (either may be empty); "" when neither is an absolute path.
std::string UserDataHome(std::string_view xdgDataHome, std::string_view home);

// The folder TarnDeck keeps its data in: UserDataHome's "tarndeck".
std::string DataFolder(std::string_view xdgDataHome, std::string_view home);

}  // namespace td::install
