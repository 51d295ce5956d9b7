#pragma once
// How a DOS program (.COM or .EXE) is started on Linux: the command line of
// DOSBox that mounts the program's folder as C:, starts the program there
// with its command tail and ends with it, or the command line of the runner
// the user named in TARNDECK_DOS_RUNNER. Also where DOSBox's own messages
// go and how a DOSBox that gave up is recognised in them.
#include <optional>
#include <string>
#include <vector>

#include "platform/interpreter/dosbox_flavour.h"

namespace td::dos_runner {

// A DOS program as a batch line started it.
struct DosProgram {
  std::string hostFolder;  // the folder holding the program
  std::string fileName;    // its name as spelt on disk
  std::string tail;        // everything after the command word, exactly
};

struct RunnerCommand {
  std::vector<std::string> argv;
  std::string refusal;  // when not empty, why the program cannot be run (and argv is empty); it does not name it
};

// The most DOS puts into a program's command tail.
constexpr std::size_t kMaxTail = 126;

// What DOSBox is given for one game beyond its program.
struct GameSettings {
  std::string conf;      // the game's own configuration file; empty: none
  std::string userConf;  // the user's primary configuration where it has to be named and exists; empty: none
  std::string overlay;   // the folder that takes the game's writes where DOSBox mounts overlays; empty: none
};

// DOSBox with -c commands: unmount C: (the user's own configuration may
// have mounted it), mount the program's folder as C: (and over it the
// overlay, where this DOSBox has one), change there, run the program,
// exit. Every -c is one argument, so no host shell sees it. The game's own
// settings come before them, over the user's as this DOSBox layers them
// (LayeringOf).
RunnerCommand DosBoxCommand(const DosBox& dosBox, const DosProgram& program, const GameSettings& game = {});

// TARNDECK_DOS_RUNNER split into words, then three arguments: the program's
// host folder, its file name and its command tail (so "$2$3" is the DOS
// command line).
RunnerCommand CustomRunnerCommand(const std::string& runner, const DosProgram& program);

// $XDG_STATE_HOME/tarndeck/dosbox.log, else $HOME/.local/state/tarndeck/
// dosbox.log; empty when neither is set.
std::string LogPath(const char* xdgStateHome, const char* home);

// Where DOSBox will draw the game: a window; the terminal, on its standard
// output (SDL's text drivers, caca and aalib, named in SDL_VIDEODRIVER); or
// nowhere readable: without a display (a console, an ssh session) and no
// driver named, SDL falls back to drawing the terminal as ASCII art, or
// gives up.
enum class Screen { kWindow, kTerminal, kNone };
Screen ScreenOf(const char* sdlVideoDriver, const char* display, const char* waylandDisplay);

// The one line said for a play without a display, naming the log.
std::string NoDisplayRefusal(const std::string& log);

// Makes the log's folder and empties the log; false when it cannot be
// written (DOSBox's messages then stay on the terminal).
bool PrepareLog(const std::string& path);

// The reason DOSBox gave for stopping ("Exit to error: ..."), taken from
// its messages, or nothing when it did not give up.
std::optional<std::string> DosBoxError(const std::string& messages);

// The DOSBox error in the log at `path`, if any.
std::optional<std::string> DosBoxErrorInLog(const std::string& path);

}  // namespace td::dos_runner
