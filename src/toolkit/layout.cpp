/*
 * Draws the common parts of a menu screen, writing text through the console of the RunScreen and
 * filling areas and boxes straight on its screen. The colour is console state that lasts between
 * calls: the drawing functions set it first, directly or through ClearStatus, and WriteAt uses
 * whatever was set last. The help texts and the other answers share rows 1 to 3, so a new one has
 * to cover or clear the old.
 */
#include "toolkit/layout.h"

#include <cmath>

#include "platform/text/text.h"
#include "toolkit/screen_primitives.h"

namespace td {
namespace {

// (80 - length) / 2 rounded to the nearest whole number, halves to the even
// neighbour (the default rounding mode).
int TitlePad(int length) { return static_cast<int>(std::nearbyint((80 - length) / 2.0)); }

// Nothing is cleared first: each line brings its own trailing blanks, up to 79 characters, to
// cover what an earlier answer left in its row.
void WriteHelp(RunScreen& screen, const char* const (&lines)[3]) {
  TextConsole& console = screen.console();
  console.setColourNumber(screen.colours.backgroundColour);
  console.locate(1, 1);
  for (const char* line : lines) console.printLine(line);
}

constexpr const char* kKeysHelp[3] = {
    "   To move the highlighted window to the desired item, use arrows, home, end,  ",
    "   pgup, pgdn. To select the item, hit enter or the space bar. Escape, q, or   ",
    "   F10 exits the current menu. ? displays game documents, s shells to DOS      "};

}  // namespace

void WriteAt(RunScreen& screen, int row, int column, const std::string& text) {
  screen.console().locate(row, column);
  screen.console().print(text);
}

void ClearInBackground(RunScreen& screen) {
  screen.console().setColourNumber(screen.colours.backgroundColour);
  screen.console().clearScreen();
}

void ShowTitle(RunScreen& screen, const std::string& text) {
  TextConsole& console = screen.console();
  console.setColourNumber(screen.colours.backgroundColour);
  std::string trimmed = text::RightTrimmed(text);
  if (trimmed.size() > 80) trimmed.resize(80);
  // A title of 70 characters gets 5 blanks on both sides; one of 75 gives 2.5, which rounds to 2.
  // The cut to 80 above keeps the pad from going below 0.
  int pad = TitlePad(static_cast<int>(trimmed.size()));
  if (pad < 0) pad = 0;
  console.locate(1, 1);
  console.print(std::string(pad, ' ') + trimmed + std::string(pad, ' '));
  console.newLine();
}

void ShowCentred(RunScreen& screen, int row, const std::string& text) {
  std::string trimmed = text::RightTrimmed(text);
  if (trimmed.size() > 80) trimmed.resize(80);
  screen.console().setColourNumber(screen.colours.backgroundColour);
  // Columns count from 1, so a text of 70 characters with its pad of 5 starts in column 6.
  WriteAt(screen, row, TitlePad(static_cast<int>(trimmed.size())) + 1, trimmed);
}

void ClearStatus(RunScreen& screen) {
  screen.console().setColourNumber(screen.colours.backgroundColour);
  // The fill takes the console's attribute, so the colour has to be set before it; it stays set
  // for the text a caller writes next.
  FillArea(screen.screen(), 1, 1, 3, 80, screen.console().attribute());
}

void DrawMenuFrame(RunScreen& screen) {
  TextConsole& console = screen.console();
  console.setColourNumber(screen.colours.menuColour);
  // The blanks cover columns 3 to 78 of rows 5 to 23, just the inside of the box, whose border
  // runs along rows 4 and 24 and columns 2 and 79.
  for (int row = 5; row <= 23; ++row) {
    console.locate(row, 3);
    console.print(std::string(76, ' '));
  }
  DrawBox(screen.screen(), 4, 2, 24, 79, screen.colours.borderType, screen.colours.borderColour & 0xff);
}

void ShowInvalidSelection(RunScreen& screen) {
  screen.machine.speaker.beep();
  ClearStatus(screen);
  WriteAt(screen, 1, 17, "Invalid selection.  Hit F1, then F2 for quick help.");
}

void ShowMemory(RunScreen& screen) {
  ClearStatus(screen);
  const MemoryFigures figures = screen.machine.memory.figures();
  const struct {
    const char* label;
    long value;
  } rows[] = {{"Near memory :", figures.nearMemory},
              {"Far memory :", figures.farMemory},
              {"Stack space :", figures.stackSpace}};
  TextConsole& console = screen.console();
  for (int row = 1; row <= 3; ++row) {
    console.locate(row, 21);
    console.print(rows[row - 1].label);
    console.nextZone();
    console.printInteger(rows[row - 1].value);
    console.newLine();
  }
}

void ShowNoDocumentation(RunScreen& screen) {
  ClearStatus(screen);
  WriteAt(screen, 2, 20, "There is no documentation for this item.");
  screen.machine.pause(1000);
}

void ShowKeysHelp(RunScreen& screen) { WriteHelp(screen, kKeysHelp); }

void ShowKeysHelpEndingWith(RunScreen& screen, const std::string& lastRow) {
  // The array below holds a bare pointer into this string, so it has to live until WriteHelp
  // returns. Padding or cutting to 79 matches the two rows above it.
  const std::string row = text::FixedText(lastRow, 79);
  const char* const lines[3] = {kKeysHelp[0], kKeysHelp[1], row.c_str()};
  WriteHelp(screen, lines);
}

void ShowMoreKeysHelp(RunScreen& screen) {
  static const char* const kLines[3] = {
      "   The following keys work on selected menus only:                             ",
      "   r refreshes/returns to current selection, m displays memory usage           ",
      "   f or Alt-S to find/search for an item; a or F3 to repeat the search         "};
  WriteHelp(screen, kLines);
}

}  // namespace td
