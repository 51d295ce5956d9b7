#include "launcher/game_menu.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "install/file_names.h"
#include "install/patch_ids.h"
#include "launcher/game_engines.h"
#include "launcher/game_visit.h"
#include "launcher/launch_script.h"
#include "launcher/mission_pairs.h"
#include "launcher/patch_list.h"
#include "launcher/play_renames.h"
#include "platform/text/text.h"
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
constexpr KeyCode kRenamesKeys[] = {'r', 'R'};

void ReturnToStart(Toolkit& toolkit, const StartFolder& start) {
  MakeCurrent(toolkit, start.startDrive, start.startDirectory);
}

// Each drawing goes into the game's folder and reads ACTIVE. again, at the
// points where the menu's own steps are drawn: the folder's error 76 comes
// before the screen is cleared, a read error of ACTIVE. after the title.
void ReloadAndDraw(GameVisit& visit) {
  RunScreen& screen = visit.run.screen;
  visit.enterGameFolder();
  ClearInBackground(screen);
  if (const MainMenuItem* item = visit.run.tables.firstMainItem(visit.run.launch.currentId))
    ShowTitle(screen, item->title);
  visit.loadActive();
  visit.drawActive();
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

void LeaveWithFlag(Toolkit& toolkit, const StartFolder& start, const LaunchState& launch, const std::string& newFlag) {
  ReturnToStart(toolkit, start);
  RenameFlag(toolkit, GameFlag(launch.currentId), newFlag);
}

// Why the game may not be played as the visit stands; none: it may.
std::optional<Refusal> PlayRefusal(const GameVisit& visit) {
  Run& run = visit.run;
  if (visit.playRefused()) return kPlayRefusal;
  for (const std::optional<Refusal>& refusal :
       {UnsafeIdRefusal(run.tables, run.launch), MixedMissionsRefusal(run.tables, run.launch)})
    if (refusal) return refusal;
  return std::nullopt;
}

// An engine of the game's engines file, and its place there (0 the first).
struct ChosenEngine {
  const install::EngineChoice* choice = nullptr;  // null: the game line's command
  std::size_t position = 0;
};

// Ends the run, unless the script could not be written. The launch runs
// the chosen engine: the game line's command for the first, else the
// engine's wrapper.
void WriteScriptOf(Run& run, ChosenEngine engine = {}) {
  ReturnToStart(run.screen.toolkit, run.start);
  LaunchState launch = run.launch;
  launch.launchCommand = EngineCommandOf(run.launch, engine.position);
  WriteGameScript(run.screen, run.start, launch, ActiveExtension(run.tables.levels, run.positions, run.launch),
                  engine.choice);
}

void Play(const GameVisit& visit, ChosenEngine engine = {}) {
  RunScreen& screen = visit.run.screen;
  if (const std::optional<Refusal> refusal = PlayRefusal(visit)) {
    ShowRefusal(screen.toolkit, screen.colours.backgroundColour, *refusal);
    return;
  }
  WriteScriptOf(visit.run, engine);
}

// "Play the game": the first engine of the engines file, which decides the
// script's shape (an engine given its files plays on a stage); the game
// line's command when there is no file.
void PlayFirstEngine(const GameVisit& visit) {
  Run& run = visit.run;
  const std::vector<install::EngineChoice> engines =
      ReadGameEngines(run.screen.toolkit, run.start, run.launch.currentId);
  Play(visit, {engines.empty() ? nullptr : &engines.front(), 0});
}

constexpr KeyCode kEngineKeys[] = {'e', 'E'};

const Refusal kOneEngineRefusal = {{
    {1, 1, "      This game has one way to play, its command. tarn add-game FOLDER        "},
    {2, 1, "      --engine NAME adds another.                                              "},
    {3, 1, "      Press any key to continue...                                             "},
}};

// E: the game's engines, the first the one "Play the game" uses; the one
// chosen is played.
void EngineMenu(GameVisit& visit) {
  Run& run = visit.run;
  RunScreen& screen = run.screen;
  const std::vector<install::EngineChoice> engines = ReadGameEngines(screen.toolkit, run.start, run.launch.currentId);
  if (engines.empty()) {
    ShowRefusal(screen.toolkit, screen.colours.backgroundColour, kOneEngineRefusal);
    return;
  }
  std::vector<std::string> titles;
  for (std::size_t at = 0; at < engines.size(); ++at)
    titles.push_back(FixedText(std::to_string(at + 1) + "  " + EngineTitle(engines[at]), 74));
  ShellMenuServices services(screen);
  ListMenu menu(screen.toolkit, services,
                {[&titles] { return static_cast<int>(titles.size()); },
                 [&titles](int entry) -> std::string_view { return titles.at(static_cast<std::size_t>(entry - 1)); },
                 74,
                 {kPageRows, 1, 0, 5, 4}});
  menu.redraw = [&visit](std::int16_t&) {
    RunScreen& shown = visit.run.screen;
    ClearInBackground(shown);
    if (const MainMenuItem* item = visit.run.tables.firstMainItem(visit.run.launch.currentId))
      ShowTitle(shown, RightTrimmed(item->title) + " engines");
    DrawMenuFrame(shown);
  };
  menu.bindEntry(
      kChooseKeys,
      [&](std::int16_t& selection, KeyCode) {
        const std::size_t position = static_cast<std::size_t>(selection - 1);
        Play(visit, {&engines[position], position});
        return ListMenuStep::kRedraw;
      },
      "Play");
  menu.run(1);
}

// A refusal's first two rows make one line, without the key prompt.
std::string RefusalText(const Refusal& refusal) {
  std::string text;
  for (const RefusalLine& line : refusal.lines)
    if (line.row <= 2) text += (text.empty() ? "" : " ") + RightTrimmed(text::LeftTrimmed(line.text));
  return text;
}

bool ListHolds(const MenuList& list, const std::string& id) {
  for (int number = 1; number <= list.count; ++number)
    if (text::UpperCased(RightTrimmed(list.at(number).id)) == text::UpperCased(RightTrimmed(id))) return true;
  return false;
}

ListMenuStep ReturnToMainMenu(Run& run) {
  LeaveWithFlag(run.screen.toolkit, run.start, run.launch, kMainFlag);
  return ListMenuStep::kLeave;
}

constexpr const char* kPlayEntry = "Play the game";

const MenuTable<GameVisit>& GameMenuItems() {
  static const MenuTable<GameVisit> items(
      {{"Graphics",
        [](GameVisit& visit) {
          PatchListMenu(visit, PatchKind::kGraphics);
          return ListMenuStep::kRedraw;
        }},
       {"Levels",
        [](GameVisit& visit) {
          PatchListMenu(visit, PatchKind::kLevels);
          return ListMenuStep::kRedraw;
        }},
       {kPlayEntry,
        [](GameVisit& visit) {
          PlayFirstEngine(visit);
          return ListMenuStep::kRedraw;
        }},
       {"Return to main menu", [](GameVisit& visit) { return ReturnToMainMenu(visit.run); }},
       {"Exit to DOS",
        [](GameVisit& visit) -> ListMenuStep {
          Run& run = visit.run;
          LeaveWithFlag(run.screen.toolkit, run.start, run.launch, kEndFlag);
          throw EndOfRun{};
        }}},
      kItemWidth);
  return items;
}

}  // namespace

std::string PlayFromCommand(Run& run, const std::string& graphicsId, const std::string& levelsId, bool dryRun,
                            std::size_t enginePosition) {
  GameVisit visit(run);
  const std::vector<install::EngineChoice> engines =
      ReadGameEngines(run.screen.toolkit, run.start, run.launch.currentId);
  ChosenEngine engine;
  if (enginePosition > 0 || !engines.empty()) {
    if (enginePosition >= std::max<std::size_t>(engines.size(), 1))
      return RightTrimmed(run.launch.currentId) + " has no engine " + std::to_string(enginePosition + 1);
    engine = {engines.empty() ? nullptr : &engines[enginePosition], enginePosition};
  }
  visit.enterGameFolder();
  visit.loadActive();
  LaunchState chosen = run.launch;
  const std::string game = RightTrimmed(run.launch.currentId);
  const struct {
    const char* kind;
    const MenuList& list;
    const std::string& id;
    std::string& active;
    std::string file;
  } given[] = {{"graphics", run.tables.graphics, graphicsId, chosen.activeGraphicsId, install::GraphicsListFile(game)},
               {"levels", run.tables.levels, levelsId, chosen.activeLevelsId, install::LevelsListFile(game)}};
  for (const auto& patch : given) {
    if (RightTrimmed(patch.id).empty()) continue;
    if (!ListHolds(patch.list, patch.id))
      return "no " + std::string(patch.kind) + " patch " + RightTrimmed(patch.id) + " for " + game + " in " +
             patch.file;
    patch.active = FixedText(patch.id, 3);
  }
  if (chosen.activeGraphicsId != run.launch.activeGraphicsId || chosen.activeLevelsId != run.launch.activeLevelsId) {
    if (const std::optional<Refusal> unsafe = UnsafeIdRefusal(run.tables, chosen)) return RefusalText(*unsafe);
    if (dryRun) {
      if (const std::optional<Refusal> mixed = MixedMissionsRefusal(run.tables, chosen)) return RefusalText(*mixed);
      run.launch = chosen;
      WriteScriptOf(run, engine);
      return "the launch script could not be written";
    }
    // Playing them makes them active, as choosing them in the menu would.
    WriteActivePatches(run.screen.toolkit, run.launch, chosen.activeGraphicsId, chosen.activeLevelsId);
    visit.loadActive();
  }
  if (const std::optional<Refusal> refusal = PlayRefusal(visit)) {
    // The menu's notice names no patch; tarn's line says which and what to do.
    if (visit.playRefused())
      return RefusalText(*refusal) + " (" + visit.refusedBecause() +
             "; choose patches in the game's menu, or give --graphics and --levels)";
    return RefusalText(*refusal);
  }
  WriteScriptOf(run, engine);
  return "the launch script could not be written";
}

void GameMenu(Run& run) {
  GameVisit visit(run);
  const MenuTable<GameVisit>& items = GameMenuItems();
  if (run.positions.gameMenuItem == MenuPositions::kGameMenuOnPlay)
    run.positions.gameMenuItem = static_cast<std::int16_t>(items.positionOf(kPlayEntry));
  ShellMenuServices services(run.screen);
  // ? shows this help here (the menu has no documents), and R the renames.
  services.keysHelpLastRow = "   F10 exits. e picks an engine, r lists a play's renames, s shells to DOS";
  ListMenu menu(run.screen.toolkit, services, items.entries({kPageRows, 3, 4, 5, 4}));
  menu.keptPosition = &run.positions.gameMenuItem;
  menu.redraw = [&visit, &items](std::int16_t& selection) {
    ReloadAndDraw(visit);
    selection = static_cast<std::int16_t>(std::clamp<int>(visit.run.positions.gameMenuItem, 1, items.count()));
  };
  // The leave keys answer as "Return to main menu" does.
  menu.leave = [&run] { ReturnToMainMenu(run); };
  menu.bind(kChooseKeys, [&visit, &items](std::int16_t& selection, KeyCode) { return items.choose(selection, visit); });
  // R: what playing now would rename, or why the play would be refused.
  menu.bind(
      kRenamesKeys,
      [&visit](std::int16_t&, KeyCode) {
        const std::optional<Refusal> refusal = PlayRefusal(visit);
        ShowPlayRenames(visit.run, refusal ? RefusalText(*refusal) : std::string());
        return ListMenuStep::kRedraw;
      },
      "Renames");
  menu.bindEntry(
      kEngineKeys,
      [&visit](std::int16_t&, KeyCode) {
        EngineMenu(visit);
        return ListMenuStep::kRedraw;
      },
      "Engine");
  menu.run();
}

}  // namespace td
