#pragma once
// Finding what an engine or a command will run, before add-game records
// it: a port's program by its setting variable (TARNDECK_ECWOLF, ...), else
// the first of its program names on PATH; a command's first word on PATH,
// in the game folder, or as a DOS program there (NAME.EXE, NAME.COM in any
// case); DOSBox as the runner TARNDECK_DOS_RUNNER names, else dosbox on
// PATH. What was not found says what was looked for and where.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "install/engines.h"

namespace td::setup {

// Where the look-up looks: the environment's, or a test's own.
struct EngineSearch {
  std::vector<std::string> path;  // PATH's folders, in order
  std::string gameFolder;         // the game's host folder
  // The value of a setting variable; empty when unset.
  std::string (*setting)(std::string_view name) = nullptr;
  // The host path of a DOS path (a word with "\" or a drive); null: none.
  std::function<std::string(const std::string& dosPath)> hostPathOf;
  static EngineSearch FromEnvironment(const std::string& gameFolder);
};

// How a program was found.
enum class FoundBy { kNone, kItsPath, kGameFolder, kPath, kSetting };

struct FoundProgram {
  std::string hostPath;     // the program that will run; empty when none was found
  bool dosProgram = false;  // a .EXE or .COM, run through DOSBox
  FoundBy by = FoundBy::kNone;
  std::string setting;    // the variable that named it, for kSetting
  std::string lookedFor;  // when none was found: what was looked for, and where
  bool found() const { return !hostPath.empty(); }
  // "on PATH", "in the game folder", "by TARNDECK_ECWOLF"; empty for a
  // program given by its path.
  std::string how() const;
};

// A port's program (not "a command", not DOSBox).
FoundProgram FindEngineProgram(const install::Engine& engine, const EngineSearch& search);
// The program of a command line: its first word (double quotes group).
FoundProgram FindCommandProgram(std::string_view commandLine, const EngineSearch& search);
// What runs DOS programs. For `wanted` kDosBox: the runner
// TARNDECK_DOS_RUNNER names (its first word), else the DOSBox on PATH a
// player with more than one most likely wants; `kind` is then the engine
// that DOSBox plays as (Staging and X from a stage, any other with the
// rename swap). For Staging or X: that program on PATH.
FoundProgram FindDosRunner(const EngineSearch& search, install::EngineKind wanted, install::EngineKind& kind);

}  // namespace td::setup
