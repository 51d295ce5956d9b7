#pragma once
// The layout every menu screen shares: the status area (rows 1 to 3, in the
// background colour) and the framed menu area below it, with the prompts
// that answer the common keys.
#include <string>

#include "program/run.h"

namespace td {

// Sets the background colour and clears the whole screen.
void ClearInBackground(Run& run);
// The text without its trailing blanks, centred on row 1.
void ShowTitle(Run& run, const std::string& text);
// The text without its trailing blanks, centred as a title is, on a status
// row; unlike the title it writes no blanks around it, so the rest of the
// row stays as it was.
void ShowCentred(Run& run, int row, const std::string& text);
void ClearStatus(Run& run);
void DrawMenuFrame(Run& run);
void ShowInvalidSelection(Run& run);
void ShowMemory(Run& run);
void ShowNoDocumentation(Run& run);
void ShowKeysHelp(Run& run);
void ShowMoreKeysHelp(Run& run);

// Writes a text at a place in the current colour.
void WriteAt(Run& run, int row, int column, const std::string& text);

}  // namespace td
