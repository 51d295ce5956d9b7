#pragma once
// How an attribute byte (background * 16 + foreground, BIOS colour order) is
// drawn on a terminal, decided without the terminal so it can be tested.
#include <cstdint>

namespace td {

enum class ColourDepth { kNone, kEight, kSixteen };

// No colours when the terminal has none or NO_COLOR is set (to anything but
// an empty text); 16 where the terminal has them, else 8.
ColourDepth ChooseColourDepth(bool hasColours, int colours, const char* noColourEnv);

struct CellLook {
  int foreground = 7;  // terminal colour numbers (ANSI order); unused for kNone
  int background = 0;
  bool bold = false;
  bool reverse = false;
  bool operator==(const CellLook&) const = default;
};

// BIOS colour (0-15) to the terminal's colour number: the BIOS puts blue in
// bit 0 and red in bit 2, ANSI the other way round; bright colours are 8-15.
int TerminalColour(int biosColour);

// The blink bit is ignored, as the background then takes only 8 colours.
// With 8 colours a bright foreground is drawn bold. Without colours a cell
// is shown in reverse video when its background is brighter than its
// foreground: that is the shape of a highlight bar or a lit field (dark text
// on a light bar), while the ordinary body of a menu (light text on a dark
// ground, whatever the colours) stays plain. It is decided per cell, so the
// rule needs no look at the rest of the screen and cannot make a whole
// screen flip when one region changes. Bright foregrounds in plain cells are
// bold, so that a highlight drawn in a brighter text colour still shows.
CellLook LookOfCell(std::uint8_t attribute, ColourDepth depth);

}  // namespace td
