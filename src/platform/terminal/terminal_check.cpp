#include "platform/terminal/terminal_check.h"

#include <unistd.h>

#include <cstdlib>

#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

namespace td {
namespace {

// Reads the terminal description without taking the terminal: setupterm
// writes nothing, and the description is let go again at once.
bool PlacesItsCursor(int outputFd) {
  int error = 0;
  if (setupterm(nullptr, outputFd, &error) != OK) return true;  // unknown: the display falls back to vt100
  TERMINAL* description = cur_term;
  const char* cup = tigetstr("cup");
  const bool places = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  del_curterm(description);
  return places;
}

}  // namespace

std::optional<std::string> TerminalProblem(int inputFd, int outputFd) {
  if (auto problem = DescriptorProblem(inputFd, outputFd)) return problem;
  if (!PlacesItsCursor(outputFd)) return CursorPlacementProblem();
  return std::nullopt;
}

std::optional<std::string> DescriptorProblem(int inputFd, int outputFd) {
  if (!isatty(inputFd)) return "needs a terminal, and standard input is not one";
  if (!isatty(outputFd)) return "needs a terminal, and standard output is not one";
  return std::nullopt;
}

std::string CursorPlacementProblem() {
  const char* term = std::getenv("TERM");
  return std::string("needs a terminal that can place its cursor, and TERM=") + (term ? term : "") + " cannot";
}

}  // namespace td
