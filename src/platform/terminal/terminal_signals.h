#pragma once
// Signals around the terminal: SIGWINCH and SIGHUP turned into a byte on a
// pipe that the keyboard's wait loop polls (so the redraw, or the end of the
// run, happens outside the handler), and a last-resort restore of the
// terminal when a signal ends the program.
#include <string_view>

struct termios;

namespace td::terminal_signals {

// The read end of the resize pipe; the SIGWINCH handler is installed on the
// first call (again on every call, so it wins over a library's own handler).
// -1 when no pipe could be made.
int ResizeWakeFd();
// Empties the resize pipe; true when a SIGWINCH came since the last call.
bool TakeResize();

// From now on a SIGHUP ends the program's input instead of the program: it
// is noted, and the keyboard's waits end as at the end of the input. This
// holds also when the program was started with SIGHUP ignored (nohup): a
// menu whose terminal is gone has no one left to choose, and the kernel's
// parent-death signal, SIGHUP too, must not be lost.
void WatchHangUp();
// True once a SIGHUP came after WatchHangUp().
bool HungUp();

// Arms the restore run when SIGINT, SIGTERM, SIGHUP, SIGQUIT or a crash
// signal arrives while the terminal is taken: the reset bytes are written to
// `fd` and the terminal modes are set back to `shellModes`; then the signal
// takes its default action. Signals the program was started ignoring stay
// ignored, and a watched SIGHUP stays watched. Called before the curses
// library starts, so that it finds these handlers in place and leaves them
// alone.
void ArmRestore(int fd, const termios& shellModes);
// What to write to put the terminal's screen back (attributes off, cursor
// shown in its own style, normal screen); known only once the terminal
// description is read, and set again when it changes.
void SetResetBytes(std::string_view resetBytes);
// Back to the handlers there were before ArmRestore().
void DisarmRestore();
// Whether the program holds the terminal now (not between suspend and resume).
void SetTerminalTaken(bool taken);

// Stops the program's whole process group, as a shell's Ctrl-Z stops a job
// (so the command that started the program stops too), and returns once the
// group is continued. SIGTSTP takes its default action for this, whatever
// handler curses has put in; a program started with SIGTSTP ignored, by a
// shell that could not continue it, does not stop.
void StopProcessGroup();

}  // namespace td::terminal_signals
