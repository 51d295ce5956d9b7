/*
 * Runs the menu from which the colour settings are changed, saved or dropped. Each choice screen
 * writes straight into screen.colours, so a new colour shows at once but reaches the colour file
 * only through the save entry. Returning to the editor menu loads the file again, which drops
 * whatever was not saved.
 */
#include "colour/colour_editor.h"

#include <string>
#include <vector>

#include "colour/colour_choice.h"
#include "install/file_names.h"
#include "program/colour_file.h"
#include "program/flag_files.h"
#include "program/menu_services.h"
#include "toolkit/layout.h"
#include "toolkit/list_menu.h"
#include "toolkit/menu_table.h"

namespace td {
namespace {

// Holds the longest labels, "Save current settings" and "Return to editor menu", at 21 characters
// each, with one column over.
constexpr int kEntryWidth = 22;

// The setting is captured by value because the static menu table keeps the function long after
// this call. A redraw is needed since ColourChoice has drawn its own screen over the menu.
std::function<ListMenuStep(RunScreen&)> Choosing(ColourSetting setting) {
  return [setting](RunScreen& screen) {
    ColourChoice(screen, setting);
    return ListMenuStep::kRedraw;
  };
}

void DrawColourEditor(RunScreen& screen) {
  ClearInBackground(screen);
  WriteAt(screen, 1, 33, "Color Editor");
  DrawMenuFrame(screen);
}

// The message stays on the status rows until the screen is next built.
void SaveAndSay(RunScreen& screen) {
  SaveColours(screen);
  screen.console().setColourNumber(screen.colours.backgroundColour);
  // With a nine-character file name such as COLOR.CFG the row comes to 25 + 18 + 9 + 22 = 74
  // columns, as wide as the blank row below.
  WriteAt(screen, 1, 1, std::string(25, ' ') + "Settings saved in " + install::kColourFile + std::string(22, ' '));
  WriteAt(screen, 2, 1, std::string(74, ' '));
}

}  // namespace

// Built once, on the first call; the entries hold no screen and work on the one passed to them.
const MenuTable<RunScreen>& ColourEditorMenu() {
  static const MenuTable<RunScreen> table({{"Menu color", Choosing(ColourSetting::kMenu)},
                                           {"Border color", Choosing(ColourSetting::kBorder)},
                                           {"Highlight color", Choosing(ColourSetting::kHighlight)},
                                           {"Background color", Choosing(ColourSetting::kBackground)},
                                           {"Border type", Choosing(ColourSetting::kBorderType)},
                                           {"Save current settings",
                                            [](RunScreen& screen) {
                                              SaveAndSay(screen);
                                              // A redraw here would wipe the message just written.
                                              return ListMenuStep::kStay;
                                            }},
                                           {"Return to editor menu",
                                            [](RunScreen& screen) {
                                              LoadColours(screen);
                                              return ListMenuStep::kLeave;
                                            }},
                                           // Nothing is saved on the way out.
                                           {"Exit to DOS",
                                            [](RunScreen& screen) -> ListMenuStep {
                                              // The rename must come before the throw, which
                                              // leaves at once. With no return statement, the
                                              // lambda needs its return type spelled out.
                                              RenameFlag(screen.toolkit, kMainFlag, kEndFlag);
                                              throw EndOfRun{};
                                            }}},
                                          kEntryWidth);
  return table;
}

void ColourEditor(RunScreen& screen) {
  ShellMenuServices services(screen);
  RunRememberingMenu(
      screen.toolkit, services, ColourEditorMenu(), {19, 2, 4, 5, 4}, screen, [&screen] { DrawColourEditor(screen); },
      [&screen] { LoadColours(screen); });
}

}  // namespace td
