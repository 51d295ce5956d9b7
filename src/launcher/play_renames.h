#pragma once
// R on the game menu: what playing the game now would rename in its folder,
// before the game and after it, with the files the game may add (new
// saves) that go back with the levels patch. The lines are tarn play
// --dry-run's: the same script lines the play would write, walked by the
// same preview on the same disk. Nothing is written and no file moves.
#include <string>

#include "program/run.h"

namespace td {

// On a screen of its own until a key that is no paging key. `refusal`, when
// not empty, is why the play would be refused (then nothing would be
// renamed); it is shown instead of the list.
void ShowPlayRenames(Run& run, const std::string& refusal);

}  // namespace td
