#include "program/error_screen.h"

#include <exception>

#include "platform/dos/dos_errors.h"
#include "toolkit/dos_services.h"
#include "toolkit/layout.h"

namespace td {
namespace {

// A path too long for one row loses its beginning, so the end of the path,
// the part that usually tells which folder is missing, stays readable.
std::string DirectoryMessage(const std::string& path) {
  const std::string before = "Directory ";
  const std::string after = " not found.";
  const std::size_t room = 80 - before.size() - after.size();
  std::string shown = path;
  if (shown.size() > room) shown = "..." + shown.substr(shown.size() - (room - 3));
  return before + shown + after;
}

}  // namespace

std::string ErrorMessage(int errorNumber, const std::string& missingFolder) {
  if (errorNumber == dos_error::kPathNotFound) return DirectoryMessage(missingFolder);
  return std::string(dos_error::ScreenText(errorNumber));
}

void ErrorScreen(RunScreen& screen, int errorNumber, const std::string& missingFolder) {
  TextConsole& console = screen.console();
  console.setColourNumber(screen.colours.backgroundColour);
  ClearStatus(screen);
  console.locate(3, 67);
  console.print("Error = ");
  console.printInteger(errorNumber);
  screen.machine.speaker.beep();
  // A step that names its file says which folder on its own line.
  const bool named = !screen.toolkit.detail().empty();
  std::string message =
      errorNumber == dos_error::kPathNotFound && named ? std::string() : ErrorMessage(errorNumber, missingFolder);
  if (!message.empty()) ShowTitle(screen, message);
  // What the failing step adds (how many lines a reader dropped) goes on the
  // free row between the message and the number.
  if (!screen.toolkit.detail().empty()) ShowCentred(screen, 2, screen.toolkit.detail());
  // An error raised while the run is already being left (a file closed on
  // the way out after the terminal went away) gets no wait: the keyboard
  // would throw again, out of a destructor.
  if (std::uncaught_exceptions() > 0) return;
  WaitForKey(screen.toolkit);
}

}  // namespace td
