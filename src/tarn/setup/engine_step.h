#pragma once
// add-game's engine: which engine or command the game is to play with,
// checked before anything is written. A port must play the game and be
// found; a command's program must be found (on PATH, in the game folder,
// as a DOS program there); DOSBox needs the game's DOS program and a DOS
// runner. What it will run is said; what was not found, with where it was
// looked for, refuses the game.
#include <optional>
#include <string>

#include "install/engine_record.h"
#include "install/games.h"
#include "platform/dos/dos_disk.h"
#include "tarn/common/outcome.h"
#include "tarn/setup/engine_lookup.h"

namespace td::setup {

struct EngineRequest {
  std::optional<std::string> engine;   // --engine: an engine's name
  std::optional<std::string> command;  // --command: a command line
  const install::GameEdition* game = nullptr;
  std::string dosProgram;  // the game's DOS program found in its folder ("WOLF3D.EXE"); empty: none
  EngineSearch search;
};

struct EngineStep {
  install::EngineChoice choice;
  // What add-game says it will run: "plays with ECWolf (/usr/games/ecwolf,
  // found on PATH)".
  std::string said;
  // The game needs its engines file: an engine was named, or the command
  // is longer than the command column.
  bool kept = false;
};

tarn::Outcome ChooseEngine(const EngineRequest& request, const DosDisk& disk, EngineStep& step);

// The names of the engines, "dosbox, ecwolf, ..."; with a game id, those
// that play it.
std::string EngineNames(std::string_view gameId = {});

// An engine's title as the menus and messages show it ("ECWolf"), with the
// command of a command or DOSBox engine ("WOLF3D with DOSBox").
std::string EngineShown(const install::EngineChoice& choice);

}  // namespace td::setup
