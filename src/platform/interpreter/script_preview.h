#pragma once
// What a game's launch script would rename, read from the script's lines
// before it runs: they are followed against the names in the game folder as
// the interpreter would take them, on the same DOS disk, so the list is the
// one the play then makes, in its order. Nothing on the disk changes. Both
// `tarn play --dry-run` and the menu program's list of a play's renames
// come from here.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos_disk.h"

namespace td {

struct LaunchPreview {
  std::string folder;               // the host folder the renames happen in
  std::vector<std::string> swapIn;  // "OLD NEW", before the game
  std::string game;                 // the command line that runs the game
  // What it runs when its command is a wrapper that starts an engine:
  // "ECWolf: /usr/games/ecwolf --data wl6 -nowait"; empty: itself.
  std::string gameRuns;
  std::vector<std::string> putBack;  // "OLD NEW", after the game
  // Source patterns of the put-back that also take files the game makes
  // meanwhile (a new saved game), with their targets: "PATTERN TARGET".
  std::vector<std::string> alsoPutBack;
  // Why the game would not start (an earlier swap is still in place); empty: it would.
  std::string notStarted;
};

// A wrapper: a batch file named on the game line that starts an engine as
// "COMMAND %1 ... %9". Its engine's name and that command line.
struct WrapperRun {
  std::string engine;
  std::string commandLine;
};
// The wrapper a command word names; none for a word that names none.
using WrapperLookup = std::function<std::optional<WrapperRun>(const std::string& commandWord)>;

LaunchPreview PreviewLaunch(const std::vector<std::string>& scriptLines, const DosDisk& disk,
                            const WrapperLookup& wrapperOf = {});

// The preview as tarn prints it.
std::vector<std::string> PreviewLines(const LaunchPreview& preview);

}  // namespace td
