/*
 * Adds a game's folder to the main menu, or one more engine to a game listed already. AddGame
 * takes the folder lock, settles a journal left by an earlier change, and has AddGamePlanner fill
 * a GamePlan. The planner reads and decides but writes nothing, so a refusal or a dry run has
 * nothing to take back. The plan carries the files to write, with the old bytes of those to be
 * replaced, and the lines to report; WriteTogether then writes the files as one change. The
 * planner's steps feed one another, so their order in plan() matters.
 */
#include "tarn/setup/add_game_command.h"

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "install/active_record.h"
#include "install/engine_record.h"
#include "install/engine_wrappers.h"
#include "install/file_names.h"
#include "install/game_ids.h"
#include "install/menu_columns.h"
#include "install/menu_file_text.h"
#include "install/patch_ids.h"
#include "platform/dos/dos_disk.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/host_folder.h"
#include "platform/process/folder_lock.h"
#include "platform/terminal/cp437.h"
#include "platform/text/shown_text.h"
#include "platform/text/text.h"
#include "tarn/common/game_id_words.h"
#include "tarn/common/program_files.h"
#include "tarn/setup/dosbox_conf_option.h"
#include "tarn/setup/engine_step.h"
#include "tarn/setup/game_detection.h"
#include "tarn/setup/program_home.h"
#include "tarn/setup/release_step.h"
#include "tarn/setup/setup_writes.h"
#include "tarn/setup/spear_folders.h"

namespace td::setup {
namespace {

using install::MenuField;
using install::MenuFileKind;

// The editor and leave items count too: with both in the menu there is room for 17 games.
constexpr int kMainMenuItems = 19;

std::string IdOf(const std::string& line) { return install::ReadField(line, MenuFileKind::kMainMenu, MenuField::kId); }

// Blank, browser, title and comment lines take no place among the items that listed() counts.
bool IsMenuItem(const std::string& line) {
  const std::string id = IdOf(line);
  return !line.empty() && id != install::kBrowserLineId && id != install::kTitleLineId && id != install::kCommentLineId;
}

// Three items give "a, b and c": the first has nothing before it, the last has " and ", and one
// between them has a comma. A single item stands alone.
std::string Enumerated(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i)
    text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  return text;
}

// An ACTIVE file kept from elsewhere (a game folder copied from another
// installation) may name patches the lists lack: the menu then refuses
// the play until patches are chosen, so the player is told now.
std::string KeptActiveProblem(const std::string& folder, const std::string& name,
                              const std::vector<std::string>& graphics, const std::vector<std::string>& levels) {
  std::string record;
  // A record that cannot be read is passed over: the answer is advice for the player and no ground
  // for refusing the game.
  if (tarn_files::ReadBoundedFile(folder, name, record) != tarn_files::FileRead::kRead) return "";
  const install::ActivePatches active = install::ParseActiveRecord(record);
  std::vector<std::string> lacking;
  for (auto [id, ids, word] :
       {std::tuple{active.graphics, &graphics, "graphics"}, std::tuple{active.levels, &levels, "levels"}}) {
    // IDs may be padded with blanks, so both sides are trimmed before they are compared, without
    // regard to case.
    const std::string trimmed = text::RightTrimmed(id);
    const bool listed = std::any_of(ids->begin(), ids->end(), [&](const std::string& listedId) {
      return text::EqualIgnoringCase(text::RightTrimmed(listedId), trimmed);
    });
    if (!listed) lacking.push_back(std::string(word) + " " + (trimmed.empty() ? "(none)" : trimmed));
  }
  if (lacking.empty()) return "";
  // The answer starts with a comma because lists() hangs it on its "kept" line. With graphics ABC
  // and levels 000 in ACTIVE, and 000 alone in both lists, it begins ", which names graphics ABC
  // that the lists lack".
  return ", which names " + Enumerated(lacking) +
         " that the lists lack: choose the patches in the game's menu before playing";
}

// A new list's entries: 000 for the game's own files, and in a Spear folder
// that keeps missions each mission beside the one in place, 000 then named
// for the mission in place.
std::vector<std::pair<std::string, std::string>> NewListEntries(const std::string& hostFolder,
                                                                const std::string& gameId,
                                                                const std::string& originalTitle) {
  const std::string inPlace = MissionInPlaceTitle(hostFolder, gameId);
  std::vector<std::pair<std::string, std::string>> entries = {
      {install::kOriginalPatchId, inPlace.empty() ? originalTitle : inPlace}};
  if (install::KeepsMissions(gameId))
    for (const install::SpearMission* mission : MissionsBeside(hostFolder))
      entries.emplace_back(mission->id, mission->title);
  return entries;
}

// Everything add-game decides before it writes.
struct GamePlan {
  // Null until edition() has found the game; the later steps and AddGame use it without a test,
  // which holds because a failed plan goes no further.
  const install::GameEdition* game = nullptr;
  std::string hostFolder;
  std::string dosPath;
  std::string title;  // CP437
  std::vector<cp437::ChangedCharacter> titleChanges;
  std::string command;
  std::vector<std::string> config;  // TARNDECK.CFG's lines with the game's
  std::string configName;
  // The file as it was read, without the new line. It goes into the replacement as the old
  // contents, so that a file changed in the meantime is not written over.
  std::string configBytes;
  std::vector<FileWrite> writes;
  std::vector<std::string> said;  // one line a file, without "wrote"/"would write"
  EngineStep engine;
  // The game was listed already: the engine is added to its engines file,
  // at this position (from 1).
  std::size_t addedEngine = 0;
  // How `tarn play --engine` names it: the engine's name, or its number
  // when an engine before it has the same name.
  std::string addedEngineName;
};

// Given a shelf rather than a game's folder, the way to the games below it.
std::string ScanAdvice(const std::string& folder) {
  // One subfolder is enough for the advice. The text continues edition()'s sentence that the
  // folder holds no data files, hence the blank and the "but" it starts with.
  for (const std::string& entry : host_folder::List(folder))
    if (host_folder::IsFolder(host_folder::Join(folder, entry)))
      return " but folders: tarn scan " + ShellQuoted(folder) + " lists the game folders below it";
  return "";
}

// Works out a GamePlan: plan() is the way in, and the private methods are its stages. Besides the
// plan, program_ and release_ carry results from one stage to a later one.
class AddGamePlanner {
 public:
  explicit AddGamePlanner(const AddGameOptions& options) : options_(options) {}

  tarn::Outcome plan(GamePlan& plan) {
    if (tarn::Outcome read = readConfig(plan); !read.ok()) return read;
    if (tarn::Outcome found = edition(plan); !found.ok()) return found;
    // A listed game with --engine or --command is a request for one more engine. place() must run
    // first, as engineAdded compares the DOS path it sets. Without either option a listed game
    // goes on to listed(), which refuses it.
    if (const std::string* line = listedLine(plan); line != nullptr && (options_.engine || options_.command)) {
      if (tarn::Outcome placed = place(plan); !placed.ok()) return placed;
      return engineAdded(plan, *line);
    }
    // Needs the game and the program that edition() found. The result supplies the default title
    // in commandAndTitle and the file that record() adds.
    release_ = FolderRelease(options_.programFolder, plan.hostFolder, *plan.game, program_);
    if (!release_.unreadable.empty())
      return tarn::Outcome::Failed("cannot read " + release_.unreadable + " to record the game's files in " +
                                   install::ReleaseRecordFile(std::string(plan.game->id)));
    // These three checks do not need one another's results, so their complaints are gathered and
    // shown together. The steps after them build the files from values that have passed.
    tarn::Outcome refusals;
    refusals.add(listed(plan));
    refusals.add(place(plan));
    refusals.add(commandAndTitle(plan));
    if (!refusals.ok()) return refusals;
    insertLine(plan);
    lists(plan);
    record(plan);
    if (plan.engine.kept) {
      // One left from an earlier line of the game gives way to the new one.
      const std::string name = install::EnginesFileName(std::string(plan.game->id));
      std::string old;
      const tarn_files::FileRead read = tarn_files::ReadBoundedFile(options_.programFolder, name, old);
      // A missing file is fine and leads to a new one. Other trouble refuses the game, since a
      // replacement must state the old bytes.
      if (read != tarn_files::FileRead::kRead && read != tarn_files::FileRead::kMissing)
        return tarn::Outcome::Failed(tarn_files::ReadProblem(name, read));
      enginesFile(plan, {plan.engine.choice}, read == tarn_files::FileRead::kRead ? std::optional(old) : std::nullopt);
    }
    return {};
  }

 private:
  tarn::Outcome readConfig(GamePlan& plan) {
    const std::string& folder = options_.programFolder;
    const tarn_files::FileRead read = tarn_files::ReadBoundedFile(folder, install::kMainMenuFile, plan.configBytes);
    // Tested apart from the other failures, so that a TARNDECK.CFG past its bound is not reported
    // as a folder without an installation.
    if (tarn_files::PastBound(read))
      return tarn::Outcome::Failed(tarn_files::ReadProblem(install::kMainMenuFile, read) +
                                   tarn_files::MenuFileAdvice(read));
    if (read != tarn_files::FileRead::kRead)
      return tarn::Outcome::Failed(folder + " holds no " + install::kMainMenuFile + "; " + NoInstallationAdvice());
    plan.configName = host_folder::FindEntry(folder, install::kMainMenuFile);
    // Adding a line means writing the file anew from its lines, so one that does not split
    // properly is refused rather than rewritten with a part lost.
    const install::MenuFileLines file = install::SplitMenuFile(plan.configBytes);
    if (file.problem != install::MenuFileProblem::kNone)
      return tarn::Outcome::Failed(install::kMainMenuFile + " has a Ctrl-Z before its end or more than " +
                                   std::to_string(install::kMenuFileLines) + " lines; the editor leaves it as it is");
    plan.config = file.lines;
    return {};
  }

  tarn::Outcome edition(GamePlan& plan) {
    std::error_code error;
    // Made absolute with links resolved, so that a folder gives one path however it was typed; the
    // DOS path is derived from this and compared with a listed one. A path that does not exist can
    // get through this call, hence the folder test after it.
    plan.hostFolder =
        std::filesystem::weakly_canonical(std::filesystem::absolute(options_.folder, error), error).string();
    if (error || !host_folder::IsFolder(plan.hostFolder))
      return tarn::Outcome::Failed("there is no folder " + options_.folder);
    DetectedEdition found;
    // With --id the folder is tested for that edition alone, which settles the case of a folder
    // holding several; without it exactly one edition must be found.
    if (options_.id) {
      const install::GameEdition* asked = install::GameById(text::UpperCased(*options_.id));
      if (asked == nullptr) return tarn::Outcome::Failed(NoGameIdComplaint(*options_.id));
      found = DetectEdition(plan.hostFolder, *asked);
      if (found.game == nullptr)
        return tarn::Outcome::Failed(plan.hostFolder + " holds no data file of " + std::string(asked->id) + " (" +
                                     DataFileNames(*asked) + ")");
    } else {
      const std::vector<DetectedEdition> editions = DetectEditions(plan.hostFolder);
      if (editions.empty())
        return tarn::Outcome::Failed(plan.hostFolder +
                                     " holds no game's data files (VSWAP.WL6, MAPHEAD.SOD, ... in "
                                     "any case)" +
                                     ScanAdvice(plan.hostFolder));
      if (editions.size() > 1) {
        std::vector<std::string> ids;
        for (const DetectedEdition& edition : editions) ids.emplace_back(edition.game->id);
        return tarn::Outcome::Failed(plan.hostFolder + " holds the data files of " + Enumerated(ids) +
                                     ": choose one with --id");
      }
      found = editions.front();
    }
    plan.game = found.game;
    program_ = found.program;
    // Detection can succeed with some data files absent, so the game is refused here, with the
    // absent ones named.
    if (!found.missing.empty())
      return tarn::Outcome::Failed("the data files of " + std::string(found.game->id) +
                                   " are not all there: " + Enumerated(found.missing) +
                                   (found.missing.size() == 1 ? " is" : " are") + " missing");
    return {};
  }

  // The pointer leads into plan.config and lasts until insertLine changes that vector; the branch
  // of plan() that uses it returns before then.
  const std::string* listedLine(const GamePlan& plan) const {
    for (const std::string& line : plan.config)
      if (IdOf(line) == plan.game->id) return &line;
    return nullptr;
  }

  // A game listed from the same folder gets one more engine.
  tarn::Outcome engineAdded(GamePlan& plan, const std::string& line) {
    const std::string id(plan.game->id);
    const std::string listedPath =
        text::RightTrimmed(install::ReadField(line, MenuFileKind::kMainMenu, MenuField::kPath));
    // The engines file is named for the game ID and says nothing of a folder, so its engines have
    // to be for the one folder the menu line gives. DOS paths are compared without regard to case.
    if (!text::EqualIgnoringCase(listedPath, plan.dosPath))
      return tarn::Outcome::Failed(install::kMainMenuFile + " lists " + id + " already, from another folder (" +
                                   listedPath + "); an engine is added from the folder it lists");
    const std::string name = install::EnginesFileName(id);
    std::string old;
    const tarn_files::FileRead read = tarn_files::ReadBoundedFile(options_.programFolder, name, old);
    if (read != tarn_files::FileRead::kRead && read != tarn_files::FileRead::kMissing)
      return tarn::Outcome::Failed(tarn_files::ReadProblem(name, read));
    std::vector<install::EngineChoice> engines = install::ParseEngines(old);
    // Without an engines file the game's present engine is in its menu line. It is put first, so
    // that it becomes engine 1 and the new one engine 2.
    if (engines.empty()) engines.push_back(columnEngine(plan, line));
    if (tarn::Outcome chosen = chooseEngine(plan); !chosen.ok()) return chosen;
    // Kind and command decide whether two engines are the same; the DOSBox settings are not
    // compared.
    for (std::size_t at = 0; at < engines.size(); ++at)
      if (engines[at].kind == plan.engine.choice.kind && engines[at].command == plan.engine.choice.command)
        return tarn::Outcome::Failed(id + " has this engine already: " + EngineShown(engines[at]) + ", engine " +
                                     std::to_string(at + 1) + " in " + name);
    if (engines.size() >= install::kEnginesMost)
      return tarn::Outcome::Failed(id + " has " + std::to_string(engines.size()) + " engines, as many as " + name +
                                   " holds");
    // The kind's name serves while no other engine has that kind. With engines of kinds A and B
    // there and a new one of kind A, the name becomes "3", its position after those two.
    const std::string_view kind = install::EngineOfKind(plan.engine.choice.kind).name;
    plan.addedEngineName = std::string(kind);
    for (const install::EngineChoice& engine : engines)
      if (engine.kind == plan.engine.choice.kind) plan.addedEngineName = std::to_string(engines.size() + 1);
    engines.push_back(plan.engine.choice);
    plan.addedEngine = engines.size();
    enginesFile(plan, engines, read == tarn_files::FileRead::kRead ? std::optional(old) : std::nullopt);
    return {};
  }

  // The engine a listed game plays without an engines file: its line's
  // command, a DOS program of its folder through DOSBox or a command.
  install::EngineChoice columnEngine(const GamePlan& plan, const std::string& line) const {
    const std::string command =
        text::RightTrimmed(install::ReadField(line, MenuFileKind::kMainMenu, MenuField::kCommand));
    const FoundProgram program = FindCommandProgram(command, search(plan));
    // Only a DOS program found in the game folder counts as played through DOSBox; with one found
    // elsewhere, or none found, the engine stays the command the line has.
    const bool dos = program.found() && program.dosProgram && program.by == FoundBy::kGameFolder;
    return {dos ? install::EngineKind::kDosBox : install::EngineKind::kCommand, command, ""};
  }

  EngineSearch search(const GamePlan& plan) const {
    EngineSearch search = EngineSearch::FromEnvironment(plan.hostFolder);
    // The function holds `this`, so a search must not outlive the planner; the methods here make a
    // new one for each use.
    search.hostPathOf = [this](const std::string& dosPath) {
      return DosDisk(options_.drives, "/").toHostPath(dosPath);
    };
    return search;
  }

  tarn::Outcome chooseEngine(GamePlan& plan) const {
    // New games and added engines both pass through here. --dosbox-conf comes after the choice,
    // because whether it may be used depends on the engine chosen.
    const EngineRequest request{options_.engine, options_.command, plan.game, program_, search(plan)};
    if (tarn::Outcome chosen = ChooseEngine(request, DosDisk(options_.drives, "/"), plan.engine); !chosen.ok())
      return chosen;
    return withDosBoxConf(plan);
  }

  // --dosbox-conf: the engine is DOSBox with settings of the game's own,
  // which its line in the engines file keeps. A command that starts a DOS
  // program plays in DOSBox anyway.
  tarn::Outcome withDosBoxConf(GamePlan& plan) const {
    if (!options_.dosboxConf) return {};
    std::string conf;
    if (tarn::Outcome checked = CheckDosBoxConf(*options_.dosboxConf, conf); !checked.ok()) return checked;
    install::EngineChoice& choice = plan.engine.choice;
    const bool dos = install::IsDosBox(choice.kind) || (choice.kind == install::EngineKind::kCommand &&
                                                        FindCommandProgram(choice.command, search(plan)).dosProgram);
    if (!dos)
      return tarn::Outcome::Failed("--dosbox-conf is for a game DOSBox plays, and " + EngineShown(choice) +
                                   " starts no DOS program");
    // A command that starts a DOS program becomes the plain DOSBox kind, so that the settings can
    // go with it; an engine that is of a DOSBox kind already keeps its own.
    if (!install::IsDosBox(choice.kind)) choice.kind = install::EngineKind::kDosBox;
    choice.dosboxConf = conf;
    if (std::string problem = install::EngineChoiceProblem(choice); !problem.empty())
      return tarn::Outcome::Failed(problem);
    // insertLine writes no settings into the menu line, so the engine has to go into an engines
    // file; for a new game commandAndTitle then puts a wrapper's name in the line.
    plan.engine.kept = true;
    return {};
  }

  // ENGINES.<id>, new or in place of `old`.
  void enginesFile(GamePlan& plan, const std::vector<install::EngineChoice>& engines,
                   const std::optional<std::string>& old) const {
    const std::string name = install::EnginesFileName(std::string(plan.game->id));
    const std::string bytes = install::EnginesText(engines);
    // With old bytes this is a replacement under the spelling found on disk; without them it is a
    // new file, which must still be absent when it is written.
    plan.writes.push_back(
        old ? Replacement(options_.programFolder, host_folder::FindEntry(options_.programFolder, name), bytes, *old)
            : NewFile(options_.programFolder, name, bytes));
    std::string said;
    for (std::size_t at = 0; at < engines.size(); ++at)
      said += (at == 0 ? "" : ", ") + std::to_string(at + 1) + " " +
              std::string(install::EngineOfKind(engines[at].kind).name) + " " + engines[at].command +
              (engines[at].dosboxConf.empty() ? "" : " with the settings of " + engines[at].dosboxConf);
    plan.said.push_back(name + ": " + said);
  }

  tarn::Outcome listed(const GamePlan& plan) const {
    int items = 0;
    for (const std::string& line : plan.config) {
      if (IdOf(line) == plan.game->id)
        return tarn::Outcome::Failed(install::kMainMenuFile + " lists " + std::string(plan.game->id) + " already (" +
                                     install::ReadField(line, MenuFileKind::kMainMenu, MenuField::kPath) + ")");
      if (IsMenuItem(line)) ++items;
    }
    if (items >= kMainMenuItems)
      return tarn::Outcome::Failed("the main menu is full: it holds " + std::to_string(kMainMenuItems) +
                                   " items; delete one in the editor first");
    return {};
  }

  // The folder as the menus read it: a DOS path through the drives.
  tarn::Outcome place(GamePlan& plan) const {
    const std::optional<std::string> path = DosDisk(options_.drives, "/").toDosPath(plan.hostFolder);
    if (!path) return tarn::Outcome::Failed(plan.hostFolder + " lies on no DOS drive (see TARNDECK_DRIVES)");
    plan.dosPath = *path;
    const int width = install::ColumnsOf(MenuFileKind::kMainMenu, MenuField::kPath).width;
    // A longer path would not fit its column in the menu line, and a shortened one would lead to
    // another folder or to none.
    if (plan.dosPath.size() > static_cast<std::size_t>(width))
      return tarn::Outcome::Failed("the DOS path " + plan.dosPath + " is longer than the " + std::to_string(width) +
                                   " characters " + install::kMainMenuFile + " holds");
    if (!dos_names::CanHoldPath(plan.dosPath))
      return tarn::Outcome::Failed("the folder's name holds < > | or \", which a DOS path cannot");
    return {};
  }

  tarn::Outcome commandAndTitle(GamePlan& plan) const {
    const install::GameEdition& game = *plan.game;
    // A title given comes in UTF-8; the menu files hold code page 437.
    plan.title = options_.title ? cp437::TextFromUtf8(*options_.title, &plan.titleChanges) : release_.title;
    // A command or engine given by the player stands in for the known programs, so neither a game
    // without known programs nor a folder without one is refused for that.
    if (options_.command || options_.engine) {
      // Checked below.
    } else if (!game.programsKnown) {
      return tarn::Outcome::Failed("the program that starts " + std::string(game.id) +
                                   " is not known to TarnDeck: give its command with --command");
    } else if (program_.empty()) {
      return tarn::Outcome::Failed(plan.hostFolder + " holds no " + std::string(game.programs.front()) +
                                   ": give the command that starts the game with --command (a Linux source port, say)");
    }
    if (tarn::Outcome chosen = chooseEngine(plan); !chosen.ok()) return chosen;
    // What the menu line will start: wrapper 0 for an engine kept in an engines file, else the
    // engine's own command. The checks below therefore apply to the text that goes into the line.
    plan.command = plan.engine.kept ? install::WrapperName(game.id, 0) : plan.engine.choice.command;
    tarn::Outcome refusals;
    const int titleWidth = install::ColumnsOf(MenuFileKind::kMainMenu, MenuField::kTitle).width;
    const int commandWidth = install::ColumnsOf(MenuFileKind::kMainMenu, MenuField::kCommand).width;
    // Counted after the change to code page 437, where a character is one byte: an é, two bytes in
    // UTF-8, uses up one place of the width.
    if (plan.title.empty() || plan.title.size() > static_cast<std::size_t>(titleWidth))
      refusals.add("a title has 1 to " + std::to_string(titleWidth) + " characters");
    if (text::RightTrimmed(plan.command).empty() || plan.command.size() > static_cast<std::size_t>(commandWidth))
      refusals.add("a command has 1 to " + std::to_string(commandWidth) + " characters");
    // A line break would split the menu line in two, and a Ctrl-Z inside TARNDECK.CFG would make
    // readConfig turn the whole file away the next time.
    for (const std::string* value : {&plan.title, &plan.command})
      if (value->find_first_of("\r\n\x1a") != std::string::npos) refusals.add("a title or command is one line");
    return refusals;
  }

  // Before the editor and leave items, so that they stay last.
  void insertLine(GamePlan& plan) const {
    std::string line = install::BlankMenuLine();
    for (auto [field, value] : {std::pair{MenuField::kId, std::string(plan.game->id)},
                                {MenuField::kTitle, plan.title},
                                {MenuField::kCommand, plan.command},
                                {MenuField::kPath, plan.dosPath}})
      install::WriteField(line, MenuFileKind::kMainMenu, field, value);
    // With games A and B, then the editor and the leave item, the search stops at index 2 and the
    // new line goes in there; with neither item in the menu it goes to the end.
    auto at = plan.config.begin();
    while (at != plan.config.end() && IdOf(*at) != install::kEditorItemId && IdOf(*at) != install::kEndItemId) ++at;
    plan.config.insert(at, line);
    plan.writes.push_back(
        Replacement(options_.programFolder, plan.configName, MenuFileBytes(plan.config), plan.configBytes));
    plan.said.push_back(install::kMainMenuFile + ": " + std::string(plan.game->id) + " \"" +
                        cp437::TextToUtf8(plan.title) + "\", command " + plan.command + ", folder " + plan.dosPath);
  }

  // A list that is there stays; a new one starts with the game's own files.
  // ACTIVE names the 000 entry of each list that has one.
  void lists(GamePlan& plan) const {
    const std::string id(plan.game->id);
    install::ActivePatches active;
    // Index 0 holds the graphics IDs and 1 the levels IDs, in the order of the table below. `list`
    // has to move on in both branches of the loop, for a kept list and for a new one.
    std::vector<std::string> listIds[2];
    int list = 0;
    for (auto [kind, name, title, slot] :
         {std::tuple{MenuFileKind::kGraphics, install::GraphicsListFile(id), "Original graphics", &active.graphics},
          std::tuple{MenuFileKind::kLevels, install::LevelsListFile(id), "Original levels", &active.levels}}) {
      std::vector<std::string> lines;
      // A list that cannot be read is planned as a new file; if one is there after all, the
      // writing refuses it instead of replacing it.
      if (tarn_files::ReadMenuFileLines(options_.programFolder, name, lines)) {
        bool original = false;
        for (const std::string& line : lines) {
          original = original || install::PatchIdOfLine(line) == install::kOriginalPatchId;
          listIds[list].push_back(install::PatchIdOfLine(line));
        }
        ++list;
        // Without a 000 entry the slot keeps its starting value, so that a new ACTIVE does not
        // name 000 for a list that lacks it.
        if (original) *slot = install::kOriginalPatchId;
        plan.said.push_back("kept " + name + (original ? "" : ", which has no 000 entry for the game's own files"));
        continue;
      }
      std::vector<std::string> entries;
      std::string said;
      for (const auto& [entryId, entryTitle] : NewListEntries(plan.hostFolder, id, title)) {
        std::string line = install::BlankMenuLine();
        install::WriteField(line, kind, MenuField::kId, entryId);
        install::WriteField(line, kind, MenuField::kTitle, entryTitle);
        entries.push_back(line);
        // Read back from the line just written, so that the ID has the same form as those taken
        // from kept lists.
        listIds[list].push_back(install::PatchIdOfLine(line));
        said += (said.empty() ? "" : ", ") + entryId + " \"" + entryTitle + "\"";
      }
      ++list;
      *slot = install::kOriginalPatchId;
      plan.writes.push_back(NewFile(options_.programFolder, name, MenuFileBytes(entries)));
      plan.said.push_back(name + ": " + said);
    }
    const std::string activeName = install::ActiveFile(id);
    // An ACTIVE that is there holds a choice of patches made earlier, so it is not replaced but
    // only compared with the IDs gathered above.
    if (host_folder::Exists(host_folder::Join(plan.hostFolder, host_folder::FindEntry(plan.hostFolder, activeName)))) {
      plan.said.push_back("kept " + activeName + " in " + plan.dosPath +
                          KeptActiveProblem(plan.hostFolder, activeName, listIds[0], listIds[1]));
      return;
    }
    plan.writes.push_back(NewFile(plan.hostFolder, activeName, install::ActiveRecordText(active)));
    plan.said.push_back(activeName + " in " + plan.dosPath + ": " + install::ActiveRecordLine(active));
  }

  void record(GamePlan& plan) const {
    plan.writes.push_back(release_.write);
    plan.said.push_back(release_.said);
  }

  // Held by reference, so the options must outlive the planner.
  const AddGameOptions& options_;
  // Set by edition(); when it is empty, commandAndTitle asks for a command or an engine from the
  // player.
  std::string program_;
  ReleaseStep release_;
};

// For refusals that come before any file of the plan is written, as the closing line says. A
// single reason follows on the same line; several go in a list below it.
void Refused(std::ostream& err, const std::string& folder, const tarn::Outcome& refused) {
  const std::vector<std::string>& reasons = refused.reasons();
  err << "tarn add-game: cannot add " << ShownName(folder) << (reasons.size() == 1 ? ": " : ":\n");
  for (const std::string& reason : reasons) err << (reasons.size() == 1 ? "" : "  - ") << ShownName(reason) << "\n";
  err << "Nothing was changed.\n";
}

}  // namespace

int AddGame(const AddGameOptions& options, std::ostream& out, std::ostream& err) {
  // A running TarnDeck could save TARNDECK.CFG over the new line.
  const FolderLock lock(options.programFolder);
  // A dry run goes on beside a running TarnDeck because it writes nothing. In a real run the lock
  // object lives until the function returns, so it covers both planning and writing.
  if (lock.state() == FolderLock::State::kTaken && !options.dryRun) {
    Refused(err, options.folder, tarn::Outcome::Failed(FolderLock::HeldBy(options.programFolder, "leave it first")));
    return 1;
  }
  // Comes before the planning, since settling may rewrite the very files the plan reads; a journal
  // still there afterwards would also block the writing of a new one.
  if (!options.dryRun) SettleFirst(options.programFolder, options.drives, err);
  GamePlan plan;
  if (const tarn::Outcome planned = AddGamePlanner(options).plan(plan); !planned.ok()) {
    Refused(err, options.folder, planned);
    return 1;
  }
  out << "tarn add-game: " << plan.game->id << " " << plan.game->title << " in " << ShownName(plan.hostFolder)
      << (plan.addedEngine ? " is listed already: it gets engine " + std::to_string(plan.addedEngine) : "")
      << (options.dryRun ? " (a dry run: nothing is changed)" : "") << "\n";
  if (!plan.titleChanges.empty())
    out << "tarn add-game: the title's characters that the PC's character set lacks were changed: "
        << ShownName(cp437::ChangesText(plan.titleChanges)) << "\n";
  out << "tarn add-game: " << plan.game->id << " " << ShownName(plan.engine.said) << "\n";
  if (!options.dryRun) {
    // The game folder as a settling reads it back from TARNDECK.CFG's line.
    const std::string gameFolder = DosDisk(options.drives, options.programFolder).toHostPath(plan.dosPath);
    // A settling compares the recorded folder character for character with the one that
    // TARNDECK.CFG's path leads to. plan.hostFolder may be spelt differently, and a cut-off change
    // recorded with it could then be refused.
    if (const tarn::Outcome written =
            WriteTogether(options.programFolder, std::string(plan.game->id), gameFolder, plan.writes);
        !written.ok()) {
      err << "tarn add-game: " << ShownName(written.message()) << "\nNothing was changed.\n";
      return 1;
    }
  }
  // A line that begins with "kept " already has its verb; the others get theirs here, so the
  // opening words of the lines in plan.said matter.
  for (const std::string& line : plan.said)
    out << (line.rfind("kept ", 0) == 0 ? "" : options.dryRun ? "would write " : "wrote ") << ShownName(line) << "\n";
  // Positions count from 1, so 0 means that the game is newly listed and gets the advice on
  // starting it from the menu instead.
  if (!options.dryRun && plan.addedEngine)
    out << "Play it with tarn play " << plan.game->id << " --engine " << plan.addedEngineName
        << ", or with E in its menu.\n";
  else if (!options.dryRun)
    out << "Start TarnDeck and choose \"" << ShownName(cp437::TextToUtf8(plan.title))
        << "\"; add patches with tarn import " << plan.game->id << " SOURCE.\n";
  return 0;
}

}  // namespace td::setup
