#pragma once
// The rules a patch ID must keep, for the file editor and for tarn import
// alike. A patch ID is also the extension of the patch's data files in the
// game folder, so within its list it must be unique and must not be the
// extension of a game's own files or of a program.
#include <string>
#include <string_view>
#include <vector>

namespace td::install {

// The first entry of each list by convention, "Original graphics" and
// "Original levels": no data file carries it, so it plays the game's own.
inline const std::string kOriginalPatchId = "000";

// WL0 ... VSI, EXE, COM, BAT, TXT, in any case.
bool IsDangerousPatchId(std::string_view id);

// The ID a patch-ID field stands for: its first three characters (what is
// stored; a character pushed into the field's last cell in insert mode is
// not), trailing blanks removed, in upper case.
std::string PatchIdCandidate(std::string_view fieldText);

// The ID columns of a list line as the checks compare them: columns 1 to 3,
// blank-padded, in upper case.
std::string PatchIdOfLine(std::string_view line);

enum class PatchIdVerdict { kAccepted, kDangerous, kUsedAlready };

// Letters, digits and _ - $ ! # @ ~ only: what the launch script can use as
// a file extension without a wildcard, blank, dot, percent sign or separator.
bool IsFileNameSafeId(std::string_view id);

// Whether an ID is refused as dangerous, whatever else the list holds: one
// of the above, not file-name safe, or ORG in any case (where the script
// keeps the game's own files while a patch stands in for them).
bool IsRefusedPatchId(std::string_view id);

// A dangerous candidate is refused as such. Otherwise a candidate is used
// already when any ID of `ids` (as PatchIdOfLine gives them) contains it
// ("?" standing for any one character), so a part of an ID counts and an
// empty candidate is always used. One left over that is not file-name safe
// is refused as dangerous.
PatchIdVerdict CheckPatchId(const std::string& candidate, const std::vector<std::string>& ids);

}  // namespace td::install
