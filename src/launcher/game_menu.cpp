#include "launcher/game_menu.h"

#include <algorithm>
#include <vector>

#include "launcher/launch_script.h"
#include "launcher/patch_list.h"
#include "program/flag_files.h"
#include "program/layout.h"
#include "program/menu_services.h"
#include "toolkit/dos_services.h"
#include "toolkit/list_menu.h"

namespace td {
namespace {

constexpr int kItemCount = 5;
constexpr int kItemWidth = 19;
constexpr int kPageRows = 19;
const std::string kNoId = "   ";

std::vector<std::string> MenuItems() {
  std::vector<std::string> items;
  for (const char* text : {"Graphics", "Levels", "Play the game", "Return to main menu", "Exit to DOS"})
    items.push_back(FixedText(text, kItemWidth));
  return items;
}

// The patch title as the status rows show it: at most 38 characters,
// without trailing blanks.
std::string ShownTitle(const MenuEntry& entry) { return RightTrimmed(entry.title.substr(0, 38)); }

// Short titles share row 3 with their label; longer ones move the label up
// to row 2 and start further left so that the two halves never meet.
void WriteGraphicsTitle(RunScreen& screen, const std::string& title) {
  const std::size_t d = title.size();
  if (d <= 23) {
    WriteAt(screen, 3, 5, "Graphics :  " + title);
  } else if (d <= 35) {
    WriteAt(screen, 2, 5, "Graphics :");
    WriteAt(screen, 3, 5, title);
  } else {
    WriteAt(screen, 2, 3, "Graphics :");
    WriteAt(screen, 3, d == 38 ? 2 : 3, title);
  }
}

// Levels sit on the right half; mid-length titles are right-aligned to end
// at column 77.
void WriteLevelsTitle(RunScreen& screen, const std::string& title) {
  const std::size_t d = title.size();
  if (d <= 23) {
    WriteAt(screen, 3, 45, "Levels :  " + title);
  } else if (d <= 35) {
    WriteAt(screen, 2, 70, "Levels :");
    WriteAt(screen, 3, 43, std::string(35 - d, ' ') + title);
  } else {
    WriteAt(screen, 2, 71, "Levels :");
    WriteAt(screen, 3, d == 36 ? 43 : 42, title);
  }
}

void ShowNotice(RunScreen& screen, const std::string& gameId, const std::string& word) {
  screen.machine.speaker.beep();
  WriteAt(screen, 1, 5, "The CONFIG." + gameId + " file is corrupt or faulty. You MUST select a " + word);
  WriteAt(screen, 2, 5, "patch before attempting to play the game. Or prepare to reboot!");
  WriteAt(screen, 3, 5, std::string(72, ' '));
}

// Writes every entry that holds the active id (a later one over an earlier
// one) and answers whether there was one.
template <typename WriteTitle>
bool ShowActive(RunScreen& screen, const MenuList& list, const std::string& id, std::int16_t& position,
                WriteTitle writeTitle) {
  bool found = false;
  for (int entry = 1; entry <= list.count; ++entry) {
    if (list.at(entry).id != id) continue;
    position = static_cast<std::int16_t>(entry);
    writeTitle(screen, ShownTitle(list.at(entry)));
    found = true;
  }
  return found;
}

bool Holds(const MenuList& list, const std::string& id) {
  for (int entry = 1; entry <= list.count; ++entry)
    if (list.at(entry).id == id) return true;
  return false;
}

// Playing is refused for an id that names a patch the list does not have,
// in a list that has patches: the file is damaged or outdated, and the
// script would swap in whatever files carry that id. A blank id (no patch
// of that kind chosen yet), an empty list and a missing file are not
// refused: the script then finds no patch files and the game simply runs
// with its own.
bool Damaged(const MenuList& list, const std::string& id) {
  return id != kNoId && list.count > 0 && !Holds(list, id);
}

// The game menu works in the game's folder; one DOS could not hold is
// refused, and the menu works where it is.
void EnterGameFolder(Toolkit& toolkit, const LaunchState& launch) {
  if (CheckFolderPath(toolkit, launch.launchPath)) MakeCurrent(toolkit, launch.launchDrive, launch.launchPath);
}

void ReturnToStart(Toolkit& toolkit, const StartFolder& start) {
  MakeCurrent(toolkit, start.startDrive, start.startDirectory);
}

void DrawGameMenu(RunScreen& screen, const InstallationTables& tables, MenuPositions& positions,
                  LaunchState& launch) {
  EnterGameFolder(screen.toolkit, launch);
  ClearInBackground(screen);
  if (const MainMenuItem* item = tables.firstMainItem(launch.currentId)) ShowTitle(screen, item->title);
  ShowActivePatches(screen, tables, positions, launch);
  DrawMenuFrame(screen);
}

void RefusePlay(RunScreen& screen) {
  static const char* const kLines[3] = {
      "      Sorry, some patch file needs to be activated or else you will get        ",
      "      a system hang.  TarnDeck will not allow you to play the game.            ",
      "      Press any key to continue...                                             "};
  screen.machine.speaker.beep();
  screen.console().setColourNumber(screen.colours.backgroundColour);
  for (int row = 1; row <= 3; ++row) WriteAt(screen, row, 1, kLines[row - 1]);
  WaitForKey(screen.toolkit);
}

// Both ways out clear the refusal: it belongs to this visit of the menu.
void LeaveWithFlag(Toolkit& toolkit, const StartFolder& start, LaunchState& launch, const std::string& newFlag) {
  launch.playRefused = false;
  ReturnToStart(toolkit, start);
  RenameFlag(toolkit, GameFlag(launch.currentId), newFlag);
}

void Play(RunScreen& screen, const InstallationTables& tables, const MenuPositions& positions,
          const StartFolder& start, const LaunchState& launch) {
  if (launch.playRefused) {
    RefusePlay(screen);
    return;
  }
  ReturnToStart(screen.toolkit, start);
  // Ends the run, unless the script could not be written.
  WriteGameScript(screen, start, launch, ActiveExtension(tables.levels, positions, launch));
}

ListMenuStep Perform(Run& run, int item) {
  switch (item) {
    case 1: PatchListMenu(run, run, run, run, PatchKind::kGraphics); return ListMenuStep::kRedraw;
    case 2: PatchListMenu(run, run, run, run, PatchKind::kLevels); return ListMenuStep::kRedraw;
    case 3: Play(run, run, run, run, run); return ListMenuStep::kRedraw;
    case 4: LeaveWithFlag(run.toolkit, run, run, kMainFlag); return ListMenuStep::kLeave;
    default:
      LeaveWithFlag(run.toolkit, run, run, kEndFlag);
      throw EndOfRun{};
  }
}

}  // namespace

void ShowActivePatches(RunScreen& screen, const InstallationTables& tables, MenuPositions& positions,
                       LaunchState& launch) {
  ReadActivePatches(screen.toolkit, launch);
  launch.playRefused =
      Damaged(tables.graphics, launch.activeGraphicsId) || Damaged(tables.levels, launch.activeLevelsId);
  if (!ShowActive(screen, tables.graphics, launch.activeGraphicsId, positions.graphicsPosition,
                  WriteGraphicsTitle)) {
    ShowNotice(screen, launch.currentId, "graphics");
    return;
  }
  if (!ShowActive(screen, tables.levels, launch.activeLevelsId, positions.levelsPosition, WriteLevelsTitle))
    ShowNotice(screen, launch.currentId, "levels");
}

void GameMenu(Run& run) {
  // A game without an ACTIVE. file keeps the ids read last; they must not be
  // another game's from earlier in this run, or its script would swap in
  // whatever files of this game carry those ids.
  run.activeGraphicsId = kNoId;
  run.activeLevelsId = kNoId;
  run.graphicsPosition = 0;
  run.levelsPosition = 0;
  const std::vector<std::string> items = MenuItems();
  ShellMenuServices services(run);
  ListMenu menu(run.toolkit, services,
                {[] { return kItemCount; }, [&items](int item) -> std::string_view { return items[item - 1]; },
                 kItemWidth, {kPageRows, 3, 4, 5, 4}});
  menu.keptPosition = &run.gameMenuItem;
  menu.redraw = [&run](std::int16_t& selection) {
    DrawGameMenu(run, run, run, run);
    selection = static_cast<std::int16_t>(std::clamp<int>(run.gameMenuItem, 1, kItemCount));
  };
  // The leave keys answer as "Return to main menu" does.
  menu.leave = [&run] { Perform(run, 4); };
  menu.bind(kChooseKeys, [&run](std::int16_t& selection, KeyCode) { return Perform(run, selection); });
  menu.run();
}

}  // namespace td
