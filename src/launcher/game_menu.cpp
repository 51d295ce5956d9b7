#include "launcher/game_menu.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "install/patch_ids.h"
#include "launcher/launch_script.h"
#include "launcher/mission_pairs.h"
#include "launcher/patch_list.h"
#include "program/flag_files.h"
#include "program/menu_services.h"
#include "toolkit/dos_services.h"
#include "toolkit/layout.h"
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
bool Damaged(const MenuList& list, const std::string& id) { return id != kNoId && list.count > 0 && !Holds(list, id); }

// The game menu works in the game's folder; one DOS could not hold is
// refused, and the menu works where it is.
void EnterGameFolder(Toolkit& toolkit, const LaunchState& launch) {
  if (CheckFolderPath(toolkit, launch.launchPath)) MakeCurrent(toolkit, launch.launchDrive, launch.launchPath);
}

void ReturnToStart(Toolkit& toolkit, const StartFolder& start) {
  MakeCurrent(toolkit, start.startDrive, start.startDirectory);
}

void DrawGameMenu(RunScreen& screen, const InstallationTables& tables, MenuPositions& positions, LaunchState& launch) {
  EnterGameFolder(screen.toolkit, launch);
  ClearInBackground(screen);
  if (const MainMenuItem* item = tables.firstMainItem(launch.currentId)) ShowTitle(screen, item->title);
  ShowActivePatches(screen, tables, positions, launch);
  DrawMenuFrame(screen);
}

const Refusal kPlayRefusal = {{
    {1, 1, "      Sorry, some patch file needs to be activated or else you will get        "},
    {2, 1, "      a system hang.  TarnDeck will not allow you to play the game.            "},
    {3, 1, "      Press any key to continue...                                             "},
}};

// An active ID the ID rules refuse (a wildcard, a blank, a dot, ORG, a
// game's or a program's extension), as a hand-edited list may hold: the
// script's renames would match other files than the patch's, or keep the
// game's own out of their place. Refused before any script is written.
std::optional<Refusal> UnsafeIdRefusal(const InstallationTables& tables, const LaunchState& launch) {
  const struct {
    const char* kind;
    const MenuList& list;
    const std::string& id;
  } active[] = {{"graphics", tables.graphics, launch.activeGraphicsId},
                {"levels", tables.levels, launch.activeLevelsId}};
  for (const auto& patch : active) {
    const std::string id = RightTrimmed(patch.id);
    if (id.empty() || !install::IsRefusedPatchId(id)) continue;
    std::string entry = "the " + std::string(patch.kind) + " patch " + id;
    for (int number = 1; number <= patch.list.count; ++number)
      if (patch.list.at(number).id == patch.id) {
        entry = "the " + std::string(patch.kind) + " entry \"" +
                RightTrimmed(patch.list.at(number).title.substr(0, 30)) + "\" (ID " + id + ")";
        break;
      }
    return Refusal{
        {{1, 1, FixedText("      TarnDeck will not play " + entry + ":", 79)},
         {2, 1, FixedText("      such an ID is no file extension. Change it; tarn check lists them all.", 79)},
         {3, 1, FixedText("      Press any key to continue...", 79)}}};
  }
  return std::nullopt;
}

// Both ways out clear the refusal: it belongs to this visit of the menu.
void LeaveWithFlag(Toolkit& toolkit, const StartFolder& start, LaunchState& launch, const std::string& newFlag) {
  launch.playRefused = false;
  ReturnToStart(toolkit, start);
  RenameFlag(toolkit, GameFlag(launch.currentId), newFlag);
}

void Play(RunScreen& screen, const InstallationTables& tables, const MenuPositions& positions, const StartFolder& start,
          const LaunchState& launch) {
  if (launch.playRefused) {
    ShowRefusal(screen.toolkit, screen.colours.backgroundColour, kPlayRefusal);
    return;
  }
  for (const std::optional<Refusal>& refusal : {UnsafeIdRefusal(tables, launch), MixedMissionsRefusal(tables, launch)})
    if (refusal) {
      ShowRefusal(screen.toolkit, screen.colours.backgroundColour, *refusal);
      return;
    }
  ReturnToStart(screen.toolkit, start);
  // Ends the run, unless the script could not be written.
  WriteGameScript(screen, start, launch, ActiveExtension(tables.levels, positions, launch));
}

ListMenuStep ReturnToMainMenu(Run& run) {
  LeaveWithFlag(run.toolkit, run, run, kMainFlag);
  return ListMenuStep::kLeave;
}

const MenuTable<Run>& GameMenuItems() {
  static const MenuTable<Run> items({{"Graphics",
                                      [](Run& run) {
                                        PatchListMenu(run, run, run, run, PatchKind::kGraphics);
                                        return ListMenuStep::kRedraw;
                                      }},
                                     {"Levels",
                                      [](Run& run) {
                                        PatchListMenu(run, run, run, run, PatchKind::kLevels);
                                        return ListMenuStep::kRedraw;
                                      }},
                                     {"Play the game",
                                      [](Run& run) {
                                        Play(run, run, run, run, run);
                                        return ListMenuStep::kRedraw;
                                      }},
                                     {"Return to main menu", ReturnToMainMenu},
                                     {"Exit to DOS",
                                      [](Run& run) -> ListMenuStep {
                                        LeaveWithFlag(run.toolkit, run, run, kEndFlag);
                                        throw EndOfRun{};
                                      }}},
                                    kItemWidth);
  return items;
}

}  // namespace

void ShowActivePatches(RunScreen& screen, const InstallationTables& tables, MenuPositions& positions,
                       LaunchState& launch) {
  ReadActivePatches(screen.toolkit, tables, launch);
  launch.playRefused =
      Damaged(tables.graphics, launch.activeGraphicsId) || Damaged(tables.levels, launch.activeLevelsId);
  if (!ShowActive(screen, tables.graphics, launch.activeGraphicsId, positions.graphicsPosition, WriteGraphicsTitle)) {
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
  const MenuTable<Run>& items = GameMenuItems();
  ShellMenuServices services(run);
  ListMenu menu(run.toolkit, services, items.entries({kPageRows, 3, 4, 5, 4}));
  menu.keptPosition = &run.gameMenuItem;
  menu.redraw = [&run](std::int16_t& selection) {
    DrawGameMenu(run, run, run, run);
    selection = static_cast<std::int16_t>(std::clamp<int>(run.gameMenuItem, 1, GameMenuItems().count()));
  };
  // The leave keys answer as "Return to main menu" does.
  menu.leave = [&run] { ReturnToMainMenu(run); };
  menu.bind(kChooseKeys, [&run, &items](std::int16_t& selection, KeyCode) { return items.choose(selection, run); });
  menu.run();
}

}  // namespace td
