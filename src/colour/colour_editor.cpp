#include "colour/colour_editor.h"

#include <string>
#include <vector>

#include "colour/colour_choice.h"
#include "install/file_names.h"
#include "program/colour_file.h"
#include "program/flag_files.h"
#include "program/layout.h"
#include "program/menu_services.h"
#include "toolkit/list_menu.h"
#include "toolkit/menu_table.h"

namespace td {
namespace {

constexpr int kEntryWidth = 22;

std::function<ListMenuStep(Run&)> Choosing(ColourSetting setting) {
  return [setting](Run& run) {
    ColourChoice(run, setting);
    return ListMenuStep::kRedraw;
  };
}

void DrawColourEditor(Run& run) {
  ClearInBackground(run);
  WriteAt(run, 1, 33, "Color Editor");
  DrawMenuFrame(run);
}

// The message stays on the status rows until the screen is next built.
void SaveAndSay(Run& run) {
  SaveColours(run);
  run.console().setColourNumber(run.colours.backgroundColour);
  WriteAt(run, 1, 1, std::string(25, ' ') + "Settings saved in " + install::kColourFile + std::string(22, ' '));
  WriteAt(run, 2, 1, std::string(74, ' '));
}

}  // namespace

const MenuTable<Run>& ColourEditorMenu() {
  static const MenuTable<Run> table({{"Menu color", Choosing(ColourSetting::kMenu)},
                                     {"Border color", Choosing(ColourSetting::kBorder)},
                                     {"Highlight color", Choosing(ColourSetting::kHighlight)},
                                     {"Background color", Choosing(ColourSetting::kBackground)},
                                     {"Border type", Choosing(ColourSetting::kBorderType)},
                                     {"Save current settings",
                                      [](Run& run) {
                                        SaveAndSay(run);
                                        return ListMenuStep::kStay;
                                      }},
                                     {"Return to editor menu",
                                      [](Run& run) {
                                        LoadColours(run);
                                        return ListMenuStep::kLeave;
                                      }},
                                     // Nothing is saved on the way out.
                                     {"Exit to DOS",
                                      [](Run& run) -> ListMenuStep {
                                        RenameFlag(run, kMainFlag, kEndFlag);
                                        throw EndOfRun{};
                                      }}},
                                    kEntryWidth);
  return table;
}

void ColourEditor(Run& run) {
  const MenuTable<Run>& entries = ColourEditorMenu();
  std::int16_t remembered = 1;
  ShellMenuServices services(run);
  ListMenu menu(run.toolkit, services, entries.entries({19, 2, 4, 5, 4}));
  menu.redraw = [&run, &remembered](std::int16_t& selection) {
    DrawColourEditor(run);
    selection = remembered;
  };
  menu.leave = [&run] { LoadColours(run); };
  menu.bind(kChooseKeys, [&run, &entries, &remembered](std::int16_t& selection, KeyCode) {
    remembered = selection;
    return entries.choose(selection, run);
  });
  menu.run();
}

}  // namespace td
