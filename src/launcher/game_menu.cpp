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
#include "toolkit/menu_table.h"
#include "toolkit/status_refusal.h"

namespace td {
namespace {

constexpr int kItemWidth = 19;
constexpr int kPageRows = 19;
const std::string kNoId = "   ";

// The patch title as the status rows show it: at most 38 characters,
// without trailing blanks.
std::string ShownTitle(const MenuEntry& entry) { return RightTrimmed(entry.title.substr(0, 38)); }

// Short titles share row 3 with their label; longer ones move the label up
// to row 2 and start further left so that the two halves never meet.
void WriteGraphicsTitle(Run& run, const std::string& title) {
  const std::size_t d = title.size();
  if (d <= 23) {
    WriteAt(run, 3, 5, "Graphics :  " + title);
  } else if (d <= 35) {
    WriteAt(run, 2, 5, "Graphics :");
    WriteAt(run, 3, 5, title);
  } else {
    WriteAt(run, 2, 3, "Graphics :");
    WriteAt(run, 3, d == 38 ? 2 : 3, title);
  }
}

// Levels sit on the right half; mid-length titles are right-aligned to end
// at column 77.
void WriteLevelsTitle(Run& run, const std::string& title) {
  const std::size_t d = title.size();
  if (d <= 23) {
    WriteAt(run, 3, 45, "Levels :  " + title);
  } else if (d <= 35) {
    WriteAt(run, 2, 70, "Levels :");
    WriteAt(run, 3, 43, std::string(35 - d, ' ') + title);
  } else {
    WriteAt(run, 2, 71, "Levels :");
    WriteAt(run, 3, d == 36 ? 43 : 42, title);
  }
}

void ShowNotice(Run& run, const std::string& word) {
  run.machine.speaker.beep();
  WriteAt(run, 1, 5,
          "The CONFIG." + run.state.currentId + " file is corrupt or faulty. You MUST select a " + word);
  WriteAt(run, 2, 5, "patch before attempting to play the game. Or prepare to reboot!");
  WriteAt(run, 3, 5, std::string(72, ' '));
}

// Writes every entry that holds the active id (a later one over an earlier
// one) and answers whether there was one.
template <typename WriteTitle>
bool ShowActive(Run& run, const MenuList& list, const std::string& id, std::int16_t& position,
                WriteTitle writeTitle) {
  bool found = false;
  for (int entry = 1; entry <= list.count; ++entry) {
    if (list.at(entry).id != id) continue;
    position = static_cast<std::int16_t>(entry);
    writeTitle(run, ShownTitle(list.at(entry)));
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
void EnterGameFolder(Run& run) {
  if (CheckFolderPath(run.toolkit, run.state.launchPath))
    MakeCurrent(run.toolkit, run.state.launchDrive, run.state.launchPath);
}

void ReturnToStart(Run& run) { MakeCurrent(run.toolkit, run.state.startDrive, run.state.startDirectory); }

void DrawGameMenu(Run& run) {
  EnterGameFolder(run);
  ClearInBackground(run);
  if (const MainMenuItem* item = run.firstMainItem(run.state.currentId)) ShowTitle(run, item->title);
  ShowActivePatches(run);
  DrawMenuFrame(run);
}

const Refusal kPlayRefusal = {{
    {1, 1, "      Sorry, some patch file needs to be activated or else you will get        "},
    {2, 1, "      a system hang.  TarnDeck will not allow you to play the game.            "},
    {3, 1, "      Press any key to continue...                                             "},
}};

// Both ways out clear the refusal: it belongs to this visit of the menu.
void LeaveWithFlag(Run& run, const std::string& newFlag) {
  run.state.playRefused = false;
  ReturnToStart(run);
  RenameFlag(run, GameFlag(run.state.currentId), newFlag);
}

ListMenuStep Play(Run& run) {
  if (run.state.playRefused) {
    ShowRefusal(run.toolkit, run.colours.backgroundColour, kPlayRefusal);
    return ListMenuStep::kRedraw;
  }
  ReturnToStart(run);
  WriteGameScript(run);  // ends the run, unless the script could not be written
  return ListMenuStep::kRedraw;
}

ListMenuStep ReturnToMainMenu(Run& run) {
  LeaveWithFlag(run, kMainFlag);
  return ListMenuStep::kLeave;
}

const MenuTable<Run>& GameMenuItems() {
  static const MenuTable<Run> items({{"Graphics",
                                      [](Run& run) {
                                        PatchListMenu(run, PatchKind::kGraphics);
                                        return ListMenuStep::kRedraw;
                                      }},
                                     {"Levels",
                                      [](Run& run) {
                                        PatchListMenu(run, PatchKind::kLevels);
                                        return ListMenuStep::kRedraw;
                                      }},
                                     {"Play the game", Play},
                                     {"Return to main menu", ReturnToMainMenu},
                                     {"Exit to DOS",
                                      [](Run& run) -> ListMenuStep {
                                        LeaveWithFlag(run, kEndFlag);
                                        throw EndOfRun{};
                                      }}},
                                    kItemWidth);
  return items;
}

}  // namespace

void ShowActivePatches(Run& run) {
  RunState& state = run.state;
  ReadActivePatches(run);
  state.playRefused = Damaged(run.graphics, state.activeGraphicsId) || Damaged(run.levels, state.activeLevelsId);
  if (!ShowActive(run, run.graphics, state.activeGraphicsId, state.graphicsPosition, WriteGraphicsTitle)) {
    ShowNotice(run, "graphics");
    return;
  }
  if (!ShowActive(run, run.levels, state.activeLevelsId, state.levelsPosition, WriteLevelsTitle))
    ShowNotice(run, "levels");
}

void GameMenu(Run& run) {
  // A game without an ACTIVE. file keeps the ids read last; they must not be
  // another game's from earlier in this run, or its script would swap in
  // whatever files of this game carry those ids.
  RunState& state = run.state;
  state.activeGraphicsId = kNoId;
  state.activeLevelsId = kNoId;
  state.graphicsPosition = 0;
  state.levelsPosition = 0;
  const MenuTable<Run>& items = GameMenuItems();
  ShellMenuServices services(run);
  ListMenu menu(run.toolkit, services, items.entries({kPageRows, 3, 4, 5, 4}));
  menu.keptPosition = &state.gameMenuItem;
  menu.redraw = [&run](std::int16_t& selection) {
    DrawGameMenu(run);
    selection = static_cast<std::int16_t>(std::clamp<int>(run.state.gameMenuItem, 1, GameMenuItems().count()));
  };
  // The leave keys answer as "Return to main menu" does.
  menu.leave = [&run] { ReturnToMainMenu(run); };
  menu.bind(kChooseKeys, [&run, &items](std::int16_t& selection, KeyCode) { return items.choose(selection, run); });
  menu.run();
}

}  // namespace td
