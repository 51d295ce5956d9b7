#pragma once
// tarn add-game FOLDER: a game's folder into an installation in one step.
// The edition comes from the data files (game_detection.h), the command
// from the edition's DOS program in the folder, or --command (a Linux
// source port, say). TARNDECK.CFG gets the game's line before the editor
// and leave items, with the folder spelt as a DOS path through the drives
// (C: is /), which the game menu and the launch script change into; the
// program folder gets GRAPHICS.<id> and LEVELS.<id>, each with the entry
// 000 for the game's own files, and the game folder ACTIVE.<id> naming
// them, so the first visit of the game's menu shows them and plays. A Spear
// folder that keeps its other missions beside the one in place gets an
// entry of each in both new lists (spear_folders.h). A list or ACTIVE file
// that is there is kept as it is. The engine or command is checked first
// (engine_step.h); one that needs the engines file (an engine named, a
// command too long for the column) gets ENGINES.<id>, and the line's
// command column the name of its first wrapper. A second add-game of the
// same folder with --engine or --command adds that engine to the file
// instead of a line. What a tarn cut off left
// in the installation is settled first, as at tarn's start.
#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace td::setup {

struct AddGameOptions {
  std::string programFolder;  // absolute host folder holding TARNDECK.CFG
  std::string folder;         // the game's folder, a host path as given
  std::optional<std::string> id;
  std::optional<std::string> title;
  std::optional<std::string> command;
  // The engine to play with (install/engines.h); a game listed already from
  // the same folder gets it as one more engine.
  std::optional<std::string> engine;
  bool dryRun = false;
  std::map<char, std::string> drives;
};

// Answers the exit status: 0 added (or planned, for a dry run), 1 refused
// or failed (the reasons on `err`; nothing is changed then).
int AddGame(const AddGameOptions& options, std::ostream& out, std::ostream& err);

}  // namespace td::setup
