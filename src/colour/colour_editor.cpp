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

namespace td {
namespace {

constexpr int kEntryWidth = 22;
constexpr int kSaveEntry = 6;
constexpr int kReturnEntry = 7;

// Entries 1 to 5 open the choice screens, in this order.
constexpr ColourSetting kChoices[] = {ColourSetting::kMenu, ColourSetting::kBorder, ColourSetting::kHighlight,
                                      ColourSetting::kBackground, ColourSetting::kBorderType};

std::vector<std::string> Entries() {
  std::vector<std::string> entries;
  for (const char* text : {"Menu color", "Border color", "Highlight color", "Background color", "Border type",
                           "Save current settings", "Return to editor menu", "Exit to DOS"})
    entries.push_back(FixedText(text, kEntryWidth));
  return entries;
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

ListMenuStep Perform(Run& run, int entry) {
  if (entry <= 5) {
    ColourChoice(run, kChoices[entry - 1]);
    return ListMenuStep::kRedraw;
  }
  switch (entry) {
    case kSaveEntry: SaveAndSay(run); return ListMenuStep::kStay;
    case kReturnEntry: LoadColours(run); return ListMenuStep::kLeave;
    default:
      // Nothing is saved on the way out.
      RenameFlag(run, kMainFlag, kEndFlag);
      throw EndOfRun{};
  }
}

}  // namespace

void ColourEditor(Run& run) {
  const std::vector<std::string> entries = Entries();
  std::int16_t remembered = 1;
  ShellMenuServices services(run);
  ListMenu menu(run.toolkit, services,
                {[&entries] { return static_cast<int>(entries.size()); },
                 [&entries](int entry) -> std::string_view { return entries[entry - 1]; },
                 kEntryWidth,
                 {19, 2, 4, 5, 4}});
  menu.redraw = [&run, &remembered](std::int16_t& selection) {
    DrawColourEditor(run);
    selection = remembered;
  };
  menu.leave = [&run] { LoadColours(run); };
  menu.bind(kChooseKeys, [&run, &remembered](std::int16_t& selection, KeyCode) {
    remembered = selection;
    return Perform(run, selection);
  });
  menu.run();
}

}  // namespace td
