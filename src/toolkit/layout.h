#pragma once
// The layout every menu screen shares: the status area (rows 1 to 3, in the
// background colour) and the framed menu area below it, with the prompts
// that answer the common keys.
#include <string>

#include "toolkit/run_screen.h"

namespace td {

// Sets the background colour and clears the whole screen.
void ClearInBackground(RunScreen& screen);
// The text without its trailing blanks, centred on row 1.
void ShowTitle(RunScreen& screen, const std::string& text);
// The text without its trailing blanks, centred as a title is, on a status
// row; unlike the title it writes no blanks around it, so the rest of the
// row stays as it was.
void ShowCentred(RunScreen& screen, int row, const std::string& text);
void ClearStatus(RunScreen& screen);
void DrawMenuFrame(RunScreen& screen);
void ShowInvalidSelection(RunScreen& screen);
void ShowMemory(RunScreen& screen);
void ShowNoDocumentation(RunScreen& screen);
void ShowKeysHelp(RunScreen& screen);
// The first help screen with a last row of the menu's own, for a menu whose
// keys are not those the usual last row names.
void ShowKeysHelpEndingWith(RunScreen& screen, const std::string& lastRow);
void ShowMoreKeysHelp(RunScreen& screen);

// Writes a text at a place in the current colour.
void WriteAt(RunScreen& screen, int row, int column, const std::string& text);

}  // namespace td
