#pragma once
// The argument tarn starts the menu program with: byte 255, then the menu
// to open (MAIN, ADD or a game id). Any other argument is refused, so that
// the menu program is only ever started by the outer command.
#include <string>

namespace td::install {

inline constexpr char kHandOffByte = '\xff';
inline const std::string kMainMenuHandOff = "MAIN";

inline std::string HandOffArgument(const std::string& menu) { return std::string(1, kHandOffByte) + menu; }

}  // namespace td::install
