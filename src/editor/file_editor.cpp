#include "editor/file_editor.h"

#include <map>
#include <vector>

#include "program/engine_files.h"
#include "program/flag_files.h"
#include "program/menu_files.h"
#include "program/menu_services.h"
#include "toolkit/layout.h"
#include "toolkit/list_menu.h"

namespace td {
namespace {

constexpr int kEntryWidth = 65;

// Entries 1 to 5 run an operation on the table; a build without it says so.
std::function<ListMenuStep(EditSession&)> Operating(EditOperation EditOperations::*operation) {
  return [operation](EditSession& session) {
    const EditOperation& run = session.operations.*operation;
    if (!run) {
      ShowInvalidSelection(session.screen);
      return ListMenuStep::kStay;
    }
    run(session);
    return ListMenuStep::kRedraw;
  };
}

// Entry 5, by the kind of file.
EditOperation EditOperations::*FifthOperation(install::MenuFileKind kind) {
  // Keep this in step with FifthEntryText: levels and graphics files share the patchId operation
  // but have different texts there.
  if (kind == install::MenuFileKind::kMainMenu) return &EditOperations::mainMenuSettings;
  if (kind == install::MenuFileKind::kAddons) return &EditOperations::addonSettings;
  return &EditOperations::patchId;
}

void DrawEditMenu(RunScreen& screen, const EditTable& table) {
  ClearInBackground(screen);
  // A file of no menu has no heading.
  if (!table.menuName().empty()) ShowTitle(screen, "Editing " + table.menuName() + " menu...");
  DrawMenuFrame(screen);
}

// A game whose command the save changed plays the typed command first:
// it takes the place of the first engine in the game's engines file.
void TypedCommandsFirst(Toolkit& toolkit, const StartFolder& start, const std::map<std::string, GameSettings>& before,
                        const InstallationTables& saved) {
  for (const auto& [id, settings] : saved.games) {
    const auto old = before.find(id);
    if (old != before.end() && RightTrimmed(old->second.command) != RightTrimmed(settings.command))
      MakeFirstEngine(toolkit, start, id, settings.command);
  }
}

// A save that failed has shown its error screen; it says nothing else and
// leaves the positions and the main menu as they were.
void Save(RunScreen& screen, InstallationTables& tables, const StartFolder& start, const MenuPositions& positions,
          const EditTable& table) {
  const std::map<std::string, GameSettings> before = tables.games;
  if (!SaveEditTable(screen, table)) return;
  WritePositions(screen.toolkit, positions, kMainFlag);
  screen.console().setColourNumber(screen.colours.backgroundColour);
  WriteAt(screen, 1, 1, std::string(25, ' ') + "Changes saved in " + table.fileName() + std::string(17, ' '));
  WriteAt(screen, 2, 1, std::string(74, ' '));
  // Whatever was saved, the main menu shows the saved state next time.
  ReadMainMenu(screen.toolkit, tables);
  if (table.kind() == install::MenuFileKind::kMainMenu) TypedCommandsFirst(screen.toolkit, start, before, tables);
}

ListMenuStep ExitToDos(EditSession& session) {
  // The flag is renamed before the throw, as nothing after the throw runs.
  RenameFlag(session.screen.toolkit, kMainFlag, kEndFlag);
  throw EndOfRun{};
}

}  // namespace

std::string FifthEntryText(install::MenuFileKind kind) {
  switch (kind) {
    case install::MenuFileKind::kMainMenu:
    case install::MenuFileKind::kAddons: return "Edit paths and command lines";
    case install::MenuFileKind::kLevels: return "Edit 3-character ID and optional command extension";
    case install::MenuFileKind::kGraphics: break;
  }
  // Reached by graphics files, whose case breaks out of the switch.
  return "Edit 3-character ID";
}

MenuTable<EditSession> EditMenuOf(install::MenuFileKind kind) {
  return {{
              {"Add entries", Operating(&EditOperations::addEntries)},
              {"Move entries", Operating(&EditOperations::moveEntries)},
              {"Edit an entry's title", Operating(&EditOperations::editTitles)},
              {"Delete entries", Operating(&EditOperations::deleteEntries)},
              {FifthEntryText(kind), Operating(FifthOperation(kind))},
              {"Save changes",
               [](EditSession& session) {
                 Save(session.screen, session.tables, session.start, session.positions, session.table);
                 return ListMenuStep::kStay;
               }},
              {"Return to editor menu", [](EditSession&) { return ListMenuStep::kLeave; }},
              {"Exit to DOS", ExitToDos},
          },
          kEntryWidth};
}

void FileEditor(Run& run, const std::string& fileName) { FileEditor(run, fileName, BuiltEditOperations()); }

void FileEditor(Run& run, const std::string& fileName, const EditOperations& operations) {
  EditTable table(fileName);
  RunScreen& screen = run.screen;
  if (!LoadEditTable(screen, table)) return;
  const MenuTable<EditSession> entries = EditMenuOf(table.kind());
  EditSession session{screen, run.tables, run.positions, run.start, table, operations};
  std::int16_t remembered = 1;
  ShellMenuServices services(screen);
  ListMenu menu(screen.toolkit, services, entries.entries({19, 1, 4, 5, 4}));
  // The highlight the picker last returned with, whatever the key.
  menu.keptPosition = &remembered;
  menu.redraw = [&screen, &table, &remembered](std::int16_t& selection) {
    DrawEditMenu(screen, table);
    selection = remembered;
  };
  menu.bind(kChooseKeys,
            [&entries, &session](std::int16_t& selection, KeyCode) { return entries.choose(selection, session); });
  menu.run();
}

void AddFileEditor(SubMenus& menus) {
  // The lambda picks the overload that uses BuiltEditOperations.
  menus.fileEditor = [](Run& run, const std::string& fileName) { FileEditor(run, fileName); };
}

}  // namespace td
