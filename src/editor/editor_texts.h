#pragma once
// The texts the menu file editor shows in more than one place, each written
// once: the notes its dialogs share, the summary's heading and the status
// rows' refusals. A text here is exactly as the screen shows it.
#include <string>
#include <vector>

#include "toolkit/field_steps.h"

namespace td {

// The heading of every summary and of the add dialog's confirmation.
inline const std::string kConfirmChangesText = "If these changes are correct, remember to save them...";
// The note of every summary, on row 16.
inline const std::vector<StepLine> kSummaryNotes = {{16, "Press any key to continue."}};
// The second line of a refusal on the status rows.
inline const std::string kRefusalKeyText = "     Press any key to continue";

// How a folder is written on Linux: a DOS path on drive C:, the host's
// root, or the Linux path as it is; the notes of every path field.
inline const std::string kPathNeedsDriveText =
    "Note: A DOS path needs its drive, colon and backslashes; C:\\ is Linux /.";
inline const std::string kPathExampleText = "Example: C:\\TARNDECK\\CHOKAGE is the Linux folder /TARNDECK/CHOKAGE";
inline const std::string kLinuxPathText = "A Linux path works as typed, blanks and long folder names included.";
inline const std::string kLinuxPathExampleText =
    "Example: /home/ann/games/WOLF3D or /home/ann/My Games/Spear of Destiny";
// The same in the three rows of a new main-menu item's path.
inline const std::vector<StepLine> kNewItemPathNotes = {
    {16, "A DOS path needs its drive, colon and backslashes; C:\\ is Linux /."},
    {17, kLinuxPathText},
    {18, "Example: C:\\TARNDECK\\CHOKAGE, /home/ann/games/WOLF3D, /home/ann/My Games"}};
inline const std::string kSwitchExampleText = "Example: wolf3d -goobers -nowait -normal -tedlevel 30";
inline const std::string kSwitchesFaqText = "See the Wolf 3-D / SoD FAQ for what these switches actually do.";
inline const std::string kGameCommandText = "Note: The command would be whatever you use to launch the game.";
inline const std::string kGameCallText = "Batch file references must be preceded by CALL, eg CALL BSTONE";
inline const std::string kFourthIdCharacterText =
    "If you try to enter a 4th character, you will be prompted to try again.";
inline const std::string kExtensionTooLongText =
    "If you try to enter a 33rd character, you will be prompted to try again.";

// The notes of an add-on's path, command and end-screen delay, whether the
// add-on is new or edited.
inline const std::vector<StepLine> kAddonPathNotes = {
    {16, kPathNeedsDriveText}, {17, kPathExampleText}, {19, kLinuxPathText}, {20, kLinuxPathExampleText}};
inline const std::vector<StepLine> kAddonCommandNotes = {
    {10, "Command       SSID"},
    {16, "Note: The command would be whatever you use to launch the addon."},
    {17, kSwitchExampleText},
    {19, kSwitchesFaqText},
    {21, "Note that not all addons will allow these particular switches"},
    {23, "Batch file references must be preceded by CALL, eg CALL CHOKAGE"},
};
inline const std::vector<StepLine> kDelayNotes = {
    {16, "Note: valid values are 1 - 99 seconds. The user will be able to leave"},
    {17, "the end screen before it terminates by pressing the escape key."},
    {19, "Entering 0 will display the end screen forever until a key is pressed."},
    {21, "To bypass the end screen altogether, leave this field blank."},
};

}  // namespace td
