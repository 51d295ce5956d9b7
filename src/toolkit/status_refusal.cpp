/*
 * Writes a message on the screen with a beep and waits for a key. ShowRefusal takes the same path
 * as AskOnStatus and drops the key.
 */
#include "toolkit/status_refusal.h"

#include <cmath>

#include "toolkit/dos_services.h"
#include "toolkit/screen_primitives.h"

namespace td {

RefusalLine CentredRefusalLine(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  const std::string_view trimmed = text.substr(0, end == std::string_view::npos ? 0 : end + 1);
  // (80 - length) / 2, halves to the even neighbour, as the titles round it.
  const int pad = std::max(0, static_cast<int>(std::nearbyint((80 - static_cast<int>(trimmed.size())) / 2.0)));
  // For 27 characters the half is 26.5 and pad is 26, so the line fills 79 cells. Texts of 80 or
  // more get no blanks.
  const std::string blanks(static_cast<std::size_t>(pad), ' ');
  return {1, 1, blanks + std::string(trimmed) + blanks};
}

void ShowRefusal(Toolkit& toolkit, int backgroundColour, const Refusal& refusal) {
  AskOnStatus(toolkit, backgroundColour, refusal);
}

KeyCode AskOnStatus(Toolkit& toolkit, int backgroundColour, const Refusal& refusal) {
  Machine& machine = toolkit.machine;
  machine.speaker.beep();
  TextConsole& console = machine.console;
  console.setColourNumber(backgroundColour);
  // Cleared after the colour is set, because the blanks take the console's current attribute.
  if (refusal.clearsStatus) FillArea(machine.screen, 1, 1, 3, 80, console.attribute());
  for (const RefusalLine& line : refusal.lines) {
    console.locate(line.row, line.column);
    console.print(line.text);
  }
  return WaitForKey(toolkit);
}

}  // namespace td
