#include "launcher/addon_menu.h"

#include "install/documents.h"
#include "install/game_ids.h"
#include "launcher/launch_script.h"
#include "program/flag_files.h"
#include "program/menu_services.h"
#include "toolkit/dos_services.h"
#include "toolkit/layout.h"
#include "toolkit/list_menu.h"

namespace td {
namespace {

bool IsEntry(const MenuList& addons, int number) { return number >= 1 && number <= addons.count; }

void DrawHeading(RunScreen& screen, const InstallationTables& tables) {
  ClearInBackground(screen);
  if (const MainMenuItem* item = tables.firstMainItem(install::kAddonItemId))
    ShowTitle(screen, RightTrimmed(item->title));
}

// Row 3 and the frame, from the stored position as last read.
void DrawLastSelection(RunScreen& screen, const MenuList& addons, const MenuPositions& positions) {
  const std::string last = IsEntry(addons, positions.addonSelection) ? addons.at(positions.addonSelection).title : "";
  WriteAt(screen, 3, 5, "Last selection :  " + FixedText(last, 37));
  DrawMenuFrame(screen);
}

void ReloadAndDraw(Run& run, std::int16_t& selection) {
  DrawHeading(run.screen, run.tables);
  // The stored position is read every time: it is what "R" returns to and
  // what the last-selection line names.
  ReadAddonPosition(run.screen.toolkit, run.positions);
  // A stored position past the end of the list (an edited ADDON.CFG, or a
  // fresh installation that names no add-on yet) starts the highlight on
  // the first entry; a move the user made since (End, PgDn) stays.
  if (run.tables.addons.count < selection) selection = 1;
  DrawLastSelection(run.screen, run.tables.addons, run.positions);
}

void ReturnToStart(Toolkit& toolkit, const StartFolder& start) {
  MakeCurrent(toolkit, start.startDrive, start.startDirectory);
}

// The add-on's folder, refused (error 76, naming it) when DOS could not
// hold it.
bool UsableFolder(Toolkit& toolkit, const MenuEntry& entry) { return CheckFolderPath(toolkit, entry.path); }

// A refused folder launches nothing and leaves the stored position alone.
ListMenuStep Launch(RunScreen& screen, MenuPositions& positions, const StartFolder& start, LaunchState& launch,
                    const MenuEntry& entry, int number) {
  if (!UsableFolder(screen.toolkit, entry)) return ListMenuStep::kRedraw;
  positions.addonSelection = static_cast<std::int16_t>(number);
  ReturnToStart(screen.toolkit, start);
  launch.launchDrive = FixedText(entry.drive, 2);
  launch.launchDelay = FixedText(entry.delay, 2);
  launch.launchPath = entry.path;
  launch.launchCommand = entry.command;
  WritePositions(screen.toolkit, positions, kAddonFlag);
  WriteAddonScript(screen, start, launch);  // ends the run, unless the script could not be written
  return ListMenuStep::kRedraw;
}

// The folder is tested first, so a missing one leaves the shell in the
// program's folder instead of reporting a failed change of directory.
void OpenShellInFolder(RunScreen& screen, const StartFolder& start, const MenuEntry& entry) {
  Toolkit& toolkit = screen.toolkit;
  if (!UsableFolder(toolkit, entry)) return;
  TextConsole& console = screen.console();
  console.setColourNumber(screen.colours.menuColour);
  console.clearScreen();
  if (!entry.path.empty() && FileExists(toolkit, entry.path + "\\NUL")) {
    MakeCurrent(toolkit, entry.drive, entry.path);
    console.clearScreen();
  }
  RunCommandLine(toolkit, "");
  ReturnToStart(toolkit, start);
}

// A document of the add-on, after its folder.
std::string Document(int number, std::string_view extension) { return "\\" + install::DocumentName(number, extension); }

// Documents with the add-on's own extension go to the browser as they are;
// the README*.TXT ones get the browser's switches.
void OpenDocuments(RunScreen& screen, const BrowserSettings& browser, const MenuEntry& entry) {
  Toolkit& toolkit = screen.toolkit;
  if (!UsableFolder(toolkit, entry)) return;
  const std::string& folder = entry.path;
  const std::string own = install::AddonDocumentExtension(entry.command);
  const std::string_view txt = install::kTextDocumentExtension;
  auto exists = [&](const std::string& name) { return FileExists(toolkit, folder + name) != 0; };
  // The path in double quotes: the interpreter hands it to the browser as
  // one argument, blanks and all, where an add-on's folder has them.
  auto showWith = [&](const std::string& name, const std::string& switches) {
    RunCommandLine(toolkit, browser.directory + browser.program + " \"" + folder + name + "\"" + switches);
  };
  auto show = [&](const std::string& name) { showWith(name, ""); };
  auto showText = [&](const std::string& name) { showWith(name, " " + browser.switches); };

  // The own documents run as a chain: README2 only after README, README3 only after README2.
  if (exists(Document(1, own))) {
    show(Document(1, own));
    for (int number = 2; number <= install::kDocumentsPerEntry && exists(Document(number, own)); ++number)
      show(Document(number, own));
  } else if (exists(Document(1, txt))) {
    showText(Document(1, txt));
  } else {
    ShowNoDocumentation(screen);
    return;
  }
  for (int number = 2; number <= install::kDocumentsPerEntry; ++number)
    if (exists(Document(number, txt))) showText(Document(number, txt));
}

}  // namespace

void AddonMenu(Run& run) {
  RunScreen& screen = run.screen;
  const MenuList& addons = run.tables.addons;
  ShellMenuServices services(screen);
  ListMenu menu(screen.toolkit, services, ListEntriesOf(addons));
  menu.pageMarks = true;
  menu.find = true;
  menu.rememberedEntry = [&run] { return run.positions.addonSelection; };
  menu.redraw = [&run](std::int16_t& selection) { ReloadAndDraw(run, selection); };
  menu.leave = [&run] {
    ReturnToStart(run.screen.toolkit, run.start);
    RenameFlag(run.screen.toolkit, kAddonFlag, kMainFlag);
  };
  menu.bindEntry(kChooseKeys, [&run, &addons](std::int16_t& selection, KeyCode) {
    return Launch(run.screen, run.positions, run.start, run.launch, addons.at(selection), selection);
  });
  menu.bindEntry(kShellKeys, [&run, &addons](std::int16_t& selection, KeyCode) {
    OpenShellInFolder(run.screen, run.start, addons.at(selection));
    return ListMenuStep::kRedraw;
  });
  menu.bindEntry(
      kHelpKeys,
      [&run, &addons](std::int16_t& selection, KeyCode) {
        OpenDocuments(run.screen, run.tables.browser, addons.at(selection));
        return ListMenuStep::kRedraw;
      },
      "Docs");
  menu.run(run.positions.addonSelection);
}

}  // namespace td
