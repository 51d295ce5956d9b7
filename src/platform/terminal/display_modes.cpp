#include "platform/terminal/display_modes.h"

#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

namespace td::display_modes {
namespace {

// Leave the alternate screen, show the cursor, attributes off: what any
// terminal of the xterm kind understands, without a description.
constexpr std::string_view kXtermReset = "\x1b[0m\x1b[?25h\x1b[?1049l";

// The screen's part, from the description curses reads for TERM; nothing
// when there is none to read (TERM unset or unknown, and no vt100 either).
std::string FromDescription(int outputFd) {
  TERMINAL* before = cur_term;
  int error = 0;
  if (setupterm(nullptr, outputFd, &error) != OK && setupterm("vt100", outputFd, &error) != OK) {
    set_curterm(before);
    return {};
  }
  std::string bytes = PlainCapability("sgr0") + PlainCapability("cnorm");
  // The cursor's own style back, as the display puts it back (Se, else
  // style 0 through Ss): a killed program may have shaped it.
  std::string ownStyle = PlainCapability("Se");
  const std::string setStyle = PlainCapability("Ss");
  if (ownStyle.empty() && !setStyle.empty()) {
    const char* style = tiparm(setStyle.c_str(), 0);
    if (style != nullptr) ownStyle = style;
  }
  bytes += ownStyle;
  const std::string normalScreen = PlainCapability("rmcup");
  bytes += normalScreen.empty() ? "\r\n" : normalScreen;
  del_curterm(set_curterm(before));
  return bytes;
}

}  // namespace

// Only a terminal that needs delays asks for them; sent as they stand they
// would be shown as text.
std::string PlainCapability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  std::string bytes = value;
  for (std::size_t at; (at = bytes.find("$<")) != std::string::npos;) {
    const std::size_t end = bytes.find('>', at);
    if (end == std::string::npos) break;
    bytes.erase(at, end + 1 - at);
  }
  return bytes;
}

std::string ResetAfterDeath(int outputFd) {
  std::string bytes;
  for (const HeldMode& mode : kHeldModes) bytes += mode.off;
  const std::string screen = FromDescription(outputFd);
  return bytes + (screen.empty() ? std::string(kXtermReset) : screen);
}

}  // namespace td::display_modes
