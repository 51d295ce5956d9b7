/*
 * Stateless mapping from a BIOS attribute byte to terminal drawing attributes: the caller first
 * settles a colour depth, then passes it in with each cell's byte.
 */
#include "platform/terminal/terminal_colours.h"

namespace td {
namespace {

// Brightness of the 16 CGA colours (luma of their RGB values, 0-255).
constexpr int kBrightness[16] = {0, 19, 100, 119, 51, 70, 100, 170, 85, 104, 185, 204, 136, 155, 236, 255};

}  // namespace

ColourDepth ChooseColourDepth(bool hasColours, int colours, const char* noColourEnv) {
  if (noColourEnv != nullptr && noColourEnv[0] != '\0') return ColourDepth::kNone;
  // Below 8 counts as none, because kEight hands out colour numbers 0 to 7.
  if (!hasColours || colours < 8) return ColourDepth::kNone;
  return colours >= 16 ? ColourDepth::kSixteen : ColourDepth::kEight;
}

int TerminalColour(int biosColour) {
  constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // Bit 3 passes through unchanged: 12 gives kAnsi[4] + 8 = 9.
  return kAnsi[biosColour & 7] + (biosColour & 8);
}

CellLook LookOfCell(std::uint8_t attribute, ColourDepth depth) {
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  bool bright = (foreground & 8) != 0;
  CellLook look;
  switch (depth) {
    case ColourDepth::kSixteen:
      look.foreground = TerminalColour(foreground);
      look.background = TerminalColour(background);
      break;
    case ColourDepth::kEight:
      // Numbers above 7 may not exist here, so bold carries the bright bit.
      look.foreground = TerminalColour(foreground & 7);
      look.background = TerminalColour(background);
      look.bold = bright;
      break;
    case ColourDepth::kNone:
      // 0x70 compares 170 with 0 and reverses; 0x1F, 19 with 255, stays plain and bold; equal
      // brightness never reverses.
      look.reverse = kBrightness[background] > kBrightness[foreground];
      look.bold = bright && !look.reverse;
      break;
  }
  return look;
}

}  // namespace td
