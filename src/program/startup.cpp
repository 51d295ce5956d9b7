#include "program/startup.h"

#include "install/default_colours.h"
#include "install/file_names.h"
#include "install/game_ids.h"
#include "install/hand_off.h"
#include "platform/text/text.h"
#include "program/colour_file.h"
#include "program/error_screen.h"
#include "program/flag_files.h"
#include "program/main_menu.h"
#include "program/menu_files.h"
#include "toolkit/dos_services.h"

namespace td {
namespace {

void Refuse(Machine& machine) {
  TextConsole& console = machine.console;
  console.setColours(7, 0);
  console.clearScreen();
  console.newLine();
  console.printLine(" Please enter TARN to start TarnDeck");
}

void ReadColours(RunScreen& screen) {
  // Without COLOR.CFG (a new or hand-made installation) the screens would
  // be black on black: the default colours are taken, and written.
  if (!FileExists(screen.toolkit, install::kColourFile)) {
    const install::ColourRecord& d = install::kDefaultColours;
    screen.colours = {d.menu, d.border, d.highlight, d.borderType, d.background};
    SaveColours(screen);
    return;
  }
  LoadColours(screen);
  if (screen.colours.backgroundColour == 0) {
    screen.colours.backgroundColour = 7;
    SaveColours(screen);
  }
}

void NoteStartPlace(Toolkit& toolkit, StartFolder& start) {
  start.startDrive = std::string(1, static_cast<char>(CurrentDriveLetter(toolkit))) + ":";
  start.startDirectory = start.startDrive + CurrentDirectoryOf(toolkit, start.startDrive);
}

void OneIfZero(std::int16_t& value) {
  if (value == 0) value = 1;
}

void StartInMainMenu(Toolkit& toolkit, MenuPositions& positions) {
  ReadPositions(toolkit, positions, kMainFlag);
  if (positions.addonSelection == 0) {
    positions.addonSelection = 1;
    WritePositions(toolkit, positions, kMainFlag);
  }
}

// Reopens the add-on menu or a game's menu after a launch, then finds the
// main-menu item that leads back to it. The menu gets the whole run.
void StartInSubMenu(Run& run, const std::string& argument) {
  LaunchState& launch = run.launch;
  MenuPositions& positions = run.positions;
  launch.currentId = FixedText(argument.substr(1, 3), 3);
  launch.dataId = install::DataIdOf(launch.currentId);
  LoadLists(run.screen.toolkit, run.tables, launch);
  const bool addons = argument == HandOffFor(install::kAddonItemId);
  ReadPositions(run.screen.toolkit, positions, addons ? kAddonFlag : GameFlag(launch.currentId));
  OneIfZero(positions.addonSelection);
  OneIfZero(positions.mainSelection);
  if (addons) {
    if (run.menus.addonMenu) run.menus.addonMenu(run);
  } else {
    positions.gameMenuItem = MenuPositions::kGameMenuOnPlay;
    if (run.menus.gameMenu) run.menus.gameMenu(run);
  }
  for (int item = 1; item <= run.tables.mainItemCount; ++item) {
    if (run.tables.mainMenu[item - 1].id == launch.currentId) {
      positions.mainSelection = static_cast<std::int16_t>(item);
      break;
    }
  }
}

// The hand-off of `tarn play`: PLAY, then the game, graphics and levels
// ids, three columns each, D for a dry run, and E with the place of
// another engine than the first. The script is written, or the run ends without
// one when the play is refused.
bool IsPlayHandOff(const std::string& argument) {
  return argument.rfind(install::PlayHandOffArgument("", "", ""), 0) == 0;
}

void StartPlay(Run& run, const std::string& argument) {
  const std::string given = argument.substr(install::PlayHandOffArgument("", "", "").size());
  const std::string fields = FixedText(given, 10);
  std::size_t engine = 0;
  if (given.size() > 11 && given[10] == 'E')
    for (std::size_t at = 11; at < given.size() && at < 14 && given[at] >= '0' && given[at] <= '9'; ++at)
      engine = engine * 10 + static_cast<std::size_t>(given[at] - '0');
  LaunchState& launch = run.launch;
  launch.currentId = fields.substr(0, 3);
  launch.dataId = install::DataIdOf(launch.currentId);
  LoadLists(run.screen.toolkit, run.tables, launch);
  ReadPositions(run.screen.toolkit, run.positions, GameFlag(launch.currentId));
  if (run.menus.play) run.menus.play(run, fields.substr(3, 3), fields.substr(6, 3), fields[9] == 'D', engine);
}

}  // namespace

std::string HandOffFor(const std::string& menu) { return install::HandOffArgument(menu); }

std::string NormalisedArgument(const std::string& argument) { return text::UpperCased(text::LeftTrimmed(argument)); }

int RunTarnDeck(Machine& machine, const std::string& rawArgument, const SubMenus& menus,
                Toolkit::ErrorHandler observer) {
  const std::string argument = NormalisedArgument(rawArgument);
  // A start that was not handed over by the outer command touches no file:
  // it may be anywhere, not in the program's folder.
  if (argument.empty() || argument[0] != install::kHandOffByte) {
    Refuse(machine);
    return 0;
  }
  Run run(machine);
  run.menus = menus;
  Toolkit& toolkit = run.screen.toolkit;
  toolkit.observer = std::move(observer);
  // A 76 whose step named no folder (a file in a folder that is not there)
  // names the folder of the game being served.
  toolkit.installErrorHandler([&run](int number) {
    ErrorScreen(run.screen, number, run.screen.toolkit.missingFolder().value_or(run.launch.launchPath));
  });
  try {
    while (machine.keyWaiting()) machine.keyboard.readKey();
    ReadColours(run.screen);
    NoteStartPlace(toolkit, run.start);
    ReadMainMenu(toolkit, run.tables);
    if (IsPlayHandOff(argument)) {
      StartPlay(run, argument);
      return 1;
    }
    if (argument == HandOffFor(install::kMainMenuHandOff)) {
      StartInMainMenu(toolkit, run.positions);
    } else {
      StartInSubMenu(run, argument);
    }
    RunMainMenu(run);
  } catch (const EndOfRun&) {
  } catch (const TerminalInputClosed&) {
    return install::kTerminalGoneStatus;
  }
  return 0;
}

}  // namespace td
