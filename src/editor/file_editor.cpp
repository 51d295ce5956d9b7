#include "editor/file_editor.h"

#include <vector>

#include "program/flag_files.h"
#include "program/layout.h"
#include "program/menu_files.h"
#include "program/menu_services.h"
#include "toolkit/list_menu.h"

namespace td {
namespace {

constexpr int kEntryWidth = 65;
constexpr int kEntryCount = 8;
enum Entry { kAdd = 1, kMove, kTitles, kDelete, kSettings, kSave, kReturn, kExit };

std::vector<std::string> Entries(EditFileKind kind) {
  std::vector<std::string> entries;
  for (const std::string& text : {std::string("Add entries"), std::string("Move entries"),
                                  std::string("Edit an entry's title"), std::string("Delete entries"),
                                  FifthEntryText(kind), std::string("Save changes"),
                                  std::string("Return to editor menu"), std::string("Exit to DOS")})
    entries.push_back(FixedText(text, kEntryWidth));
  return entries;
}

const EditOperation& OperationOf(const EditOperations& operations, EditFileKind kind, int entry) {
  switch (entry) {
    case kAdd: return operations.addEntries;
    case kMove: return operations.moveEntries;
    case kTitles: return operations.editTitles;
    case kDelete: return operations.deleteEntries;
    default: break;
  }
  if (kind == EditFileKind::kMainMenu) return operations.mainMenuSettings;
  if (kind == EditFileKind::kAddonMenu) return operations.addonSettings;
  return operations.patchId;
}

void DrawEditMenu(Run& run, const EditTable& table) {
  ClearInBackground(run);
  // A file of no menu has no heading.
  if (!table.menuName().empty()) ShowTitle(run, "Editing " + table.menuName() + " menu...");
  DrawMenuFrame(run);
}

// A save that failed has shown its error screen; it says nothing else and
// leaves the positions and the main menu as they were.
void Save(Run& run, const EditTable& table) {
  if (!SaveEditTable(run, table)) return;
  WritePositions(run, kMainFlag);
  run.console().setColourNumber(run.colours.backgroundColour);
  WriteAt(run, 1, 1, std::string(25, ' ') + "Changes saved in " + table.fileName() + std::string(17, ' '));
  WriteAt(run, 2, 1, std::string(74, ' '));
  // Whatever was saved, the main menu shows the saved state next time.
  ReadMainMenu(run);
}

ListMenuStep Perform(Run& run, EditTable& table, const EditOperations& operations, int entry) {
  switch (entry) {
    case kSave: Save(run, table); return ListMenuStep::kStay;
    case kReturn: return ListMenuStep::kLeave;
    case kExit:
      RenameFlag(run, kMainFlag, kEndFlag);
      throw EndOfRun{};
    default: break;
  }
  const EditOperation& operation = OperationOf(operations, table.kind(), entry);
  if (!operation) {
    ShowInvalidSelection(run);
    return ListMenuStep::kStay;
  }
  operation(run, table);
  return ListMenuStep::kRedraw;
}

}  // namespace

std::string FifthEntryText(EditFileKind kind) {
  switch (kind) {
    case EditFileKind::kMainMenu:
    case EditFileKind::kAddonMenu: return "Edit paths and command lines";
    case EditFileKind::kLevelsList: return "Edit 3-character ID and optional command extension";
    case EditFileKind::kGraphicsList: break;
  }
  return "Edit 3-character ID";
}

void FileEditor(Run& run, const std::string& fileName) { FileEditor(run, fileName, BuiltEditOperations()); }

void FileEditor(Run& run, const std::string& fileName, const EditOperations& operations) {
  EditTable table(fileName);
  if (!LoadEditTable(run, table)) return;
  const std::vector<std::string> entries = Entries(table.kind());
  std::int16_t remembered = 1;
  ShellMenuServices services(run);
  ListMenu menu(run.toolkit, services,
                {[] { return kEntryCount; }, [&entries](int entry) -> std::string_view { return entries[entry - 1]; },
                 kEntryWidth,
                 {19, 1, 4, 5, 4}});
  // The highlight the picker last returned with, whatever the key.
  menu.keptPosition = &remembered;
  menu.redraw = [&run, &table, &remembered](std::int16_t& selection) {
    DrawEditMenu(run, table);
    selection = remembered;
  };
  menu.bind(kChooseKeys, [&](std::int16_t& selection, KeyCode) {
    return Perform(run, table, operations, selection);
  });
  menu.run();
}

void AddFileEditor(SubMenus& menus) {
  menus.fileEditor = [](Run& run, const std::string& fileName) { FileEditor(run, fileName); };
}

}  // namespace td
