#pragma once
// The rules an entry's ID must keep. A patch ID is also the extension of
// the patch's data files in the game folder, so within its list it must be
// unique and must not be the extension of a game's own files or of a
// program; the main menu's IDs decide which lines are menu items and which
// items have a game folder and command.
#include <string>
#include <string_view>
#include <vector>

#include "editor/edit_table.h"

namespace td {

// The ID a patch-ID field stands for: its first three characters (what is
// stored; a character pushed into the field's last cell in insert mode is
// not), trailing blanks removed, in upper case.
std::string PatchIdCandidate(std::string_view fieldText);

// Columns 1 to 3 of records 1 to count(), in upper case.
std::vector<std::string> PatchIdTable(const EditTable& table);

enum class PatchIdVerdict { kAccepted, kDangerous, kUsedAlready };

// A dangerous candidate (install/patch_ids.h) is refused as such. Otherwise
// a candidate is used already when any ID of the table contains it ("?"
// standing for any one character), so a part of an ID counts and an empty
// candidate is always used. One left over that is not file-name safe, or is
// ORG, is refused as dangerous.
PatchIdVerdict CheckPatchId(const std::string& candidate, const std::vector<std::string>& ids);

// The refusal of a candidate (kDangerous or kUsedAlready): the beep and the
// two-line message from row 1 in the background colour, then a key.
void ShowPatchIdRefusal(Run& run, PatchIdVerdict verdict, const std::string& candidate);

// Main-menu IDs with no game folder and no command: ADD, FAQ, TIP, CHT, END
// and TD1 to TD9.
bool TakesNoPathOrCommand(std::string_view id);
// Whether a TARNDECK.CFG line of this ID is a menu item: every ID but TXT,
// BAT and REM, in any case, blanks included.
bool MakesMainMenuItem(std::string_view id);
// The menu items records 1 to count() make, read as the main menu reads the
// saved file (a blank record is an item too).
int MainMenuItemCount(const EditTable& table);

}  // namespace td
