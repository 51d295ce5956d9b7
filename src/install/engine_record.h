#pragma once
// ENGINES.<game id>: the engines a game plays in, one a line, the first the
// one "Play the game" (and the game line's command) runs. A line is the
// engine's name as `--engine` spells it, a tab, its command, and, when the
// engine is DOSBox with settings of the game's own, a tab and the host path
// of that configuration file (empty when it has none), and for DOSBox
// Staging and DOSBox-X a tab and the host path of the DOSBox add-game
// found; CR LF ends each line. The command is the host
// path of the engine's program, or, for "a command" and for DOSBox's DOS
// program, the whole command line as the player gave it.
//
// Tabs part the fields because a command and a path may hold blanks and
// quotes; neither a command nor a path of this program holds a tab.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "install/engines.h"
#include "install/file_bounds.h"
#include "platform/text/text_bound.h"

namespace td::install {

struct EngineChoice {
  EngineKind kind = EngineKind::kCommand;
  std::string command;
  std::string dosboxConf;       // a host path; empty for none
  std::string dosBoxProgram{};  // the DOSBox that plays from a stage, a host path; empty: looked for on PATH
  friend bool operator==(const EngineChoice&, const EngineChoice&) = default;
};

// "ENGINES." and the game id, in the program folder.
std::string EnginesFileName(std::string_view gameId);

// A game has a handful of engines at most; the file holds a few of each.
inline constexpr std::size_t kEnginesMost = 12;
// A command line: a program's path and its arguments.
inline constexpr std::size_t kEngineCommandMost = kHostPathMost;
inline constexpr std::size_t kEngineLineMost = 16 + 1 + kEngineCommandMost + 1 + kHostPathMost + 1 + kHostPathMost;
inline constexpr TextBound kEnginesFileBound{kEnginesMost * (kEngineLineMost + 2) + 1, kEngineLineMost};
// The patch journal keeps the files of a setup change as it keeps lists, in
// room for a menu file at its largest.
static_assert(kEnginesFileBound.mostBytes <= kMenuFileBytes);

// What a reading of the file found: the engines of the lines it could read,
// in order, and the numbers (from 1) of the lines it could not (an unknown
// engine name, no command, a field too many), which `tarn check` reports.
// Blank lines are neither.
struct EnginesReading {
  std::vector<EngineChoice> engines;
  std::vector<std::size_t> unreadLines;
};
EnginesReading ReadEngines(std::string_view text);
// The engines of the lines it can read; the others are skipped.
std::vector<EngineChoice> ParseEngines(std::string_view text);

// Why the choice cannot be a line of the file (a tab or a line end in a
// field, a field too long, no command); empty when it can.
std::string EngineChoiceProblem(const EngineChoice& choice);
// The file's bytes: a line for each engine, CR LF after each.
std::string EnginesText(const std::vector<EngineChoice>& engines);

}  // namespace td::install
