#pragma once
// The checks a patch ID passes before a graphics or levels list takes it.
// The ID is also the extension of the patch's data files in the game's
// folder, which the launch script renames by it: an ID that names the
// game's own files (WL6, SOD, ...) or a kind of program (EXE, BAT, ...)
// would swap those, and one that another ID of the file contains would be
// caught by that patch's wildcard renames too.
#include <string>
#include <string_view>
#include <vector>

#include "editor/edit_table.h"

namespace td {

enum class PatchIdVerdict { kAccepted, kDangerous, kUsedAlready };

// WL0, WL1, WL6, SOD, SDM, BS6, VSI, EXE, COM, BAT, TXT.
bool IsDangerousPatchId(std::string_view candidate);

// The ID an ID field asks for: trailing blanks removed, a to z as A to Z.
std::string PatchIdCandidate(std::string_view field);

// The IDs of records 1 to count(): columns 1 to 3 with a to z as A to Z.
std::vector<std::string> ExistingPatchIds(const EditTable& table);

// A dangerous candidate is refused as such; otherwise one that any existing
// ID contains ("?" standing for any character, letters compared exactly,
// so both sides are upper case) is used already. An empty candidate is
// contained in every ID and always counts as used, even with none.
PatchIdVerdict CheckPatchId(const std::string& candidate, const std::vector<std::string>& existingIds);

// The beep and the refusal on rows 1 to 3, then a key.
void ShowPatchIdRefusal(Run& run, const std::string& candidate, PatchIdVerdict verdict);

}  // namespace td
