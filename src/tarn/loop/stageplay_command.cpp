#include "tarn/loop/stageplay_command.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "install/file_names.h"
#include "install/staged_play_words.h"
#include "platform/dos/host_folder.h"
#include "platform/text/shown_text.h"
#include "platform/text/text.h"
#include "tarn/common/program_files.h"
#include "tarn/loop/stage_folder.h"
#include "tarn/loop/staged_play.h"

namespace td {

namespace {

// A status for a play that could not start, as for a program not found.
constexpr int kNotPlayed = 127;
// What the batch says on the terminal, as a DOS interpreter would; the
// reason beside it says why in plain words.
const std::string kNoProgram = "Bad command or file name";
const std::string kNoStage = "Cannot play on a stage";

// The play itself: the saves folder made, the stage built, the engine run
// on it; the stage goes whatever the engine did.
void PlayOnStage(CommandInterpreter& self, const StagedPlan& plan) {
  std::error_code error;
  std::filesystem::create_directories(plan.savesFolder, error);
  if (error) {
    self.builtinNotRun(kNoStage, "cannot make the saves folder " + plan.savesFolder + ": " + error.message(),
                       kNotPlayed);
    return;
  }
  Stage stage(StageRoot());
  if (!stage.made()) {
    self.builtinNotRun(kNoStage, stage.error(), kNotPlayed);
    return;
  }
  for (const StagedName& file : plan.staged) {
    if (!stage.place(host_folder::Join(plan.gameFolder, file.source), file.name)) {
      self.builtinNotRun(kNoStage, stage.error(), kNotPlayed);
      return;
    }
  }
  stage.keepWrittenFilesIn(plan.savesFolder);
  if (install::IsDosBox(plan.engine->kind)) {
    // Named by the game folder's program in what is said of it.
    self.runDosBox(EngineArgv(plan, stage.folder()), host_folder::Join(plan.gameFolder, plan.dosProgram));
  } else {
    self.runHostIn(EngineArgv(plan, stage.folder()), EngineFolder(plan, stage.folder()));
  }
  for (const std::string& line : stage.close()) self.write("tarn: " + ShownName(line) + "\r\n");
}

// The game's folder as TARNDECK.CFG names it (not the current folder,
// which a failed cd may have left elsewhere); "" when it names none that
// is there.
std::string GameFolderOf(const DosDisk& disk, const std::string& programFolder, const std::string& gameId) {
  std::vector<std::string> config;
  if (!tarn_files::ReadMenuFileLines(programFolder, install::kMainMenuFile, config)) return "";
  for (const tarn_files::GameLine& game : tarn_files::GameLines(config)) {
    if (!text::EqualIgnoringCase(game.id, gameId) || game.path.empty()) continue;
    const std::string folder = disk.toHostPath(game.path);
    return host_folder::IsFolder(folder) ? folder : "";
  }
  return "";
}

}  // namespace

// The words come from the launch script, which the menu program wrote.
void AddStagedPlayCommand(CommandInterpreter& interpreter, const std::string& programFolder) {
  auto play = [programFolder](CommandInterpreter& self, const std::string& arguments) {
    const std::optional<install::StagedPlayWords> words = install::ParseStagedPlayArguments(arguments);
    if (!words) {
      self.builtinNotRun(kNoStage,
                         "the launch script's stageplay line is not whole (ENGINE GAME DATA GRAPHICS LEVELS "
                         "[EXTENSION] expected): " +
                             arguments,
                         kNotPlayed);
      return;
    }
    const std::string gameFolder = GameFolderOf(self.disk(), programFolder, words->gameId);
    if (gameFolder.empty()) {
      self.builtinNotRun(kNoStage, "no folder of a game " + words->gameId + " in " + install::kMainMenuFile,
                         kNotPlayed);
      return;
    }
    const StagedPlayPlace place{programFolder, [&self](const std::string& name) { return self.findOnPath(name); },
                                [&self](const std::string& word) { return self.hostArgument(word); },
                                [&self](const dos_runner::DosBox& dosBox) { return self.userConfFor(dosBox); }};
    const StagedPlan plan = PlanStagedPlay(*words, gameFolder, place);
    if (!plan.refusal.empty()) {
      self.builtinNotRun(plan.program.empty() ? kNoProgram : kNoStage, plan.refusal, kNotPlayed);
      return;
    }
    PlayOnStage(self, plan);
  };
  interpreter.addBuiltin(std::string(install::kStagedPlayCommand), play);
}

}  // namespace td
