#pragma once
// What a play on a stage is: for an engine that is given its files
// (ECWolf, LZWolf, BStone, and DOSBox Staging and DOSBox-X, which mount
// the stage as C: with the saves folder as an overlay over it), the game's
// files under the names the rename swap would give them, the engine's
// program and command line, and the saves folder of the game and levels.
// stageplay_command.h plays it.
#include <string>
#include <vector>

#include <functional>
#include "install/engines.h"
#include "install/staged_play_words.h"
#include "platform/interpreter/dosbox_flavour.h"
#include "tarn/loop/stage_names.h"

namespace td {

struct StagedPlan {
  const install::Engine* engine = nullptr;
  install::StagedPlayWords words;
  std::string program;      // the engine's host program
  std::string gameFolder;   // host path
  std::string savesFolder;  // host path, made at the play
  // What the stage holds: every file of the game for ECWolf and LZWolf,
  // which read their data from their working folder; only the patch's for
  // BStone, which reads its mod folder before the game's.
  std::vector<StagedName> staged;
  std::vector<StagedName> patchFiles;  // the patch's files among the staged ones
  std::vector<std::string> extension;  // the levels patch's command extension, word by word
  std::string refusal;                 // why the play cannot be; empty: it can
  // For DOSBox: which one, the DOS program on the stage (its file name)
  // and its command tail (the engine line's arguments, then the levels
  // patch's extension), the game's own settings and the user's before them
  // where this DOSBox needs them named.
  dos_runner::DosBox dosBox;
  std::string dosProgram;
  std::string dosTail;
  std::string dosBoxConf;
  std::string userConf;
};

// Where the play finds what it needs besides its words: the engine's
// program as the game's engines file (in the program folder) names it,
// else as its setting names it, else on PATH (`findOnPath` answers a
// program name's host path, "" for none).
struct StagedPlayPlace {
  std::string programFolder;
  std::function<std::string(const std::string&)> findOnPath;
  // A word of the extension as the engine is given it (a DOS path as the
  // host path it names, as for any host program); none: as it stands.
  std::function<std::string(const std::string&)> hostArgument;
  // The user's own DOSBox configuration where the DOSBox needs it named
  // (CommandInterpreter::userConfFor); none: not named.
  std::function<std::string(const dos_runner::DosBox&)> userConf;
};

// What the play would be, with nothing made.
StagedPlan PlanStagedPlay(const install::StagedPlayWords& words, const std::string& gameFolder,
                          const StagedPlayPlace& place);

// The engine's command line for the stage at `stageFolder`, and the folder
// it runs in. For DOSBox, the stage is C: and the saves folder lies over it.
std::vector<std::string> EngineArgv(const StagedPlan& plan, const std::string& stageFolder);
std::string EngineFolder(const StagedPlan& plan, const std::string& stageFolder);

// What `tarn play --dry-run` says of a staged play.
std::vector<std::string> StagedPreviewLines(const StagedPlan& plan);

}  // namespace td
