#include "launcher/game_visit.h"

#include <tuple>

#include "install/file_names.h"

#include "launcher/mission_pairs.h"
#include "program/flag_files.h"
#include "toolkit/dos_services.h"
#include "toolkit/layout.h"

namespace td {
namespace {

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

// The position of the last entry that holds the id, or 0.
int LastHolding(const MenuList& list, const std::string& id) {
  int last = 0;
  for (int entry = 1; entry <= list.count; ++entry)
    if (list.at(entry).id == id) last = entry;
  return last;
}

// Writes every entry that holds the active id, a later one over an earlier
// one.
template <typename WriteTitle>
void WriteActive(RunScreen& screen, const MenuList& list, const std::string& id, WriteTitle writeTitle) {
  for (int entry = 1; entry <= list.count; ++entry)
    if (list.at(entry).id == id) writeTitle(screen, ShownTitle(list.at(entry)));
}

// Playing is refused for an id that names a patch the list does not have,
// in a list that has patches: the file is damaged or outdated, and the
// script would swap in whatever files carry that id. A blank id (no patch
// of that kind chosen yet), an empty list and a missing file are not
// refused: the script then finds no patch files and the game simply runs
// with its own.
bool Damaged(const MenuList& list, const std::string& id) {
  return id != kNoId && list.count > 0 && LastHolding(list, id) == 0;
}

// The position follows the active patch when the list holds it.
bool Follow(const MenuList& list, const std::string& id, std::int16_t& position) {
  const int last = LastHolding(list, id);
  if (last == 0) return false;
  position = static_cast<std::int16_t>(last);
  return true;
}

}  // namespace

GameVisit::GameVisit(Run& run) : run(run) {
  run.launch.activeGraphicsId = kNoId;
  run.launch.activeLevelsId = kNoId;
  run.positions.graphicsPosition = 0;
  run.positions.levelsPosition = 0;
}

void GameVisit::enterGameFolder() {
  Toolkit& toolkit = run.screen.toolkit;
  const LaunchState& launch = run.launch;
  if (CheckFolderPath(toolkit, launch.launchPath)) MakeCurrent(toolkit, launch.launchDrive, launch.launchPath);
}

void GameVisit::loadActive() {
  const InstallationTables& tables = run.tables;
  LaunchState& launch = run.launch;
  ReadActivePatches(run.screen.toolkit, tables, launch);
  playRefused_ = Damaged(tables.graphics, launch.activeGraphicsId) || Damaged(tables.levels, launch.activeLevelsId);
  // The levels are looked for only once the graphics are found: the notice
  // asks for the graphics first.
  graphicsFound_ = Follow(tables.graphics, launch.activeGraphicsId, run.positions.graphicsPosition);
  levelsFound_ = graphicsFound_ && Follow(tables.levels, launch.activeLevelsId, run.positions.levelsPosition);
}

std::string GameVisit::refusedBecause() const {
  const InstallationTables& tables = run.tables;
  const LaunchState& launch = run.launch;
  const std::string game = RightTrimmed(launch.currentId);
  std::string because;
  for (auto [list, id, word, file] :
       {std::tuple{&tables.graphics, launch.activeGraphicsId, "graphics", install::GraphicsListFile(game)},
        std::tuple{&tables.levels, launch.activeLevelsId, "levels", install::LevelsListFile(game)}}) {
    if (!Damaged(*list, id)) continue;
    because += (because.empty() ? install::ActiveFile(game) + " names " : ", and ") + std::string(word) + " " +
               RightTrimmed(id) + ", which " + file + " lacks";
  }
  return because;
}

void GameVisit::drawActive() const {
  RunScreen& screen = run.screen;
  const LaunchState& launch = run.launch;
  if (!graphicsFound_) {
    ShowNotice(screen, launch.currentId, "graphics");
    return;
  }
  WriteActive(screen, run.tables.graphics, launch.activeGraphicsId, WriteGraphicsTitle);
  if (!levelsFound_) {
    ShowNotice(screen, launch.currentId, "levels");
    return;
  }
  WriteActive(screen, run.tables.levels, launch.activeLevelsId, WriteLevelsTitle);
}

void GameVisit::storeChoice(install::PatchKind kind, const std::string& id) {
  // The other half is what the file held when the status rows were last
  // drawn, or the same mission of Spear of Destiny when one is chosen.
  const std::string other = PartnerOfChoice(run.tables, run.launch, kind, id);
  if (kind == install::PatchKind::kGraphics) {
    WriteActivePatches(run.screen.toolkit, run.launch, id, other);
  } else {
    WriteActivePatches(run.screen.toolkit, run.launch, other, id);
  }
}

}  // namespace td
