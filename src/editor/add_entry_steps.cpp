#include "editor/add_entry_steps.h"

#include "install/games.h"

namespace td {
namespace {

using install::MenuField;
using enum AddStoreRule;

const std::string kTitleNote = "Note: The title may be from 1 to 74 characters long.";
const std::string kTitleTooLong = "If you try to enter a 75th character, you will be prompted to try again.";
const std::string kIdTooLong = "If you try to enter a 4th character, you will be prompted to try again.";
const std::string kWin9xNote = "Win9x users: use the DOS folder aliases, not the long folder names.";
const std::string kAliasExample = "Example: C:\\PROGRA~1\\TARNDECK\\ESIAM, not C:\\Program Files\\TarnDeck\\Esiam";
const std::string kSwitchExample = "Example: wolf3d -goobers -nowait -normal -tedlevel 30";

std::string TitlePrompt(const std::string& menuName) {
  return "Enter the title of your new entry to the " + menuName + " menu...";
}
std::string PathPrompt(const std::string& menuName) {
  return "Enter the full path to your new entry on the " + menuName + " menu...";
}
std::string CommandPrompt(const std::string& menuName) {
  return "Enter the command for your new entry on the " + menuName + " menu...";
}

std::vector<AddStep> MainMenuSteps(const std::string& menuName) {
  return {
      {"Choose a 3-character ID to activate an item on the main menu...", 20, 4, {{16, kIdTooLong}},
       MenuField::kId, 3, kUpperCase, 3},
      {"Enter the title of your new entry to the main menu...", 21, 75, {{16, kTitleTooLong}},
       MenuField::kTitle, 74, kAsTyped, 74},
      {PathPrompt(menuName), 22, 75,
       {{16, "Include the drive, colon, and backslashes. Example: C:\\TARNDECK\\CHOKAGE"},
        {17, kWin9xNote},
        {18, kAliasExample}},
       MenuField::kPath, 74, kUpperCase, 74},
      {CommandPrompt(menuName), 23, 47,
       {{16, "Note: The command would be whatever you use to launch the game."},
        {17, kSwitchExample},
        {18, "Batch file references must be preceded by CALL, eg CALL BSTONE"}},
       MenuField::kCommand, 46, kAsTyped, 47},
  };
}

std::vector<AddStep> AddonSteps(const std::string& menuName) {
  return {
      {TitlePrompt(menuName), 5, 75, {{6, install::kAddonTitleHeading}, {16, kTitleNote}, {17, kTitleTooLong}},
       MenuField::kTitle, 74, kAsTyped, 74},
      {PathPrompt(menuName), 7, 75,
       {{16, "Note: The path must include the drive letter, colon, and backslashes."},
        {17, "Example: C:\\TARNDECK\\CHOKAGE"},
        {19, kWin9xNote},
        {20, kAliasExample}},
       MenuField::kPath, 75, kUpperCase, 74},
      {CommandPrompt(menuName), 9, 47,
       {{10, "Command       SSID"},
        {16, "Note: The command would be whatever you use to launch the addon."},
        {17, kSwitchExample},
        {19, "See the Wolf 3-D / SoD FAQ for what these switches actually do."},
        {21, "Note that not all addons will allow these particular switches"},
        {23, "Batch file references must be preceded by CALL, eg CALL CHOKAGE"}},
       MenuField::kCommand, 46, kAsTyped, 46},
      {"Enter the number of seconds to display the end screen of your new entry...", 11, 3,
       {{16, "Note: valid values are 1 - 99 seconds. The user will be able to leave"},
        {17, "the end screen before it terminates by pressing the escape key."},
        {19, "Entering 0 will display the end screen forever until a key is pressed."},
        {21, "To bypass the end screen altogether, leave this field blank."}},
       MenuField::kDelay, 2, kDelay, 2},
  };
}

std::vector<AddStep> PatchSteps(bool levels, const std::string& menuName) {
  std::vector<AddStep> steps = {
      {TitlePrompt(menuName), 5, 75, {{6, install::kAddonTitleHeading}, {16, kTitleNote}, {17, kTitleTooLong}},
       MenuField::kTitle, 74, kAsTyped, 74},
      {"Enter a 3-character ID for your new entry on the " + menuName + " menu...", 7, 4,
       {{16, "Note: The 3-character ID must be unique to " + menuName + "."}, {17, kIdTooLong}},
       MenuField::kId, 3, kPatchId, 3},
  };
  if (!levels) return steps;
  steps.push_back({"Enter the optional command extension for the new level entry...", 9, 33,
                   {{15, "Use this field for levels that start at an odd place, for instance"},
                    {16, "to start at episode 4 of Wolfenstein 3-D, enter: -tedlevel 30 hard"},
                    {18, "This optional command extension will be unique to these new levels."},
                    {19, "Global command parameters should be specified in TARNDECK.CFG."},
                    {21, "The optional command extension may be up to 32 characters long."},
                    {22, "If you try to enter a 33rd character, you will be prompted to try again."}},
                   MenuField::kExtension, 32, kAsTyped, 32});
  return steps;
}

}  // namespace

std::vector<AddStep> AddStepsOf(EditFileKind kind, const std::string& menuName) {
  switch (kind) {
    case EditFileKind::kMainMenu: return MainMenuSteps(menuName);
    case EditFileKind::kAddonMenu: return AddonSteps(menuName);
    case EditFileKind::kLevelsList: return PatchSteps(true, menuName);
    case EditFileKind::kGraphicsList: break;
  }
  return PatchSteps(false, menuName);
}

const std::vector<MainMenuIdRow>& MainMenuIdRows() {
  static const std::vector<MainMenuIdRow> rows = [] {
    std::vector<MainMenuIdRow> table;
    for (const char* id : {"WL0", "WL1", "WL6", "SOD", "SDM", "BS6", "VSI"})
      table.push_back({id, std::string(id) + " " + std::string(install::GameById(id)->label) + " patch swapper"});
    table.insert(table.end(), {{"ADD", "ADD Standalone add-ons / TCs"},
                               {"FAQ", "FAQ Wolf 3-D / SoD FAQ browser"},
                               {"TIP", "TIP Player Tips browser"},
                               {"CHT", "CHT Cheat Keys browser"},
                               {"END", "END TarnDeck exit"}});
    for (char digit = '1'; digit <= '7'; ++digit) {
      const std::string id = std::string("TD") + digit;
      table.push_back({id, id + " TARNDEC" + digit + ".TXT browser"});
    }
    return table;
  }();
  return rows;
}

}  // namespace td
