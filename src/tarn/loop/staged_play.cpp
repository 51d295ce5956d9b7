/*
 * Plans a play from a stage and turns the plan into the engine's command line or into a preview.
 * PlanStagedPlay gathers the staged names, the program and the saves folder without making a
 * stage; a reason not to play ends up in the plan's refusal. EngineArgv then builds the arguments
 * from the plan and the folder of the stage. The preview calls it with a word in place of that
 * folder, so it shows the arguments a play gets. DOSBox engines take a path of their own through
 * both, since they need a DOS program, its tail and settings files.
 */
#include "tarn/loop/staged_play.h"

#include <algorithm>
#include <cstdlib>

#include "install/engine_record.h"
#include "install/data_home.h"
#include "install/engine_saves.h"
#include "platform/dos/host_folder.h"
#include "platform/interpreter/batch_parser.h"
#include "platform/interpreter/dos_runner.h"
#include "platform/process/executables.h"
#include "platform/text/text.h"
#include "tarn/common/program_files.h"
#include "tarn/loop/stage_folder.h"

namespace td {

namespace {

const std::string kStageToken = "STAGE";

// An unset variable, an empty one and an empty name all answer "", so the callers need only one
// test.
std::string Environment(const std::string& name) {
  const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
  return value == nullptr ? "" : value;
}

std::vector<std::string> OrdinaryFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::string& name : host_folder::List(folder))
    if (host_folder::IsOrdinaryFile(host_folder::Join(folder, name))) names.push_back(name);
  return names;
}

// No program folder and an engines file that cannot be read both count as no lines. EngineProgram
// then looks elsewhere, while FindRecordedDosBox refuses.
std::vector<install::EngineChoice> RecordedEngines(const std::string& gameId, const std::string& programFolder) {
  std::string text;
  if (programFolder.empty() || !tarn_files::ReadFolderFile(programFolder, install::EnginesFileName(gameId), text))
    return {};
  return install::ParseEngines(text);
}

// The program the game's engines file gives the engine, when it is there.
std::string RecordedProgram(const install::Engine& engine, const std::string& gameId,
                            const std::string& programFolder) {
  // A recorded program that is no longer executable is passed over: a later line of the same kind
  // may still serve, else EngineProgram goes on to the setting.
  for (const install::EngineChoice& choice : RecordedEngines(gameId, programFolder))
    if (choice.kind == engine.kind && executables::IsExecutableFile(choice.command)) return choice.command;
  return "";
}

// The game's engines file names the engine's program; else its setting
// does (a path, or a name on PATH); else its usual names are looked for on
// PATH.
std::string EngineProgram(const install::Engine& engine, const std::string& gameId, const StagedPlayPlace& place) {
  if (std::string recorded = RecordedProgram(engine, gameId, place.programFolder); !recorded.empty()) return recorded;
  const std::function<std::string(const std::string&)>& findOnPath = place.findOnPath;
  const std::string setting = Environment(std::string(engine.setting));
  // A setting ends the search either way: a path is taken unchecked, and a name that is not on
  // PATH gives "" without the usual names being tried.
  if (!setting.empty()) return setting.find('/') != std::string::npos ? setting : findOnPath(setting);
  for (std::string_view name : engine.programs)
    if (std::string found = findOnPath(std::string(name)); !found.empty()) return found;
  return "";
}

std::string ProgramNames(const install::Engine& engine) {
  std::string names;
  for (std::string_view name : engine.programs) names += (names.empty() ? "" : " or ") + std::string(name);
  return names;
}

// Only builds the path and makes no folder. PlanStagedPlay refuses the play when it is "".
std::string SavesFolder(const install::StagedPlayWords& words) {
  const std::string data = install::DataFolder(Environment("XDG_DATA_HOME"), Environment("HOME"));
  if (data.empty()) return "";
  return data + "/" + install::SavesSubfolder(words.gameId, words.levelsId, words.dataId);
}

// The arguments that pick the game: the engines table's, by menu ID, else
// by data extension; ECWolf and LZWolf are told the data extension itself.
std::vector<std::string> Selector(const install::Engine& engine, const std::string& gameId, const std::string& dataId) {
  std::string_view selector = install::GameSelector(engine, text::UpperCased(gameId));
  if (selector.empty()) selector = install::GameSelector(engine, text::UpperCased(dataId));
  // A selector of several words becomes several arguments. Without one BStone gets no argument,
  // and the others get the extension in lower case: WL6 gives "--data", "wl6".
  if (!selector.empty()) return batch::SplitWords(std::string(selector), false);
  if (engine.kind == install::EngineKind::kBStone) return {};
  return {"--data", text::LowerCased(dataId)};
}

// Decides three things that must agree: what goes on the stage, how the files are passed and which
// folder the engine has. BStone gets the patch's files alone on its stage and reads the rest from
// the game folder.
bool ReadsTheWholeStage(const install::Engine& engine) { return engine.kind != install::EngineKind::kBStone; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The staged file a DOS command word names: the name itself, else with
// .COM, else .EXE, in any case; "" for none.
std::string StagedProgram(const std::vector<StagedName>& staged, const std::string& word) {
  // Every staged file is tried with one spelling before the next, so for the word GAME a GAME.COM
  // wins over a GAME.EXE wherever they stand in the list. The answer has the staged file's
  // spelling, not the word's.
  for (const std::string& name : {word, word + ".COM", word + ".EXE"})
    for (const StagedName& file : staged)
      if (text::EqualIgnoringCase(file.name, name)) return file.name;
  return "";
}

// Every kind but DOSBox-X counts as Staging, so this is to be asked for DOSBox kinds only.
dos_runner::Flavour FlavourOf(install::EngineKind kind) {
  return kind == install::EngineKind::kDosBoxX ? dos_runner::Flavour::kX : dos_runner::Flavour::kStaging;
}

// The game's first line of the engine's kind and the DOSBox it recorded
// (else the engine's program on PATH); false, with the refusal, when
// there is none to run.
bool FindRecordedDosBox(StagedPlan& plan, const StagedPlayPlace& place, install::EngineChoice& choice) {
  const install::Engine& engine = *plan.engine;
  const std::string title(engine.title);
  const std::vector<install::EngineChoice> engines = RecordedEngines(plan.words.gameId, place.programFolder);
  const auto line = std::find_if(engines.begin(), engines.end(),
                                 [&](const install::EngineChoice& each) { return each.kind == engine.kind; });
  // Being on PATH is not enough here, as it is for the other engines: the line also holds the
  // command FindDosProgram takes the game's program from.
  if (line == engines.end()) {
    plan.refusal = install::EnginesFileName(plan.words.gameId) + " has no " + std::string(engine.name) + " line";
    return false;
  }
  choice = *line;
  // Only a line that records no DOSBox falls back to PATH, and then only to the first of the
  // engine's program names. A recorded one that has gone is refused below, not replaced by
  // another.
  std::string program = choice.dosBoxProgram;
  if (program.empty()) program = place.findOnPath(std::string(engine.programs.front()));
  if (program.empty()) {
    plan.refusal = title + " is not installed: no " + std::string(engine.programs.front()) + " on PATH";
    return false;
  }
  if (!executables::IsExecutableFile(program)) {
    plan.refusal = title + " " + program +
                   " is gone: put it back, or add the game's DOSBox again (tarn add-game FOLDER --engine dosbox)";
    return false;
  }
  plan.program = program;
  // Identified once and kept in the plan, so the check in PlanDosBox and the command of EngineArgv
  // are made for the same DOSBox.
  plan.dosBox = dos_runner::Identified(program, FlavourOf(engine.kind), dos_runner::VersionText(program));
  return true;
}

// The DOS program the line's command names, on the stage, and its tail:
// the command's own arguments as written, then the levels patch's
// extension. DOSBox ends the command word at a blank or a "/".
bool FindDosProgram(StagedPlan& plan, const std::string& commandLine) {
  const std::string command = text::RightTrimmed(text::LeftTrimmed(commandLine));
  // "GAME/x -y" is cut into the word "GAME" and the tail "/x -y". With the extension "map 1" the
  // tail becomes "/x -y map 1"; a blank extension adds nothing.
  std::size_t end = 0;
  while (end < command.size() && !IsBlank(command[end]) && command[end] != '/') ++end;
  const std::string word = command.substr(0, end);
  plan.dosTail = command.substr(end);
  const std::string extension = text::RightTrimmed(text::LeftTrimmed(plan.words.extension));
  if (!extension.empty()) plan.dosTail += " " + extension;
  // A word with a backslash or a drive is not looked up, since the stage is a single folder of
  // bare names. The empty program then leads to the refusal below.
  plan.dosProgram = word.find_first_of("\\:") == std::string::npos ? StagedProgram(plan.staged, word) : "";
  if (!plan.dosProgram.empty()) return true;
  plan.refusal = "the game's DOS program " + word + " is not in " + plan.gameFolder + " (" +
                 std::string(plan.engine->title) + " plays a program of the game folder from the stage)";
  return false;
}

// The game's own settings, from its line or beside its program in the
// game folder, over the user's where this DOSBox needs them named.
bool FindDosBoxSettings(StagedPlan& plan, const StagedPlayPlace& place, const install::EngineChoice& choice) {
  // Needs plan.dosProgram when the line names no settings, so FindDosProgram has to come first.
  // Finding none is no error; only settings that are named but missing refuse the play.
  plan.dosBoxConf =
      choice.dosboxConf.empty() ? dos_runner::ConfBesideProgram(plan.gameFolder, plan.dosProgram) : choice.dosboxConf;
  if (!plan.dosBoxConf.empty() && !host_folder::IsOrdinaryFile(plan.dosBoxConf)) {
    plan.refusal = "the game's own DOSBox settings " + plan.dosBoxConf + " are not there";
    return false;
  }
  // The user's settings are asked for only when the game has its own; otherwise plan.userConf
  // stays empty.
  if (!plan.dosBoxConf.empty() && place.userConf) plan.userConf = place.userConf(plan.dosBox);
  return true;
}

// What DOSBox is given, or why it cannot be; the command line is checked
// as DOSBox would get it (a name, a tail or a folder it cannot take).
void PlanDosBox(StagedPlan& plan, const StagedPlayPlace& place) {
  install::EngineChoice choice;
  // The order counts: the first step fills `choice` and plan.dosBox, the second plan.dosProgram,
  // and the third uses all of them. The first to fail has set the refusal and the rest are not
  // run.
  if (!FindRecordedDosBox(plan, place, choice) || !FindDosProgram(plan, choice.command) ||
      !FindDosBoxSettings(plan, place, choice))
    return;
  // No stage exists yet, so a made-up folder under the real stage root takes its place. Only the
  // refusal is used; EngineArgv builds the command again with the real folder.
  const dos_runner::RunnerCommand checked =
      dos_runner::DosBoxCommand(plan.dosBox, {StageRoot() + "/stage", plan.dosProgram, plan.dosTail},
                                {plan.dosBoxConf, plan.userConf, plan.savesFolder});
  plan.refusal = checked.refusal;
}

}  // namespace

StagedPlan PlanStagedPlay(const install::StagedPlayWords& words, const std::string& gameFolder,
                          const StagedPlayPlace& place) {
  StagedPlan plan;
  plan.words = words;
  plan.gameFolder = gameFolder;
  plan.engine = install::EngineByName(words.engine);
  // Returns with the staged names still empty, and plan.engine is null for an unknown name.
  // Whoever reads a plan must look at the refusal or the engine first.
  if (plan.engine == nullptr || plan.engine->delivery != install::PatchDelivery::kByArgument) {
    plan.refusal = "no engine " + words.engine + " that plays a game from a stage";
    return plan;
  }
  for (const std::string& word : batch::SplitWords(words.extension, false))
    plan.extension.push_back(place.hostArgument ? place.hostArgument(word) : word);
  const install::SwapIds ids{words.dataId, words.graphicsId, words.levelsId};
  const std::vector<StagedName> all = NamesAfterSwapIn(OrdinaryFiles(gameFolder), ids);
  plan.patchFiles = PatchFilesOf(all, words.dataId);
  // The patch's files are picked from the full result of the swap, so they carry their swapped
  // names for BStone too, though the game's own files are not staged for it.
  plan.staged = ReadsTheWholeStage(*plan.engine) ? all : plan.patchFiles;
  plan.savesFolder = SavesFolder(words);
  const std::string title(plan.engine->title);
  if (install::IsDosBox(plan.engine->kind)) {
    plan.extension.clear();  // DOS gets it in its command tail
    if (plan.savesFolder.empty())
      plan.refusal = "neither XDG_DATA_HOME nor HOME names a folder for " + title + "'s saves";
    else
      PlanDosBox(plan, place);
    return plan;
  }
  // Looked for after the names are worked out, so a plan refused for a missing program still lists
  // its stage in the preview.
  plan.program = EngineProgram(*plan.engine, words.gameId, place);
  if (plan.program.empty()) {
    const std::string setting(plan.engine->setting);
    plan.refusal = title + " is not installed: no " + ProgramNames(*plan.engine) + " on PATH" +
                   (Environment(setting).empty() ? " (" + setting + " may name the program)"
                                                 : " (" + setting + " names " + Environment(setting) + ")");
  } else if (plan.savesFolder.empty()) {
    plan.refusal = "neither XDG_DATA_HOME nor HOME names a folder for " + title + "'s saves";
  }
  return plan;
}

// Wants a plan with an engine and no refusal; neither is checked here. With data extension WL6, no
// selector in the table, a patch file MAPS.WL6 and the stage /s, the arguments begin with the
// program, "--data", "wl6", "--file", "/s/MAPS.WL6". The save and configuration options follow,
// and the extension's words come last.
std::vector<std::string> EngineArgv(const StagedPlan& plan, const std::string& stageFolder) {
  const install::Engine& engine = *plan.engine;
  // The same values PlanDosBox checked, but for the stage folder, so a change to one call belongs
  // in the other as well.
  if (install::IsDosBox(engine.kind))
    return dos_runner::DosBoxCommand(plan.dosBox, {stageFolder, plan.dosProgram, plan.dosTail},
                                     {plan.dosBoxConf, plan.userConf, plan.savesFolder})
        .argv;
  std::vector<std::string> argv = {plan.program};
  for (const std::string& word : Selector(engine, plan.words.gameId, plan.words.dataId)) argv.push_back(word);
  if (ReadsTheWholeStage(engine)) {
    // A bare name is not looked for where the data is: each file by its path.
    for (const StagedName& file : plan.patchFiles) {
      argv.push_back("--file");
      argv.push_back(host_folder::Join(stageFolder, file.name));
    }
  } else {
    // The stage holds no game files here, so BStone is pointed at both folders.
    argv.insert(argv.end(), {"--data_dir", plan.gameFolder, "--mod_dir", stageFolder});
  }
  argv.push_back(std::string(engine.saveOption));
  argv.push_back(plan.savesFolder);
  // The configuration lies among the saves, which is why the preview leaves its name out of the
  // list of saves.
  if (!engine.configOption.empty()) {
    argv.push_back(std::string(engine.configOption));
    argv.push_back(plan.savesFolder + "/" + std::string(engine.configFile));
  }
  argv.insert(argv.end(), plan.extension.begin(), plan.extension.end());
  return argv;
}

// Follows from what is staged: a stage with the whole game can be the engine's folder, one with
// the patch's files alone cannot.
std::string EngineFolder(const StagedPlan& plan, const std::string& stageFolder) {
  return ReadsTheWholeStage(*plan.engine) ? stageFolder : plan.gameFolder;
}

std::vector<std::string> StagedPreviewLines(const StagedPlan& plan) {
  std::vector<std::string> lines = {"In " + plan.gameFolder + ":"};
  // Without an engine there is no title to name and no stage to list, so the refusal follows the
  // folder line at once.
  if (plan.engine == nullptr) return {lines[0], "  " + plan.refusal};
  const std::string title(plan.engine->title);
  if (install::IsDosBox(plan.engine->kind))
    lines.push_back("No renames: " + title + " plays the game from a stage as C:, the saves folder mounted over it " +
                    "takes its writes, the game folder is not changed.");
  else
    lines.push_back("No renames: " + title + " is given the files from a stage, the game folder is not changed.");
  lines.push_back("On the stage (links to the game folder's files, removed after the play):");
  for (const StagedName& file : plan.staged)
    lines.push_back("  " + file.name + (file.name == file.source ? "" : " (the folder's " + file.source + ")"));
  if (plan.staged.empty()) lines.push_back("  (nothing)");
  // The command needs a complete plan, so a refused one stops here, after its stage has been
  // listed.
  if (!plan.refusal.empty()) {
    lines.push_back("The game is not started: " + plan.refusal);
    return lines;
  }
  std::string command;
  // Joined by single blanks without quotes, for reading only: an argument with a blank in it looks
  // like two.
  for (const std::string& word : EngineArgv(plan, kStageToken)) command += (command.empty() ? "" : " ") + word;
  lines.push_back("The game: " + command + "  (" + kStageToken + ": the stage)");
  if (!install::IsDosBox(plan.engine->kind)) lines.push_back("In " + EngineFolder(plan, kStageToken));
  lines.push_back("Saves: " + plan.savesFolder);
  std::vector<std::string> saves;
  for (const std::string& name : host_folder::List(plan.savesFolder))
    if (host_folder::IsOrdinaryFile(host_folder::Join(plan.savesFolder, name)) && name != plan.engine->configFile)
      saves.push_back(name);
  for (const std::string& name : saves) lines.push_back("  " + name);
  if (saves.empty()) lines.push_back("  (none yet)");
  return lines;
}

}  // namespace td
