#pragma once
// Whether a pair of descriptors can carry the full-screen menus, asked before
// anything is written to them: a file or a pipe would be filled with escape
// codes, and a terminal that cannot place its cursor (TERM=dumb, an editor's
// shell window) would show them as garbage.
#include <optional>
#include <string>

namespace td {

// Nothing when the menus can be drawn there; else the one line saying why
// not, worded to follow the program's name ("tarn: needs a terminal, ...").
// An unset or unknown TERM passes: the display then speaks vt100.
std::optional<std::string> TerminalProblem(int inputFd = 0, int outputFd = 1);

// The two halves of that question, for the display, which reads the
// terminal's description only once, as curses takes the terminal: whether
// both descriptors are a terminal (nothing read), and the line for a
// description without cursor placement.
std::optional<std::string> DescriptorProblem(int inputFd, int outputFd);
std::string CursorPlacementProblem();

}  // namespace td
