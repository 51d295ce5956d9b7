#include "launcher/addon_menu.h"

#include "install/documents.h"
#include "install/game_ids.h"
#include "launcher/launch_script.h"
#include "program/flag_files.h"
#include "program/layout.h"
#include "program/menu_services.h"
#include "toolkit/dos_services.h"
#include "toolkit/list_menu.h"

namespace td {
namespace {

bool IsEntry(const Run& run, int number) { return number >= 1 && number <= run.addons.count; }

void Redraw(Run& run, std::int16_t& selection) {
  RunState& state = run.state;
  ClearInBackground(run);
  if (const MainMenuItem* item = run.firstMainItem(install::kAddonItemId)) ShowTitle(run, RightTrimmed(item->title));
  // The stored position is read every time: it is what "R" returns to and
  // what the last-selection line names.
  ReadAddonPosition(run);
  // A stored position past the end of the list (an edited ADDON.CFG, or a
  // fresh installation that names no add-on yet) starts the highlight on
  // the first entry; a move the user made since (End, PgDn) stays.
  if (run.addons.count < selection) selection = 1;
  const std::string last = IsEntry(run, state.addonSelection) ? run.addons.at(state.addonSelection).title : "";
  WriteAt(run, 3, 5, "Last selection :  " + FixedText(last, 37));
  DrawMenuFrame(run);
}

void ReturnToStart(Run& run) { MakeCurrent(run.toolkit, run.state.startDrive, run.state.startDirectory); }

// The add-on's folder, refused (error 76) when DOS could not hold it. The
// error screen names launchPath, so it names the add-on being served.
bool UsableFolder(Run& run, const MenuEntry& entry) {
  run.state.launchPath = entry.path;
  return CheckFolderPath(run.toolkit, entry.path);
}

// A refused folder launches nothing and leaves the stored position alone.
ListMenuStep Launch(Run& run, int number) {
  RunState& state = run.state;
  const MenuEntry& entry = run.addons.at(number);
  if (!UsableFolder(run, entry)) return ListMenuStep::kRedraw;
  state.addonSelection = static_cast<std::int16_t>(number);
  ReturnToStart(run);
  state.launchDrive = FixedText(entry.drive, 2);
  state.launchDelay = FixedText(entry.delay, 2);
  state.launchPath = entry.path;
  state.launchCommand = entry.command;
  WritePositions(run, kAddonFlag);
  WriteAddonScript(run);  // ends the run, unless the script could not be written
  return ListMenuStep::kRedraw;
}

// The folder is tested first, so a missing one leaves the shell in the
// program's folder instead of reporting a failed change of directory.
void OpenShellInFolder(Run& run, const MenuEntry& entry) {
  if (!UsableFolder(run, entry)) return;
  TextConsole& console = run.console();
  console.setColourNumber(run.colours.menuColour);
  console.clearScreen();
  if (!entry.path.empty() && FileExists(run.toolkit, entry.path + "\\NUL")) {
    MakeCurrent(run.toolkit, entry.drive, entry.path);
    console.clearScreen();
  }
  RunCommandLine(run.toolkit, "");
  ReturnToStart(run);
}

// A document of the add-on, after its folder.
std::string Document(int number, std::string_view extension) {
  return "\\" + install::DocumentName(number, extension);
}

// Documents with the add-on's own extension go to the browser as they are;
// the README*.TXT ones get the browser's switches.
void ShowDocuments(Run& run, const MenuEntry& entry) {
  if (!UsableFolder(run, entry)) return;
  const RunState& state = run.state;
  const std::string& folder = entry.path;
  const std::string own = install::AddonDocumentExtension(entry.command);
  const std::string_view txt = install::kTextDocumentExtension;
  auto exists = [&](const std::string& name) { return FileExists(run.toolkit, folder + name) != 0; };
  auto show = [&](const std::string& namePart) {
    RunCommandLine(run.toolkit, state.browserDirectory + state.browserProgram + " " + folder + namePart);
  };
  auto showText = [&](const std::string& name) { show(name + " " + state.browserSwitches); };

  // The own documents run as a chain: README2 only after README, README3 only after README2.
  if (exists(Document(1, own))) {
    show(Document(1, own));
    for (int number = 2; number <= install::kDocumentsPerEntry && exists(Document(number, own)); ++number)
      show(Document(number, own));
  } else if (exists(Document(1, txt))) {
    showText(Document(1, txt));
  } else {
    ShowNoDocumentation(run);
    return;
  }
  for (int number = 2; number <= install::kDocumentsPerEntry; ++number)
    if (exists(Document(number, txt))) showText(Document(number, txt));
}

}  // namespace

void AddonMenu(Run& run) {
  ShellMenuServices services(run);
  ListMenu menu(run.toolkit, services, ListEntriesOf(run.addons));
  menu.pageMarks = true;
  menu.find = true;
  menu.rememberedEntry = [&run] { return run.state.addonSelection; };
  menu.redraw = [&run](std::int16_t& selection) { Redraw(run, selection); };
  menu.leave = [&run] {
    ReturnToStart(run);
    RenameFlag(run, kAddonFlag, kMainFlag);
  };
  menu.bindEntry(kChooseKeys, [&run](std::int16_t& selection, KeyCode) { return Launch(run, selection); });
  menu.bindEntry(kShellKeys, [&run](std::int16_t& selection, KeyCode) {
    OpenShellInFolder(run, run.addons.at(selection));
    return ListMenuStep::kRedraw;
  });
  menu.bindEntry(kHelpKeys, [&run](std::int16_t& selection, KeyCode) {
    ShowDocuments(run, run.addons.at(selection));
    return ListMenuStep::kRedraw;
  });
  menu.run(run.state.addonSelection);
}

}  // namespace td
