#pragma once
// The rules an entry's ID must keep in the editor: the patch-ID checks of
// install/patch_ids.h over the file's own IDs, with their refusal on the
// screen; the main menu's IDs decide which lines are menu items and which
// items have a game folder and command.
#include <string>
#include <string_view>
#include <vector>

#include "editor/edit_table.h"
#include "install/patch_ids.h"
#include "toolkit/status_refusal.h"

namespace td {

// The IDs of records 1 to count() as the patch-ID checks compare them
// (install::PatchIdOfLine).
std::vector<std::string> PatchIdTable(const EditTable& table);

// The refusal of a candidate (kDangerous or kUsedAlready): two lines from
// row 1.
Refusal PatchIdRefusal(install::PatchIdVerdict verdict, const std::string& candidate);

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
