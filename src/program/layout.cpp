/*
 * Paints the status rows and the menu frame in two ways: text goes through the console at its
 * cursor and in its current colour, while fills and boxes go to the screen with the attribute or
 * colour passed in. The console colour a routine sets stays in force after it returns, so a later
 * WriteAt prints in whatever was set last: the menu colour after DrawMenuFrame, the background
 * colour after the status routines.
 */
#include "program/layout.h"

#include <cmath>

#include "toolkit/screen_primitives.h"

namespace td {
namespace {

// (80 - length) / 2 rounded to the nearest whole number, halves to the even
// neighbour (the default rounding mode).
int TitlePad(int length) { return static_cast<int>(std::nearbyint((80 - length) / 2.0)); }

// Does not clear the status rows first: the blanks that pad the help lines overwrite what stood
// there.
void WriteHelp(Run& run, const char* const (&lines)[3]) {
  TextConsole& console = run.console();
  console.setColourNumber(run.colours.backgroundColour);
  console.locate(1, 1);
  for (const char* line : lines) console.printLine(line);
}

}  // namespace

void WriteAt(Run& run, int row, int column, const std::string& text) {
  run.console().locate(row, column);
  run.console().print(text);
}

void ClearInBackground(Run& run) {
  run.console().setColourNumber(run.colours.backgroundColour);
  run.console().clearScreen();
}

void ShowTitle(Run& run, const std::string& text) {
  TextConsole& console = run.console();
  console.setColourNumber(run.colours.backgroundColour);
  std::string trimmed = RightTrimmed(text);
  if (trimmed.size() > 80) trimmed.resize(80);
  int pad = TitlePad(static_cast<int>(trimmed.size()));
  if (pad < 0) pad = 0;
  console.locate(1, 1);
  console.print(std::string(pad, ' ') + trimmed + std::string(pad, ' '));
  console.newLine();
}

void ShowCentred(Run& run, int row, const std::string& text) {
  std::string trimmed = RightTrimmed(text);
  if (trimmed.size() > 80) trimmed.resize(80);
  run.console().setColourNumber(run.colours.backgroundColour);
  // The pad counts the blank columns to the left, so the text starts one further on: 10 characters
  // give a pad of 35 and fill columns 36 to 45.
  WriteAt(run, row, TitlePad(static_cast<int>(trimmed.size())) + 1, trimmed);
}

void ClearStatus(Run& run) {
  run.console().setColourNumber(run.colours.backgroundColour);
  FillArea(run.screen(), 1, 1, 3, 80, run.console().attribute());
}

void DrawMenuFrame(Run& run) {
  TextConsole& console = run.console();
  console.setColourNumber(run.colours.menuColour);
  // Blanks the inside of the box drawn below: 76 blanks from column 3 end at column 78, just
  // within the sides at 2 and 79, as rows 5 to 23 lie within 4 and 24.
  for (int row = 5; row <= 23; ++row) {
    console.locate(row, 3);
    console.print(std::string(76, ' '));
  }
  DrawBox(run.screen(), 4, 2, 24, 79, run.colours.borderType, run.colours.borderColour & 0xff);
}

void ShowInvalidSelection(Run& run) {
  run.machine.speaker.beep();
  // Also sets the background colour, which WriteAt relies on, as it picks none itself.
  ClearStatus(run);
  WriteAt(run, 1, 17, "Invalid selection.  Hit F1, then F2 for quick help.");
}

void ShowMemory(Run& run) {
  ClearStatus(run);
  const MemoryFigures figures = run.machine.memory.figures();
  const struct {
    const char* label;
    long value;
  } rows[] = {{"Near memory :", figures.nearMemory},
              {"Far memory :", figures.farMemory},
              {"Stack space :", figures.stackSpace}};
  TextConsole& console = run.console();
  for (int row = 1; row <= 3; ++row) {
    console.locate(row, 21);
    console.print(rows[row - 1].label);
    console.nextZone();
    console.printInteger(rows[row - 1].value);
    console.newLine();
  }
}

void ShowNoDocumentation(Run& run) {
  ClearStatus(run);
  WriteAt(run, 2, 20, "There is no documentation for this item.");
  // Holds the message before returning, since a caller may redraw the screen at once.
  run.machine.pause(1000);
}

void ShowKeysHelp(Run& run) {
  static const char* const kLines[3] = {
      "   To move the highlighted window to the desired item, use arrows, home, end,  ",
      "   pgup, pgdn. To select the item, hit enter or the space bar. Escape, q, or   ",
      "   F10 exits the current menu. ? displays game documents, s shells to DOS      "};
  WriteHelp(run, kLines);
}

void ShowMoreKeysHelp(Run& run) {
  static const char* const kLines[3] = {
      "   The following keys work on selected menus only:                             ",
      "   r refreshes/returns to current selection, m displays memory usage           ",
      "   f or Alt-S to find/search for an item; a or F3 to repeat the search         "};
  WriteHelp(run, kLines);
}

}  // namespace td
