#pragma once
// The choice screen of one colour setting: every value it offers in one
// page of entries, each Enter or Space applied at once to the whole screen
// (frame, list and background), until Esc.
#include "program/run.h"

namespace td {

// Which of the five settings a choice screen changes.
enum class ColourSetting { kMenu, kBorder, kHighlight, kBackground, kBorderType };

void ColourChoice(RunScreen& screen, ColourSetting setting);

}  // namespace td
