#pragma once
// The rules a patch ID keeps whoever writes it (the menu file editor, a
// check of an installation). A patch ID is also the extension of the
// patch's data files in the game folder and stands in the launch script's
// ren and if-exist lines, so it must not be a game's or a program's own
// extension, nor a text that changes what those lines do.
#include <string_view>

namespace td::install {

// WL0 ... VSI, EXE, COM, BAT, TXT, in any case.
bool IsDangerousPatchId(std::string_view id);

// Letters, digits and _ - $ ! # @ ~ only: what the launch script can use as
// a file extension without a wildcard, blank, dot, percent sign or separator.
bool IsFileNameSafeId(std::string_view id);

// Whether an ID is refused as dangerous, whatever else the list holds: one
// of the above, not file-name safe, or ORG in any case (where the script
// keeps the game's own files while a patch stands in for them).
bool IsRefusedPatchId(std::string_view id);

}  // namespace td::install
