// The loop of tarn: check the folder, put the flag file in order, then
// menu program -> (flag name) -> TARNDECK.BAT -> menu program ... until the
// flag says END, the terminal goes away, or something goes wrong enough
// that a restart would only repeat it.
#include "tarn/loop/outer_loop.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "install/engine_wrappers.h"
#include "install/file_names.h"
#include "install/flag_record.h"
#include "install/game_ids.h"
#include "install/hand_off.h"
#include "platform/dos/dos_disk.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/host_folder.h"
#include "platform/interpreter/script_preview.h"
#include "platform/interpreter/terminal_interpreter_console.h"
#include "platform/process/folder_lock.h"
#include "platform/process/hang_up_guard.h"
#include "platform/process/parent_death.h"
#include "platform/process/terminal_modes.h"
#include "platform/terminal/display_modes.h"
#include "platform/text/shown_text.h"
#include "platform/text/text.h"
#include "tarn/common/game_id_words.h"
#include "tarn/common/outcome.h"
#include "tarn/common/program_files.h"
#include "tarn/loop/dos_game_settings.h"
#include "tarn/loop/engine_wrapper_files.h"
#include "tarn/loop/recover_command.h"
#include "tarn/loop/rename_journal.h"
#include "tarn/loop/stage_folder.h"
#include "tarn/loop/staged_play.h"
#include "tarn/loop/stageplay_command.h"
#include "tarn/settle/cut_off_work.h"

namespace td {

namespace {

using install::kLaunchScript;
using install::kMainFlag;
// What the menu program writes into a flag file it has to create itself.
const std::string kFirstStartPositions = install::FlagRecordText({1, 0});
// A status the process runner answers when a program could not be started.
constexpr int kNotStarted = 127;
const std::string kReturnPrompt = "Press any key to return to TarnDeck . . .";
// The label of a game script's put-back lines (": recover").
const std::string kRestoreLabel = "recover";
// What tarn said before the first menu stays in sight this long, or until a key.
const std::string kStartPrompt = "Press any key to go on to TarnDeck . . .";
constexpr int kStartNoticeMs = 15000;
constexpr int kLastSignalStatus = 128 + 64;
constexpr int kStandardOutput = 1;

enum class FlagKind { kNone, kMain, kEnd, kLaunch, kSeveral, kUnknown };

struct FlagState {
  FlagKind kind = FlagKind::kNone;
  std::vector<std::string> names;  // as spelled on disk
  std::string id;                  // ADD or a game id, for kLaunch
};

FlagState ReadFlag(const std::string& folder) {
  FlagState flag;
  flag.names = tarn_files::FlagFileNames(folder);
  if (flag.names.empty()) return flag;
  if (flag.names.size() > 1) {
    flag.kind = FlagKind::kSeveral;
    return flag;
  }
  const std::string extension = tarn_files::FlagExtension(flag.names.front());
  if (extension == install::kMainFlagId) {
    flag.kind = FlagKind::kMain;
  } else if (extension == install::kEndFlagId) {
    flag.kind = FlagKind::kEnd;
  } else if (extension == install::kAddonFlagId || install::IsGameId(extension)) {
    flag.kind = FlagKind::kLaunch;
    flag.id = extension;
  } else {
    flag.kind = FlagKind::kUnknown;
  }
  return flag;
}

std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list;
}

void ToStandardError(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

// The reasons that say more than the message beside them: a message that
// already names what and where (a missing DOSBox) is said once.
std::vector<std::string> ReasonsBeyondMessages(const CommandInterpreter::NotRun& notRun) {
  std::vector<std::string> reasons;
  for (std::size_t i = 0; i < notRun.reasons.size(); ++i)
    if (i >= notRun.messages.size() || notRun.reasons[i] != notRun.messages[i]) reasons.push_back(notRun.reasons[i]);
  return reasons;
}

std::map<char, std::string> DrivesOf(const TarnOptions& options) {
  return options.drives ? *options.drives : DosDisk::DrivesFromSetting(std::getenv("TARNDECK_DRIVES"));
}

class OuterLoop {
 public:
  explicit OuterLoop(const TarnOptions& options)
      : options_(options),
        folder_(options.programFolder),
        hostProcesses_(Supervision{true, [this] { return hangUp_ != nullptr && hangUp_->hungUp(); }}),
        processes_(options.processes ? *options.processes : hostProcesses_),
        console_(options.console ? *options.console : terminalConsole_),
        report_(options.report ? options.report : ToStandardError),
        disk_(DrivesOf(options), options.programFolder),
        interpreter_(
            disk_, processes_, console_,
            options.interpreterSettings ? *options.interpreterSettings : InterpreterSettings::FromEnvironment()) {
    // The wrappers that start the games' engines, by the names the game
    // lines' command column holds.
    interpreter_.addProgramBatchFolder(
        host_folder::Join(folder_, host_folder::FindEntry(folder_, install::kEnginesFolder)));
  }

  // The signal tarn is to end by once run() has returned; 0 for none.
  int endingSignal() const { return endingSignal_; }

  int run() {
    if (!reported(checkFolder())) return 1;
    FolderLock lock(folder_);
    if (lock.state() == FolderLock::State::kTaken) {
      say("tarn: " + FolderLock::HeldBy(folder_));
      return 1;
    }
    // From here on a closed terminal does not end tarn on the spot (nor
    // does nohup keep it going for ever): it is noted, what runs is let
    // finish, and then tarn stops with the folder in order.
    HangUpGuard hangUp;
    hangUp_ = &hangUp;
    undoJournal();
    // A stage holds links only, and none is in use by a play of this
    // folder now: one left by a killed play goes, what its engine wrote on
    // it kept in the play's saves folder.
    std::vector<std::string> kept;
    RemoveStaleStages(StageRoot(), &kept);
    for (const std::string& line : kept) say("tarn: " + line);
    for (const std::string& line : SettleCutOffWork(folder_, disk_)) say("tarn: " + line);
    if (!reported(prepareFlag())) return 1;
    if (hangUp.hungUp()) return stopForGoneTerminal();
    if (options_.play) return playOnce(*options_.play);
    holdStartReport();
    if (hangUp.hungUp()) return stopForGoneTerminal();
    return loop();
  }

 private:
  void say(const std::string& line) {
    report_(ShownName(line));
    ++linesSaid_;
  }

  // What tarn put in order at start (a journal undone, a flag file written
  // anew) would vanish under the menu at once: it waits to be read, for a
  // key or a while.
  void holdStartReport() {
    if (linesSaid_ == 0) return;
    console_.write(kStartPrompt);
    console_.readKeyWithin(kStartNoticeMs);
    console_.write("\r\n");
  }

  // Says why a step failed; answers whether it went through.
  bool reported(const tarn::Outcome& outcome) {
    for (const std::string& reason : outcome.reasons()) say(reason);
    return outcome.ok();
  }

  tarn::Outcome checkFolder() {
    // Where there is no installation yet (the default folder of a new user
    // does not even exist), say how to make one.
    const std::string howToMakeOne =
        "; `tarn init [DIR]` writes a starter installation and `tarn add-game FOLDER` adds a game to it; "
        "`tarn --make-demo <dir>` writes a demo installation";
    if (!host_folder::IsFolder(folder_))
      return tarn::Outcome::Failed("tarn: there is no folder " + folder_ + howToMakeOne);
    if (!host_folder::IsOrdinaryFile(
            host_folder::Join(folder_, host_folder::FindEntry(folder_, install::kMainMenuFile))))
      return tarn::Outcome::Failed("tarn: " + folder_ + " holds no " + install::kMainMenuFile + howToMakeOne);
    programDos_ = disk_.toDosPath(folder_).value_or("");
    if (programDos_.empty())
      return tarn::Outcome::Failed("tarn: " + folder_ + " lies on no DOS drive; see TARNDECK_DRIVES");
    return {};
  }

  // A journal left behind means a batch was cut off among its renames;
  // undoing it comes before anything else looks at the game folders.
  void undoJournal() {
    for (const std::string& line : UndoRenameJournal(folder_, disk_)) say("tarn: " + line);
  }

  // Before the first start the flag file must be MENUFLAG.TRN; whatever an
  // earlier tarn left is put in order first, or tarn refuses and touches
  // nothing when it cannot tell what happened.
  tarn::Outcome prepareFlag() {
    FlagState flag = ReadFlag(folder_);
    switch (flag.kind) {
      case FlagKind::kMain: return {};
      case FlagKind::kEnd: return renameFlag(flag.names.front(), kMainFlag);
      case FlagKind::kLaunch:
        if (launchScriptIsStaged()) {
          say("tarn: the play of " + flag.id + " was cut off; it ran on a stage and renamed nothing, so nothing is " +
              "put back");
        } else {
          say("Putting " + flag.id + " back in order after an interrupted launch...");
          if (hasLaunchScript()) runLaunchScript({"recover"});
        }
        return renameFlag(flag.names.front(), kMainFlag);
      case FlagKind::kNone: return createMainFlag();
      case FlagKind::kSeveral:
        return tarn::Outcome::Failed("tarn: several flag files in " + folder_ + ": " + NameList(flag.names) +
                                     "; keep the one for the menu to open (" + kMainFlag +
                                     " for the main menu) and remove the others");
      case FlagKind::kUnknown: return tarn::Outcome::Failed(unknownFlagMessage(flag));
    }
    return tarn::Outcome::Failed(unknownFlagMessage(flag));
  }

  std::string unknownFlagMessage(const FlagState& flag) const {
    return "tarn: unexpected flag file " + flag.names.front() + " in " + folder_ + "; rename it to " + kMainFlag +
           " to start in the main menu";
  }

  tarn::Outcome createMainFlag() {
    backToProgramFolder();
    DosFileWriter writer;
    int error = disk_.openReplacement(kMainFlag, writer);
    if (error == 0) error = writer.write(kFirstStartPositions);
    if (error == 0) error = writer.close();
    if (error != 0)
      return tarn::Outcome::Failed("tarn: cannot write " + kMainFlag + " in " + folder_ + " (" + ErrorText(error) +
                                   ")");
    say("tarn: no flag file in " + folder_ + "; wrote a new " + kMainFlag + " (main menu)");
    return {};
  }

  tarn::Outcome renameFlag(const std::string& from, const std::string& to) {
    backToProgramFolder();
    int error = disk_.rename(from, to);
    if (error != 0)
      return tarn::Outcome::Failed("tarn: cannot rename " + from + " to " + to + " in " + folder_ + " (" +
                                   ErrorText(error) + ")");
    return {};
  }

  int loop() {
    std::string menu = install::kMainMenuHandOff;
    int failuresInARow = 0;
    for (;;) {
      const int status = runMenuProgram(menu);
      if (terminalGone(status)) return stopForGoneTerminal();
      if (!startedAndEnded(status)) return 1;
      failuresInARow = status == 0 ? 0 : failuresInARow + 1;
      if (failuresInARow >= 2) {
        say("tarn: the menu program failed twice in a row (exit status " + std::to_string(status) + "); stopping");
        return 1;
      }
      FlagState flag = ReadFlag(folder_);
      switch (flag.kind) {
        case FlagKind::kEnd: return reported(renameFlag(flag.names.front(), kMainFlag)) ? 0 : 1;
        case FlagKind::kLaunch:
          launch(flag.id);
          if (hangUp_->hungUp()) return stopForGoneTerminal();
          menu = flag.id;
          continue;
        case FlagKind::kMain:
          say("tarn: the menu program ended without a choice (exit status " + std::to_string(status) + ", " +
              flag.names.front() + " unchanged); stopping");
          return 1;
        case FlagKind::kNone: say("tarn: the flag file is gone from " + folder_ + "; stopping"); return 1;
        case FlagKind::kSeveral:
          say("tarn: several flag files in " + folder_ + ": " + NameList(flag.names) + "; stopping");
          return 1;
        case FlagKind::kUnknown: say(unknownFlagMessage(flag)); return 1;
      }
    }
  }

  // `tarn play`: the menu program, in the game's flag as after a choice in
  // its menu, writes the launch with no menu; tarn runs it as any launch
  // and answers the game's exit status. The flag ends as MENUFLAG.TRN.
  int playOnce(const TarnOptions::Play& play) {
    if (gameFolderOf(play.game).empty()) {
      say("tarn: " + NoGameLineComplaint(folder_, play.game));
      return 1;
    }
    // Before the menu program makes any patch active.
    if (std::vector<std::string> refusal = refusalToPlay(play.game); !refusal.empty()) {
      for (const std::string& line : refusal) say(line);
      return 1;
    }
    const std::optional<std::size_t> engine = enginePosition(play);
    if (!engine) return 1;
    if (!reported(renameFlag(kMainFlag, install::FlagFile(play.game)))) return 1;
    const int played = previewAndPlay(play, *engine);
    FlagState flag = ReadFlag(folder_);
    if (flag.kind == FlagKind::kLaunch && !reported(renameFlag(flag.names.front(), kMainFlag))) return 1;
    return played;
  }

  // The script is written for a dry run first, which makes nothing active:
  // what it would rename is shown (--dry-run), or a folder that still holds
  // an earlier swap, which the script would only try to put back, refuses
  // the play. Then the play's own script is written and run.
  // The place of the engine the play names in the game's engines file (by
  // its name, the first of that name, or its number from 1); none, said in
  // one line with the engines the game has, when it names none of them.
  std::optional<std::size_t> enginePosition(const TarnOptions::Play& play) {
    if (play.engine.empty()) return 0;
    const std::vector<install::EngineChoice> engines = GameEngines(folder_, play.game);
    std::string names;
    for (std::size_t at = 0; at < engines.size(); ++at) {
      const std::string name(install::EngineOfKind(engines[at].kind).name);
      if (text::EqualIgnoringCase(name, play.engine) || play.engine == std::to_string(at + 1)) return at;
      names += (at == 0 ? "" : ", ") + std::to_string(at + 1) + " " + name;
    }
    say("tarn: " + play.game + " has no engine " + play.engine + "; " +
        (engines.empty() ? "it plays its command alone (tarn add-game FOLDER --engine NAME adds an engine)"
                         : "its engines: " + names));
    return std::nullopt;
  }

  int previewAndPlay(const TarnOptions::Play& play, std::size_t engine) {
    std::optional<LaunchPreview> preview =
        writtenScript(install::PlayHandOffArgument(play.game, play.graphicsId, play.levelsId, true, engine), play.game);
    if (!preview) return 1;
    if (play.dryRun) {
      for (const std::string& line : previewLines(*preview)) std::printf("%s\n", ShownName(line).c_str());
      std::fflush(stdout);
      return 0;
    }
    if (!preview->notStarted.empty()) {
      say("tarn: " + play.game + " is not started: " + preview->notStarted +
          "; `tarn check` shows what is out of place");
      return 1;
    }
    if (!writtenScript(install::PlayHandOffArgument(play.game, play.graphicsId, play.levelsId, false, engine),
                       play.game))
      return 1;
    prepareWrappers(play.game);
    prepareDosGame(play.game, play.levelsId);
    return playScript();
  }

  // A staged play renames nothing: what it would put on its stage and run.
  std::vector<std::string> previewLines(const LaunchPreview& preview) {
    if (!install::IsStagedPlayLine(preview.game)) return PreviewLines(preview);
    const std::string arguments = preview.game.substr(install::kStagedPlayCommand.size());
    const std::optional<install::StagedPlayWords> words = install::ParseStagedPlayArguments(arguments);
    if (!words) return PreviewLines(preview);
    const StagedPlayPlace place{folder_, [this](const std::string& name) { return interpreter_.findOnPath(name); },
                                [this](const std::string& word) { return interpreter_.hostArgument(word); },
                                [this](const dos_runner::DosBox& dosBox) { return interpreter_.userConfFor(dosBox); }};
    return StagedPreviewLines(PlanStagedPlay(*words, preview.folder, place));
  }

  // The menu program writes the launch script for `handOff`: what it
  // would rename, or nothing when it refused (it has said why) or the
  // script cannot be read.
  std::optional<LaunchPreview> writtenScript(const std::string& handOff, const std::string& game) {
    const int status = runMenuProgram(handOff, false);
    if (!startedAndEnded(status) || status != 0) return std::nullopt;
    std::string script;
    backToProgramFolder();
    if (!hasLaunchScript()) {
      say("tarn: " + folder_ + " holds no " + kLaunchScript + " for " + game);
      return std::nullopt;
    }
    if (const int error = disk_.readFile(kLaunchScript, script); error != 0) {
      say("tarn: cannot read " + kLaunchScript + " in " + folder_ + " (DOS error " + std::to_string(error) + ")");
      return std::nullopt;
    }
    const std::vector<install::EngineChoice> engines = GameEngines(folder_, game);
    auto wrapperOf = [&](const std::string& word) -> std::optional<WrapperRun> {
      const std::optional<std::size_t> position = install::WrapperPositionOf(game, word, engines.size());
      if (!position) return std::nullopt;
      const install::EngineChoice& engine = engines[*position];
      return WrapperRun{std::string(install::EngineOfKind(engine.kind).title), WrapperCommandLine(disk_, engine, game)};
    };
    return PreviewLaunch(tarn_files::TextLines(script), disk_, wrapperOf);
  }

  // The launch batch of a play: what went wrong is said on standard error
  // (there is no menu to come back to); the game's status when it ran.
  int playScript() {
    BatchRun batch = runLaunchScript({});
    if (!batch.swapFailure.empty()) {
      say(batch.swapFailure);
      return 1;
    }
    for (const std::string& line : batch.notPutBack) say(line);
    // The interpreter has said each message on the terminal already.
    for (const std::string& line : ReasonsBeyondMessages(batch.notRun)) say("tarn: " + line);
    if (!batch.notPutBack.empty() || !batch.notRun.messages.empty()) return 1;
    return batch.errorLevel;
  }

  // The menu program ends with tarn: it is told whose child it is.
  int runMenuProgram(const std::string& menu, bool asMenu = true) {
    parent_death::NamedAsParent named;
    const std::vector<std::string> argv = {options_.menuProgram, asMenu ? install::HandOffArgument(menu) : menu};
    if (options_.linkedMenu) return processes_.runLinked(argv, folder_, options_.linkedMenu);
    return processes_.run(argv, folder_);
  }

  // The menu program says so in its exit status, or a hang-up ended it
  // before it could, or tarn saw the hang-up itself (it may not reach the
  // menu program, and a launch written just before it must not run).
  bool terminalGone(int status) const {
    return status == install::kTerminalGoneStatus || EndedByHangUp(status) || hangUp_->hungUp();
  }

  // Nothing more is run: the flag goes back to MENUFLAG.TRN, as a normal
  // end leaves it (no launch is swapped in: a launch batch has run to its
  // end), and tarn stops with one line saying why. A SIGTERM or SIGINT sent
  // to tarn is taken as a hang-up, and tarn then ends by it (endingSignal).
  int stopForGoneTerminal() {
    FlagState flag = ReadFlag(folder_);
    const bool ours = flag.kind == FlagKind::kEnd || flag.kind == FlagKind::kLaunch;
    if (ours) reported(renameFlag(flag.names.front(), kMainFlag));
    const int signal = hangUp_ != nullptr ? hangUp_->signal() : 0;
    if (signal != 0 && !IsHangUp(signal)) {
      endingSignal_ = signal;
      say("tarn: ended by signal " + std::to_string(signal) + "; stopped.");
    } else {
      say("tarn: the terminal is gone; stopped.");
    }
    return 1;
  }

  bool startedAndEnded(int status) {
    if (status == kNotStarted) {
      say("tarn: could not start the menu program " + options_.menuProgram);
      return false;
    }
    if (status > 128 && status <= kLastSignalStatus) {
      // It had no chance to give the terminal back as it found it.
      terminalModes_.restore(display_modes::ResetAfterDeath(kStandardOutput));
      say("tarn: the menu program was ended by signal " + std::to_string(status - 128) + "; stopping");
      return false;
    }
    return true;
  }

  // The menu program wrote TARNDECK.BAT for ADD or a game: run it.
  void launch(const std::string& id) {
    if (!hasLaunchScript()) {
      say("tarn: " + install::FlagFile(id) + " asks for a launch, but " + folder_ + " holds no " + kLaunchScript);
      return;
    }
    if (id != install::kAddonFlagId) {
      if (std::vector<std::string> refusal = refusalToPlay(id); !refusal.empty()) return showAndWait(refusal);
      prepareWrappers(id);
      prepareDosGame(id, "");
    }
    // The screen is not cleared here: the menu program has left it cleared
    // in the colour the launch asks for.
    BatchRun batch = runLaunchScript({});
    if (hangUp_->hungUp()) return;
    if (!batch.swapFailure.empty()) {
      showSwapFailure(batch.swapFailure);
    } else if (!batch.notPutBack.empty()) {
      showAndWait(batch.notPutBack);
    } else if (!batch.notRun.messages.empty()) {
      showCommandsNotRun(batch.notRun);
    }
  }

  // A game folder that an earlier play left renamed (its put-back failed)
  // is not swapped over again: the journal is tried once more, and while
  // it still cannot be finished the game is refused. The screen gets why
  // and what repairs it; standard error gets the whole account and the
  // renames that finish the journal by hand. Empty: the game may be played.
  std::vector<std::string> refusalToPlay(const std::string& id) {
    if (!HasRenameJournal(folder_)) return {};
    const std::vector<std::string> retry = UndoRenameJournal(folder_, disk_);
    for (const std::string& line : retry) say("tarn: " + line);
    const std::string gameFolder = gameFolderOf(id);
    const std::vector<std::string> renames =
        gameFolder.empty() ? std::vector<std::string>{} : RenamesToFinishJournal(folder_, gameFolder);
    if (renames.empty()) return {};
    say("tarn: these renames finish " + install::kRenameJournal + " by hand:");
    for (const std::string& rename : renames) say("  " + rename);
    std::vector<std::string> lines = {"tarn: " + id + " is not started: " + gameFolder +
                                      " still has files renamed by an earlier play that could not be put back (" +
                                      install::kRenameJournal + ")"};
    // The first file that would not go back says why.
    for (const std::string& line : retry)
      if (line.rfind("could not put back", 0) == 0) {
        lines.push_back("tarn: " + line);
        break;
      }
    lines.push_back("tarn: once the folder can be written, start tarn again: it puts the files back first (`tarn " +
                    std::string("check` shows the renames that do it by hand)"));
    return lines;
  }

  // The game's engines start through their wrappers, written anew from
  // its engines file; one that cannot be is said, and the batch then says
  // it cannot run the command.
  void prepareWrappers(const std::string& id) {
    for (const std::string& problem : WriteEngineWrappers(folder_, disk_, id)) say("tarn: " + problem);
  }

  // DOSBox gets the game's own settings and its save folder; `levelsId`
  // is the levels patch asked for, blank for the one ACTIVE.<id> names.
  void prepareDosGame(const std::string& id, const std::string& levelsId) {
    const std::string gameFolder = gameFolderOf(id);
    const std::string levels = text::RightTrimmed(levelsId).empty() ? ActiveLevelsId(gameFolder, id) : levelsId;
    interpreter_.setDosGames(DosGameSettingsOf(folder_, id, gameFolder, levels));
  }

  // The host folder of the game `id` in TARNDECK.CFG; empty when it has none.
  std::string gameFolderOf(const std::string& id) const {
    std::string config;
    if (!tarn_files::ReadFolderFile(folder_, install::kMainMenuFile, config)) return "";
    for (const tarn_files::GameLine& game : tarn_files::GameLines(config))
      if (text::EqualIgnoringCase(game.id, id) && !game.path.empty()) return disk_.toHostPath(game.path);
    return "";
  }

  // Lines that must be read before the menu comes back: alone on the
  // screen, until a key.
  void showAndWait(const std::vector<std::string>& lines) {
    console_.clearScreen();
    for (const std::string& line : lines) console_.write(ShownName(line) + "\r\n");
    console_.write(kReturnPrompt);
    console_.readKey();
    console_.write("\r\n");
  }

  // The swap went wrong and the batch skipped to its put-back lines: one
  // line says why, alone on the screen so that it stays readable whatever
  // the put-back said, until a key.
  void showSwapFailure(const std::string& line) {
    console_.clearScreen();
    console_.write(ShownName(line) + "\r\n");
    console_.write(kReturnPrompt);
    console_.readKey();
    console_.write("\r\n");
  }

  static std::string ErrorText(int error) {
    const std::string_view plain = dos_error::PlainText(error);
    return plain.empty() ? "DOS error " + std::to_string(error) : std::string(plain);
  }

  // A command of the batch could not be run: what was said about it stays
  // in sight until a key, instead of vanishing under the menu at once. When
  // the batch cleared the screen or ran a program after it, it is said again.
  void showCommandsNotRun(const CommandInterpreter::NotRun& notRun) {
    if (!notRun.stillShown) {
      console_.clearScreen();
      for (const std::string& message : notRun.messages) console_.write(ShownName(message) + "\r\n");
    }
    writeReasons(notRun);
    console_.write(kReturnPrompt);
    console_.readKey();
    console_.write("\r\n");
  }

  // Above the wait, what could not be run and in which folder, in words a
  // Linux user reads without knowing DOS.
  void writeReasons(const CommandInterpreter::NotRun& notRun) {
    for (const std::string& reason : ReasonsBeyondMessages(notRun))
      console_.write("tarn: " + ShownName(reason) + "\r\n");
  }

  // A staged play's script: its game ran on a stage, with no rename to undo.
  bool launchScriptIsStaged() {
    std::string script;
    if (!hasLaunchScript() || disk_.readFile(kLaunchScript, script) != 0) return false;
    for (const std::string& line : tarn_files::TextLines(script))
      if (install::IsStagedPlayLine(line)) return true;
    return false;
  }

  bool hasLaunchScript() {
    backToProgramFolder();
    return disk_.findFirst(kLaunchScript);
  }

  struct BatchRun {
    CommandInterpreter::NotRun notRun;    // the commands of the batch that could not be run
    std::string swapFailure;              // why the swap failed and the game did not start; empty: it did not fail
    std::vector<std::string> notPutBack;  // what the put-back left renamed, and why; empty: all is back
    int errorLevel = 0;                   // the exit status of the batch's last program
  };

  // A hang-up meanwhile does not cut the batch short: its restore lines
  // after the game still run. A ren of the swap that fails (the journal
  // cannot record it, or a file cannot move) sends the batch to its restore
  // at the label the game script's "recover" argument jumps to as well;
  // whatever the restore could not put back, the journal does.
  BatchRun runLaunchScript(const std::vector<std::string>& arguments) {
    backToProgramFolder();
    interpreter_.takeCommandsNotRun();
    interpreter_.skipToOnFailedRename(kRestoreLabel);
    RenameJournal journal(folder_, options_.afterRename);
    AddRecoverCommand(interpreter_, folder_, &journal);
    AddStagedPlayCommand(interpreter_, folder_);
    {
      JournalWatch watch(disk_, journal);
      interpreter_.runBatch(kLaunchScript, arguments);
    }
    const int errorLevel = interpreter_.errorLevel();
    const int error = interpreter_.failedRenameError();
    const int refusal = journal.refusal();
    const std::optional<std::pair<RenameStep, int>> failedRename = journal.firstFailure();
    const std::vector<std::string> finished = journal.finish(error != 0);
    for (const std::string& line : finished) say("tarn: " + line);
    backToProgramFolder();
    BatchRun run{interpreter_.takeCommandsNotRun(), "", {}, errorLevel};
    if (error == 0 && journal.kept())
      for (const std::string& line : finished) run.notPutBack.push_back("tarn: " + line);
    if (error != 0) run.swapFailure = swapFailure(error, refusal, failedRename);
    interpreter_.skipToOnFailedRename("");
    return run;
  }

  // Why the swap failed, naming the folder and the file: the journal that
  // could not record the renames, or the rename that failed.
  std::string swapFailure(int error, int refusal, const std::optional<std::pair<RenameStep, int>>& failedRename) const {
    std::string why;
    if (refusal != 0)
      why = ErrorText(refusal) + ": cannot write " + install::kRenameJournal + " in " + folder_ +
            ", which records the renames";
    else if (failedRename)
      why = ErrorText(failedRename->second) + ": cannot rename " + failedRename->first.from + " to " +
            failedRename->first.to + " in " + failedRename->first.folder;
    else
      why = ErrorText(error) + ": the patch files could not be swapped in";
    return "tarn: " + why + "; the game was not started.";
  }

  // The disk reports its renames to the journal while the batch runs; a
  // batch cut short by an exception leaves the journal on disk.
  class JournalWatch {
   public:
    JournalWatch(DosDisk& disk, RenameJournal& journal) : disk_(disk) { disk_.setRenameObserver(&journal); }
    ~JournalWatch() { disk_.setRenameObserver(nullptr); }
    JournalWatch(const JournalWatch&) = delete;
    JournalWatch& operator=(const JournalWatch&) = delete;

   private:
    DosDisk& disk_;
  };

  // The batch returns to the program folder itself; this makes sure of it
  // (an interrupted or hand-edited batch may not).
  void backToProgramFolder() {
    disk_.changeDrive(programDos_[0]);
    disk_.changeDirectory(programDos_);
  }

  const TarnOptions& options_;
  std::string folder_;
  std::string programDos_;
  TerminalModes terminalModes_;
  HostProcessRunner hostProcesses_;
  TerminalInterpreterConsole terminalConsole_;
  ProcessRunner& processes_;
  InterpreterConsole& console_;
  std::function<void(const std::string&)> report_;
  const HangUpGuard* hangUp_ = nullptr;
  int linesSaid_ = 0;
  int endingSignal_ = 0;
  DosDisk disk_;
  CommandInterpreter interpreter_;
};

}  // namespace

int RunTarn(const TarnOptions& options) {
  OuterLoop loop(options);
  const int status = loop.run();
  // Only now, with the folder in order and its lock let go.
  if (loop.endingSignal() != 0) EndBySignal(loop.endingSignal());
  return status;
}

}  // namespace td
