#pragma once
// The argument tarn starts the menu program with: byte 255, then the menu
// to open (MAIN, ADD or a game id). Any other argument is refused, so that
// the menu program is only ever started by the outer command.
#include <cstddef>
#include <string>

namespace td::install {

inline constexpr char kHandOffByte = '\xff';
inline const std::string kMainMenuHandOff = "MAIN";

inline std::string HandOffArgument(const std::string& menu) { return std::string(1, kHandOffByte) + menu; }

// `tarn play`: the menu program writes the launch of one game with these
// patch ids (blank: those of ACTIVE.) and ends, with no menu; it ends with
// status 1 and one line on standard error when the play is refused. A dry
// run (a D after the ids) writes the launch without making the ids active.
// Another engine than the first of the game's engines file is named by its
// place there, from 0: E and the number after the dry-run column.
inline std::string PlayHandOffArgument(const std::string& game, const std::string& graphics, const std::string& levels,
                                       bool dryRun = false, std::size_t enginePosition = 0) {
  auto field = [](std::string id) {
    id.resize(3, ' ');
    return id;
  };
  std::string ids = game.empty() ? "" : field(game) + field(graphics) + field(levels) + (dryRun ? "D" : "");
  if (!game.empty() && enginePosition > 0) {
    ids.resize(10, ' ');
    ids += "E" + std::to_string(enginePosition);
  }
  return HandOffArgument("PLAY ") + ids;
}

// The way back is the flag file's name, read together with the menu
// program's exit status. 0: the name says what happened (END, or ADD or a
// game id for the launch TARNDECK.BAT holds). kTerminalGoneStatus: the
// terminal went away (its input ended, it hung up, or tarn itself died)
// while the menu program waited for a key; nothing was chosen, the flag
// file still names the menu that was open, and even a game id there asks
// for no launch. tarn then runs nothing more, puts the flag back to
// MENUFLAG.TRN and stops.
inline constexpr int kTerminalGoneStatus = 3;

}  // namespace td::install
