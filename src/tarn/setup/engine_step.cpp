/*
 * Settles which engine a game will be played with and fills an EngineStep with the choice to
 * record and a sentence saying what will run. ChooseEngine sends the request to CommandEngine,
 * DosBoxEngine or PortEngine by the engine named, or by whether a command was given. Each of these
 * first looks the program up through the FindEngineProgram family and writes to step only once its
 * checks have passed. The choice then goes through EngineChoiceProblem before it is accepted.
 */
#include "tarn/setup/engine_step.h"

#include "install/menu_columns.h"
#include "platform/text/text.h"

namespace td::setup {
namespace {

using install::EngineKind;

// "/usr/games/ecwolf, found on PATH".
std::string Found(const FoundProgram& program) {
  const std::string how = program.how();
  return how.empty() ? program.hostPath : program.hostPath + ", found " + how;
}

std::size_t CommandColumn() {
  return static_cast<std::size_t>(
      install::ColumnsOf(install::MenuFileKind::kMainMenu, install::MenuField::kCommand).width);
}

tarn::Outcome DosBoxEngine(const EngineRequest& request, EngineKind wanted, EngineStep& step) {
  std::string command = request.command.value_or("");
  // An empty --command is treated like none, so the game's known DOS program is used instead.
  // CommandEngine, by contrast, refuses an empty command.
  if (command.empty()) {
    if (request.dosProgram.empty())
      return tarn::Outcome::Failed(
          request.search.gameFolder + " holds no DOS program of " + std::string(request.game->id) + " (" +
          (request.game->programs.empty() ? std::string("none known") : std::string(request.game->programs.front())) +
          ") for DOSBox: give it with --command");
    command = std::string(install::CommandOf(request.dosProgram));
  }
  const FoundProgram program = FindCommandProgram(command, request.search);
  if (!program.found())
    return tarn::Outcome::Failed("DOSBox has no DOS program to run: looked for " + program.lookedFor);
  // Finding the program is not enough: a host program on PATH would also be found, but DOSBox
  // cannot run it.
  if (!program.dosProgram)
    return tarn::Outcome::Failed("DOSBox runs DOS programs (.EXE, .COM), and " + program.hostPath + " is none");
  // FindDosRunner may change kind: a request for kDosBox can come back as Staging when that is the
  // DOSBox on PATH. The failure message below uses the title of wanted, the choice and the success
  // message that of kind.
  EngineKind kind = wanted;
  const FoundProgram runner = FindDosRunner(request.search, wanted, kind);
  const std::string title(install::EngineOfKind(wanted).title);
  if (!runner.found())
    return tarn::Outcome::Failed("no " + title + " to run " + program.hostPath + ": looked for " + runner.lookedFor);
  // The DOSBox found is kept when it plays from a stage, so that the play
  // runs that one and says so when it is gone.
  const bool staged = kind != EngineKind::kDosBox;
  // The command is recorded as given, not as the host path it resolved to. For kDosBox the runner
  // stays empty, so the path found now is not pinned.
  step.choice = {kind, command, "", staged ? runner.hostPath : ""};
  step.said = "plays " + program.hostPath + " with " + std::string(install::EngineOfKind(kind).title) + " (" +
              Found(runner) + (staged ? "; no rename: the saves go to their own folder" : "") + ")";
  return {};
}

tarn::Outcome CommandEngine(const std::string& command, const EngineRequest& request, EngineStep& step) {
  // Trimming serves only this test, which refuses a command of nothing but blanks; the command is
  // recorded untrimmed.
  if (text::RightTrimmed(command).empty()) return tarn::Outcome::Failed("the command is empty");
  const FoundProgram program = FindCommandProgram(command, request.search);
  if (!program.found())
    return tarn::Outcome::Failed("the command " + command + " cannot be run: looked for " + program.lookedFor);
  step.choice = {EngineKind::kCommand, command, ""};
  step.said =
      "runs " + command + " (" + Found(program) + (program.dosProgram ? ", a DOS program for DOSBox" : "") + ")";
  return {};
}

tarn::Outcome PortEngine(const install::Engine& engine, const EngineRequest& request, const DosDisk& disk,
                         EngineStep& step) {
  // A port is started by its own program, so a command is refused rather than silently ignored.
  if (request.command)
    return tarn::Outcome::Failed("--command goes with --engine command or dosbox; " + std::string(engine.title) +
                                 "'s program is found by " + std::string(engine.setting) + " or on PATH");
  const FoundProgram program = FindEngineProgram(engine, request.search);
  if (!program.found())
    return tarn::Outcome::Failed(std::string(engine.title) + " is not found: looked for " + program.lookedFor);
  // Only tests that the host path can be expressed as a DOS path. The DOS form is thrown away and
  // the choice keeps the host path.
  if (!disk.toDosPath(program.hostPath))
    return tarn::Outcome::Failed(program.hostPath + " lies on no DOS drive (see TARNDECK_DRIVES)");
  step.choice = {engine.kind, program.hostPath, ""};
  step.said = "plays with " + std::string(engine.title) + " (" + Found(program) + ")";
  return {};
}

}  // namespace

std::string EngineNames(std::string_view gameId) {
  std::string names;
  for (const install::Engine& engine : install::kEngines)
    if (gameId.empty() || install::PlaysGame(engine, gameId))
      names += (names.empty() ? "" : ", ") + std::string(engine.name);
  return names;
}

std::string EngineShown(const install::EngineChoice& choice) {
  const install::Engine& engine = install::EngineOfKind(choice.kind);
  // A command is shown as its own text, a DOSBox engine as the command plus the engine's title,
  // and a port by title alone, since its command is merely the path of its program.
  if (choice.kind == EngineKind::kCommand) return choice.command;
  if (install::IsDosBox(choice.kind)) return choice.command + " with " + std::string(engine.title);
  return std::string(engine.title);
}

tarn::Outcome ChooseEngine(const EngineRequest& request, const DosDisk& disk, EngineStep& step) {
  const std::string gameId(request.game->id);
  tarn::Outcome chosen;
  if (request.engine) {
    const install::Engine* engine = install::EngineByName(*request.engine);
    if (engine == nullptr)
      return tarn::Outcome::Failed("there is no engine " + *request.engine + "; the engines are " + EngineNames());
    if (!install::PlaysGame(*engine, gameId))
      return tarn::Outcome::Failed(std::string(engine->title) + " does not play " + gameId +
                                   "; the engines that do: " + EngineNames(gameId));
    if (engine->kind == EngineKind::kCommand) {
      if (!request.command) return tarn::Outcome::Failed("--engine command needs the command with --command");
      chosen = CommandEngine(*request.command, request, step);
    } else if (install::IsDosBox(engine->kind)) {
      chosen = DosBoxEngine(request, engine->kind, step);
    } else {
      chosen = PortEngine(*engine, request, disk, step);
    }
    // An engine asked for by name is marked kept however short its command is. When the choice
    // failed this has no effect on the outcome, which is returned below.
    step.kept = true;
  } else if (request.command) {
    chosen = CommandEngine(*request.command, request, step);
  } else {
    chosen = DosBoxEngine(request, EngineKind::kDosBox, step);
    // The game's own program, as ever: a missing DOSBox is said at play.
    if (!chosen.ok() && !request.dosProgram.empty()) {
      step.choice = {EngineKind::kDosBox, std::string(install::CommandOf(request.dosProgram)), ""};
      step.said = "plays " + request.dosProgram +
                  " with DOSBox, which is not found: install dosbox or set TARNDECK_DOS_RUNNER before playing";
      chosen = {};
    }
  }
  if (!chosen.ok()) return chosen;
  // Runs for every branch, including the fallback above, so no choice leaves here with a problem
  // that EngineChoiceProblem reports.
  if (const std::string problem = install::EngineChoiceProblem(step.choice); !problem.empty())
    return tarn::Outcome::Failed(problem);
  // A command longer than the main menu's command column would not fit there, so it sets kept as
  // well. With a width of 20, say, 20 characters still fit and 21 do not. The "or" preserves a
  // mark set earlier.
  step.kept = step.kept || step.choice.command.size() > CommandColumn();
  return {};
}

}  // namespace td::setup
