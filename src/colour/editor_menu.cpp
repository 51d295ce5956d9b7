#include "colour/editor_menu.h"

#include <vector>

#include "colour/colour_editor.h"
#include "install/file_names.h"
#include "program/colour_file.h"
#include "program/flag_files.h"
#include "program/layout.h"
#include "program/menu_services.h"
#include "toolkit/list_menu.h"

namespace td {
namespace {

constexpr int kEntryWidth = 23;
constexpr int kColoursEntry = 1;
constexpr int kReturnEntry = 18;

struct Entry {
  const char* text;
  const char* gameId;  // the game of a patch list; null for the other entries
  bool graphics;
};

// Entries 2 and 3 are the main menu and the add-on list; 4 to 17 each
// game's graphics and levels list; 1, 18 and 19 have no file.
constexpr Entry kEntries[] = {
    {"Colors", nullptr, false},
    {"Main menu", nullptr, false},
    {"Standalone addons", nullptr, false},
    {"Registered graphics", "WL6", true},
    {"Registered levels", "WL6", false},
    {"Shareware graphics", "WL1", true},
    {"Shareware levels", "WL1", false},
    {"Shareware v1.0 graphics", "WL0", true},
    {"Shareware v1.0 levels", "WL0", false},
    {"Spear graphics", "SOD", true},
    {"Spear levels", "SOD", false},
    {"Spear demo graphics", "SDM", true},
    {"Spear demo levels", "SDM", false},
    {"Blake Stone graphics", "BS6", true},
    {"Blake Stone levels", "BS6", false},
    {"Planet Strike graphics", "VSI", true},
    {"Planet Strike levels", "VSI", false},
    {"Return to main menu", nullptr, false},
    {"Exit to DOS", nullptr, false},
};
constexpr int kEntryCount = static_cast<int>(std::size(kEntries));

std::vector<std::string> Texts() {
  std::vector<std::string> texts;
  for (const Entry& entry : kEntries) texts.push_back(FixedText(entry.text, kEntryWidth));
  return texts;
}

void DrawEditorMenu(Run& run) {
  ClearInBackground(run);
  WriteAt(run, 1, 33, "TarnDeck Editor");
  DrawMenuFrame(run);
}

ListMenuStep Perform(Run& run, int entry) {
  if (entry == kColoursEntry) {
    ColourEditor(run);
    return ListMenuStep::kRedraw;
  }
  if (const std::string file = EditorMenuFile(entry); !file.empty()) {
    // A build without the file editor says so, and the menu stays.
    if (!run.menus.fileEditor) {
      ShowInvalidSelection(run);
      return ListMenuStep::kStay;
    }
    run.menus.fileEditor(run, file);
    return ListMenuStep::kRedraw;
  }
  if (entry == kReturnEntry) return ListMenuStep::kLeave;
  RenameFlag(run, kMainFlag, kEndFlag);
  throw EndOfRun{};
}

}  // namespace

std::string EditorMenuFile(int entry) {
  if (entry == 2) return install::kMainMenuFile;
  if (entry == 3) return install::kAddonFile;
  if (entry < 1 || entry > kEntryCount || kEntries[entry - 1].gameId == nullptr) return "";
  const Entry& list = kEntries[entry - 1];
  return list.graphics ? install::GraphicsListFile(list.gameId) : install::LevelsListFile(list.gameId);
}

void EditorMenu(Run& run) {
  const std::vector<std::string> texts = Texts();
  run.editorMenuEntry = 1;
  ShellMenuServices services(run);
  ListMenu menu(run.toolkit, services,
                {[] { return kEntryCount; }, [&texts](int entry) -> std::string_view { return texts[entry - 1]; },
                 kEntryWidth,
                 {19, 2, 4, 5, 4}});
  menu.redraw = [&run](std::int16_t& selection) {
    DrawEditorMenu(run);
    selection = run.editorMenuEntry;
  };
  // The colour editor has read COLOR.CFG again on its own way out; the
  // leave keys read it once more.
  menu.leave = [&run] { LoadColours(run); };
  menu.bind(kChooseKeys, [&run](std::int16_t& selection, KeyCode) {
    run.editorMenuEntry = selection;
    return Perform(run, selection);
  });
  menu.run();
}

}  // namespace td
