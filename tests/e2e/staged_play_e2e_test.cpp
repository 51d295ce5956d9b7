// Plays on a stage with the real programs: an installation made with tarn
// init, add-game --engine and import, played with `tarn play` and from the
// menus, the engines being stand-ins that record their arguments, their
// folder and the files they see with what each holds. The game folder stays
// as it was to the byte, a kill of tarn or of the engine leaves nothing to
// recover and the stage goes at the next start (tarn check names it until
// then), links fall back to symbolic links and copies, and the saves land
// in the saves folder, where the dry run and the levels list show them.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/folder_snapshot.h"
#include "e2e/pty_keys.h"
#include "e2e/pty_terminal.h"
#include "install/menu_columns.h"
#include "support/syscall_faults.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

// Records what it is given and sees; saves a game and its settings where it
// is told to; with ENGINE_WRITES_HERE set, writes that file in its working
// folder too; with ENGINE_WAITS set, says so and waits for Enter.
const std::string kEngine = R"sh(#!/bin/sh
record="$ENGINE_RECORD"
look=.
saves=
config=
previous=
for word in "$@"; do
  case "$previous" in
    --mod_dir) look="$word" ;;
    --savedir|--profile_dir) saves="$word" ;;
    --config) config="$word" ;;
  esac
  previous="$word"
done
{
  echo "folder $(pwd)"
  echo "arg $0"
  for word in "$@"; do echo "arg $word"; done
  for file in "$look"/*; do
    [ -e "$file" ] || continue
    echo "file $(basename "$file") $(stat -c '%h %F' "$file" | tr ' ' _) $(head -n 1 "$file" | tr -d '\r')"
  done
} > "$record"
[ -n "$saves" ] && echo "a save" > "$saves/savegam0.esg"
[ -n "$config" ] && echo "a setting" > "$config"
[ -n "$ENGINE_WRITES_HERE" ] && echo "written in its folder" > "$ENGINE_WRITES_HERE"
echo $$ > "$record.pid"
if [ -n "$ENGINE_WAITS" ]; then
  echo "The engine runs; Enter ends it."
  read answer
fi
exit "${ENGINE_STATUS:-0}"
)sh";

// A DOSBox: answers --version with DOSBOX_VERSION; records its folder, its
// arguments and, for each folder a -c mounts as C:, the files it sees
// there ("c NAME ...", "overlay NAME ..." for the one mounted over it);
// saves a game in the overlay, as DOSBox puts the game's writes there.
const std::string kDosBox = R"sh(#!/bin/sh
if [ "$1" = --version ]; then echo "$DOSBOX_VERSION"; exit 0; fi
record="$ENGINE_RECORD"
overlay=
{
  echo "folder $(pwd)"
  echo "arg $0"
  for word in "$@"; do echo "arg $word"; done
  for word in "$@"; do
    case "$word" in
      "mount c \""*)
        dir=${word#mount c \"}
        dir=${dir%%\"*}
        kind=c
        case "$word" in *" -t overlay") kind=overlay; overlay="$dir" ;; esac
        for file in "$dir"/*; do
          [ -e "$file" ] || continue
          echo "$kind $(basename "$file") $(stat -c '%h %F' "$file" | tr ' ' _) $(head -n 1 "$file" | tr -d '\r')"
        done ;;
    esac
  done
} > "$record"
[ -n "$overlay" ] && echo "a save" > "$overlay/SAVEGAM0.WL6"
echo $$ > "$record.pid"
[ -n "$ENGINE_WAITS" ] && read answer
exit 0
)sh";

// A game's own files (each holds "own" and its name) and its patches as
// downloaded: a folder per patch ID, each file holding the ID and its name.
struct Game {
  std::string id;
  std::vector<std::string> files;
  std::vector<std::pair<std::string, std::vector<std::string>>> patches;
};

const Game kWolf = {"WL6",
                    {"vswap.wl6", "vgahead.wl6", "vgagraph.wl6", "vgadict.wl6", "audiohed.wl6", "audiot.wl6",
                     "maphead.wl6", "gamemaps.wl6", "WOLF3D.EXE", "savegam0.wl6"},
                    {{"G01", {"VSWAP.WL6"}}, {"L01", {"MAPHEAD.WL6", "GAMEMAPS.WL6"}}}};
const Game kBlake = {"BS6",
                     {"vswap.bs6", "vgahead.bs6", "vgagraph.bs6", "vgadict.bs6", "audiohed.bs6", "audiot.bs6",
                      "maphead.bs6", "maptemp.bs6"},
                     {{"L01", {"MAPHEAD.BS6", "MAPTEMP.BS6"}}}};

// Waits (a bounded while) until a killed process is gone or a zombie: it
// holds no stage then.
bool Gone(pid_t pid) {
  for (int i = 0; i < 500; ++i) {
    const char state = PtyTerminal::processState(pid);
    if (state == 0 || state == 'Z') return true;
    usleep(10000);
  }
  return false;
}

class StagedPlayE2e : public ::testing::Test {
 protected:
  // A new installation made as a user makes one: init, add-game with the
  // engine, each patch imported; the patches to play are the active ones.
  void install(const Game& game, const std::string& engine, const std::string& graphics, const std::string& levels,
               const std::string& extension = "") {
    for (const char* part : {"TD", "game", "patches", "data", "cache", "record"}) fs::remove_all(folder.at(part));
    currentGame = game.id;
    for (const std::string& name : game.files) folder.write("game/" + name, "own " + name);
    folder.write("game/m1/VSWAP.SOD", "another mission, below the game folder");
    for (const char* name : {"ecwolf", "lzwolf", "bstone"}) {
      folder.write(std::string("ports/") + name, kEngine);
      fs::permissions(folder.at(std::string("ports/") + name), fs::perms::owner_all);
    }
    tarn({"init", folder.at("TD")});
    std::vector<std::string> add = {"add-game", folder.at("game"), "--engine", engine, "--program", folder.at("TD")};
    add.insert(add.end(), addGameOptions.begin(), addGameOptions.end());
    tarn(add);
    for (const auto& [id, files] : game.patches) {
      for (const std::string& name : files) folder.write("patches/" + id + "/" + name, id + " " + name);
      tarn({"import", game.id, folder.at("patches/" + id), "--id", id, "--title", "Patch " + id, "--program",
            folder.at("TD")});
    }
    if (!extension.empty()) giveExtension(game.id, levels, extension);
    folder.write("game/ACTIVE." + game.id, "\"" + graphics + "\",\"" + levels + "\"\r\n");
  }

  void tarn(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), BuiltProgram("tarn"));
    const CapturedRun run = RunCaptured(arguments, folder.path(), environment());
    ASSERT_EQ(run.status, 0) << arguments[1] << ": " << run.err << run.out;
  }

  // The levels patch's command extension, as the editor writes it.
  void giveExtension(const std::string& gameId, const std::string& levels, const std::string& extension) const {
    const std::string file = "TD/LEVELS." + gameId;
    std::istringstream lines(folder.read(file));
    std::string text;
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (install::ReadField(line, install::MenuFileKind::kLevels, install::MenuField::kId) == levels)
        install::WriteField(line, install::MenuFileKind::kLevels, install::MenuField::kExtension, extension);
      text += line + "\r\n";
    }
    folder.write(file, text);
  }

  // Everything the play reads from its environment is inside the folder.
  std::map<std::string, std::optional<std::string>> environment() const {
    return {{"HOME", folder.at("home")},
            {"XDG_CACHE_HOME", folder.at("cache")},
            {"XDG_DATA_HOME", folder.at("data")},
            {"XDG_CONFIG_HOME", folder.at("config")},
            {"XDG_STATE_HOME", folder.at("state")},
            {"PATH", folder.at("ports") + ":/usr/bin:/bin"},
            {"TARNDECK_PROGRAM", std::nullopt},
            {"ENGINE_RECORD", folder.at("record")},
            {"TARNDECK_LZWOLF", folder.at("ports/lzwolf")},
            {"TARNDECK_ECWOLF", std::nullopt},
            {"TARNDECK_BSTONE", std::nullopt},
            {"TARNDECK_DRIVES", std::nullopt},
            {"TARNDECK_HOME", std::nullopt},
            {"TARNDECK_DOS_RUNNER", std::nullopt},
            {"SDL_VIDEODRIVER", "dummy"},
            {"DOSBOX_VERSION", dosBoxVersion}};
  }

  std::vector<std::string> play(bool dryRun = false) const {
    std::vector<std::string> argv = {BuiltProgram("tarn"), "play", currentGame, "--program", folder.at("TD")};
    if (dryRun) argv.push_back("--dry-run");
    return argv;
  }

  PtyOptions inTerminal(bool waits) const {
    PtyOptions options;
    options.argv = play();
    options.workingDirectory = folder.path();
    for (const auto& [name, value] : environment()) {
      if (value)
        options.environment.emplace_back(name, *value);
      else
        options.unset.push_back(name);
    }
    if (waits) options.environment.emplace_back("ENGINE_WAITS", "1");
    return options;
  }

  std::vector<std::string> recorded(const std::string& kind) const {
    std::vector<std::string> words;
    std::istringstream lines(folder.read("record"));
    for (std::string line; std::getline(lines, line);)
      if (line.rfind(kind + " ", 0) == 0) words.push_back(line.substr(kind.size() + 1));
    return words;
  }

  // The whole game folder, below it too: each entry's kind, permissions,
  // size and bytes, so that a play that changed anything at all shows.
  std::map<std::string, std::string> GameTree() const {
    std::map<std::string, std::string> tree;
    const std::string root = folder.at("game");
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const fs::file_status status = fs::symlink_status(entry.path());
      std::string value = std::to_string(static_cast<int>(status.type())) + " " +
                          std::to_string(static_cast<int>(status.permissions()));
      if (fs::is_regular_file(status)) value += " " + folder.read(fs::relative(entry.path(), folder.path()).string());
      tree[fs::relative(entry.path(), root).string()] = value;
    }
    return tree;
  }

  std::vector<std::string> stages() const {
    std::vector<std::string> found;
    if (!fs::exists(folder.at("cache/tarndeck"))) return found;
    for (const auto& entry : fs::directory_iterator(folder.at("cache/tarndeck")))
      if (entry.is_directory()) found.push_back(entry.path());
    return found;
  }
  // Everything in the stages' folder: the stages and what is kept beside them.
  std::vector<std::string> stageRootEntries() const {
    std::vector<std::string> found;
    if (!fs::exists(folder.at("cache/tarndeck"))) return found;
    for (const auto& entry : fs::directory_iterator(folder.at("cache/tarndeck"))) found.push_back(entry.path());
    return found;
  }

  // The DOSBox stand-in as `name` in the ports folder, the one DOSBox there.
  void putDosBox(const std::string& name, const std::string& version) {
    for (const char* other : {"dosbox", "dosbox-staging", "dosbox-x"})
      fs::remove(folder.at(std::string("ports/") + other));
    folder.write("ports/" + name, kDosBox);
    fs::permissions(folder.at("ports/" + name), fs::perms::owner_all);
    dosBoxVersion = version;
  }

  // The renames a run of `argv` made in the game folder, traced.
  int renamesInTheGameFolder(const std::vector<std::string>& argv) const {
    const std::vector<std::string> traced =
        UnderStrace({"-f", "-qq", "-e", "trace=rename,renameat,renameat2", "-o", folder.at("trace.txt")}, argv);
    const CapturedRun run = RunCaptured(traced, folder.path(), environment());
    EXPECT_EQ(run.status, 0) << run.err;
    int renames = 0;
    std::istringstream lines(folder.read("trace.txt"));
    for (std::string line; std::getline(lines, line);)
      if (line.find("rename") != std::string::npos && line.find(" = 0") != std::string::npos &&
          line.find("\"" + folder.at("game") + "/") != std::string::npos)
        ++renames;
    return renames;
  }

  TempFolder folder;
  std::string currentGame = "WL6";
  std::string dosBoxVersion;
  std::vector<std::string> addGameOptions;  // more options of install's add-game
};

TEST_F(StagedPlayE2e, EachEngineGetsItsArgumentsAndFilesAndTheGameFolderIsUntouched) {
  struct Case {
    std::string engine;
    const Game* game;
    std::string graphics, levels, extension;
    std::vector<std::string> args;   // STAGE, GAME, SAVES stand for the folders
    std::string folder;              // where it runs
    std::vector<std::string> files;  // what it sees there: name, links_type, contents
  };
  // The game's own files as every Wolfenstein stage shows them.
  const std::vector<std::string> own = {
      "WOLF3D.EXE 2_regular_file own WOLF3D.EXE",     "audiohed.wl6 2_regular_file own audiohed.wl6",
      "audiot.wl6 2_regular_file own audiot.wl6",     "vgadict.wl6 2_regular_file own vgadict.wl6",
      "vgagraph.wl6 2_regular_file own vgagraph.wl6", "vgahead.wl6 2_regular_file own vgahead.wl6"};
  auto with = [&](std::vector<std::string> files) {
    files.insert(files.end(), own.begin(), own.end());
    return files;
  };
  const std::vector<Case> cases = {
      // Found on PATH; the levels patch's extension goes last.
      {"ecwolf",
       &kWolf,
       "G01",
       "L01",
       "--tedlevel 3",
       {"ecwolf", "--data", "wl6", "--file", "STAGE/gamemaps.wl6", "--file", "STAGE/maphead.wl6", "--file",
        "STAGE/vswap.wl6", "--savedir", "SAVES/WL6/L01", "--config", "SAVES/WL6/L01/ecwolf.cfg", "--tedlevel", "3"},
       "STAGE",
       with({"ACTIVE.WL6 2_regular_file \"G01\",\"L01\"", "gamemaps.org 2_regular_file own gamemaps.wl6",
             "gamemaps.wl6 2_regular_file L01 GAMEMAPS.WL6", "maphead.org 2_regular_file own maphead.wl6",
             "maphead.wl6 2_regular_file L01 MAPHEAD.WL6", "vswap.org 2_regular_file own vswap.wl6",
             "vswap.wl6 2_regular_file G01 VSWAP.WL6"})},
      // Named by its setting; the game's own levels.
      {"lzwolf",
       &kWolf,
       "G01",
       "000",
       "",
       {"lzwolf", "--data", "wl6", "--file", "STAGE/vswap.wl6", "--savedir", "SAVES/WL6/WL6", "--config",
        "SAVES/WL6/WL6/lzwolf.cfg"},
       "STAGE",
       with({"ACTIVE.WL6 2_regular_file \"G01\",\"000\"", "gamemaps.l01 2_regular_file L01 GAMEMAPS.WL6",
             "gamemaps.wl6 2_regular_file own gamemaps.wl6", "maphead.l01 2_regular_file L01 MAPHEAD.WL6",
             "maphead.wl6 2_regular_file own maphead.wl6", "vswap.org 2_regular_file own vswap.wl6",
             "vswap.wl6 2_regular_file G01 VSWAP.WL6"})},
      // BStone reads its mod folder before the game's: the patch's files only.
      {"bstone",
       &kBlake,
       "000",
       "L01",
       "",
       {"bstone", "--aog", "--data_dir", "GAME", "--mod_dir", "STAGE", "--profile_dir", "SAVES/BS6/L01"},
       "GAME",
       {"maphead.bs6 2_regular_file L01 MAPHEAD.BS6", "maptemp.bs6 2_regular_file L01 MAPTEMP.BS6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.engine);
    install(*c.game, c.engine, c.graphics, c.levels, c.extension);
    const std::map<std::string, std::string> before = GameTree();

    const CapturedRun run = RunCaptured(play(), folder.path(), environment());

    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> folders = recorded("folder");
    ASSERT_EQ(folders.size(), 1u) << folder.read("record");
    const std::vector<std::string> args = recorded("arg");
    // The stage: the folder ECWolf runs in, BStone's mod folder.
    std::string stage = folders[0];
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
      if (args[i] == "--mod_dir") stage = args[i + 1];
    EXPECT_EQ(fs::path(stage).parent_path(), fs::path(folder.at("cache/tarndeck")));
    std::vector<std::string> expected;
    for (std::string word : c.args) {
      if (word == c.engine) word = folder.at("ports/" + c.engine);
      if (word.rfind("STAGE", 0) == 0) word = stage + word.substr(5);
      if (word == "GAME") word = folder.at("game");
      if (word.rfind("SAVES", 0) == 0) word = folder.at("data/tarndeck/saves") + word.substr(5);
      expected.push_back(word);
    }
    EXPECT_EQ(args, expected);
    EXPECT_EQ(folders[0], c.folder == "GAME" ? folder.at("game") : stage);
    std::vector<std::string> files = recorded("file");
    std::vector<std::string> expectedFiles = c.files;
    std::sort(files.begin(), files.end());
    std::sort(expectedFiles.begin(), expectedFiles.end());
    EXPECT_EQ(files, expectedFiles);
    EXPECT_EQ(GameTree(), before);
    // The saves folder is the one after the save option.
    std::string saves;
    for (std::size_t i = 0; i + 1 < expected.size(); ++i)
      if (expected[i] == "--savedir" || expected[i] == "--profile_dir") saves = expected[i + 1];
    EXPECT_EQ(folder.read(fs::relative(saves, folder.path()).string() + "/savegam0.esg"), "a save\n");
    // ECWolf and LZWolf keep their settings with the saves, none in the player's own.
    const std::string settings =
        c.engine == "bstone" ? "" : fs::relative(saves, folder.path()).string() + "/" + c.engine + ".cfg";
    if (!settings.empty()) {
      EXPECT_EQ(folder.read(settings), "a setting\n");
    }
    EXPECT_FALSE(folder.exists("home/.config"));
    EXPECT_FALSE(folder.exists("config"));
    EXPECT_TRUE(stageRootEntries().empty());
    EXPECT_TRUE(folder.exists("TD/MENUFLAG.TRN"));
    EXPECT_FALSE(folder.exists("TD/TARNDECK.JNL"));
  }
}

// Where no hard link can be made (another file system), the stage holds
// symbolic links; where no link at all, copies. The engine sees the same.
TEST_F(StagedPlayE2e, WithoutHardLinksTheStageHoldsSymbolicLinksElseCopies) {
  if (!CanInjectFaults()) GTEST_SKIP() << "strace cannot trace here";
  install(kWolf, "ecwolf", "G01", "000");
  const std::map<std::string, std::string> before = GameTree();
  struct Case {
    SyscallFault fault;
    std::string vswap;  // VSWAP.WL6 as the engine sees it
  };
  const std::vector<Case> cases = {
      {{"link,linkat", 1, "EXDEV", "", false}, "vswap.wl6 1_symbolic_link G01 VSWAP.WL6"},
      {{"link,linkat,symlink,symlinkat", 1, "EPERM", "", false}, "vswap.wl6 1_regular_file G01 VSWAP.WL6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault.syscalls);
    const CapturedRun run = RunCaptured(UnderFault(c.fault, play()), folder.path(), environment());
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> files = recorded("file");
    EXPECT_NE(std::find(files.begin(), files.end(), c.vswap), files.end()) << folder.read("record");
    EXPECT_EQ(GameTree(), before);
    EXPECT_TRUE(stages().empty());
  }
}

TEST_F(StagedPlayE2e, AKillDuringThePlayLeavesNothingToRecoverAndTheNextStartRemovesTheStage) {
  install(kWolf, "ecwolf", "G01", "L01");
  const std::map<std::string, std::string> before = GameTree();
  for (const bool killTarn : {true, false}) {
    SCOPED_TRACE(killTarn ? "tarn killed" : "engine killed");
    {
      PtyTerminal term(inTerminal(true));
      ASSERT_TRUE(term.waitForText("The engine runs; Enter ends it.")) << term.dump();
      const pid_t engine = std::stoi(folder.read("record.pid"));
      ASSERT_EQ(stages().size(), 1u);
      if (killTarn) {
        term.signal(SIGKILL);
        EXPECT_EQ(term.waitForExit(), std::optional<int>(128 + SIGKILL));
        // The stage stays while its engine runs on it, and no journal: nothing was renamed.
        EXPECT_EQ(stages().size(), 1u);
        EXPECT_FALSE(folder.exists("TD/TARNDECK.JNL"));
        kill(engine, SIGKILL);
        ASSERT_TRUE(Gone(engine));
      } else {
        kill(engine, SIGKILL);
        EXPECT_EQ(term.waitForExit(), std::optional<int>(128 + SIGKILL)) << term.dump();
        EXPECT_TRUE(stages().empty());
      }
      term.signal(SIGKILL, true);
    }
    EXPECT_EQ(GameTree(), before);
    if (killTarn) {
      const std::vector<std::string> left = stages();
      ASSERT_EQ(left.size(), 1u);
      const CapturedRun check =
          RunCaptured({BuiltProgram("tarn"), "check", folder.at("TD")}, folder.path(), environment());
      EXPECT_NE(check.out.find(left[0] + " is a stage left by a play that was cut off"), std::string::npos)
          << check.out;
    }

    const CapturedRun next = RunCaptured(play(), folder.path(), environment());
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.err.find("recover"), std::string::npos) << next.err;
    // A killed tarn left its flag: the next start says the play renamed nothing.
    EXPECT_EQ(next.err.find("Putting WL6 back in order"), std::string::npos) << next.err;
    if (killTarn) {
      EXPECT_NE(next.err.find("tarn: the play of WL6 was cut off; it ran on a stage and renamed nothing, so nothing "
                              "is put back\n"),
                std::string::npos)
          << next.err;
    }
    EXPECT_TRUE(stages().empty());
    EXPECT_EQ(GameTree(), before);
    EXPECT_TRUE(folder.exists("TD/MENUFLAG.TRN"));
  }
}

TEST_F(StagedPlayE2e, TheSavesOfAPlayAreListedByTheDryRun) {
  install(kWolf, "ecwolf", "000", "L01");
  const CapturedRun dryBefore = RunCaptured(play(true), folder.path(), environment());
  EXPECT_EQ(dryBefore.status, 0) << dryBefore.err;
  const std::string saves = folder.at("data/tarndeck/saves/WL6/L01");
  EXPECT_NE(dryBefore.out.find("Saves: " + saves + "\n  (none yet)\n"), std::string::npos) << dryBefore.out;
  EXPECT_FALSE(folder.exists("record"));

  ASSERT_EQ(RunCaptured(play(), folder.path(), environment()).status, 0);
  const CapturedRun dryAfter = RunCaptured(play(true), folder.path(), environment());
  EXPECT_NE(dryAfter.out.find("Saves: " + saves + "\n  savegam0.esg\n"), std::string::npos) << dryAfter.out;
  EXPECT_EQ(folder.read("data/tarndeck/saves/WL6/L01/savegam0.esg"), "a save\n");
}

// An engine that writes into its working folder (the stage) loses nothing:
// the file is kept in the play's saves folder, and tarn says where.
TEST_F(StagedPlayE2e, AFileTheEngineWritesOnTheStageIsKeptInTheSavesFolder) {
  install(kWolf, "ecwolf", "000", "L01");
  const Snapshot before = TakeSnapshot(folder.at("game"));
  auto writing = environment();
  writing["ENGINE_WRITES_HERE"] = "SAVEGAM7.WL6";
  const CapturedRun run = RunCaptured(play(), folder.path(), writing);
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string kept = folder.at("data/tarndeck/saves/WL6/L01/SAVEGAM7.WL6");
  EXPECT_NE((run.out + run.err).find("tarn: SAVEGAM7.WL6, written on the stage, is kept as " + kept), std::string::npos)
      << run.out << run.err;
  EXPECT_EQ(folder.read("data/tarndeck/saves/WL6/L01/SAVEGAM7.WL6"), "written in its folder\n");
  EXPECT_TRUE(stageRootEntries().empty());
  EXPECT_EQ(TakeSnapshot(folder.at("game")), before);
}

// In the menus: "Play the game" plays on a stage, and V on the levels
// list shows the saves the engine made, in the saves folder.
TEST_F(StagedPlayE2e, FromTheMenuThePlayIsStagedAndTheLevelsListShowsItsSaves) {
  install(kWolf, "ecwolf", "G01", "L01");
  const std::map<std::string, std::string> before = GameTree();
  PtyOptions options = inTerminal(false);
  options.argv = {BuiltProgram("tarn"), folder.at("TD")};
  options.environment.emplace_back("TARNDECK_DEMO_NOWAIT", "1");
  PtyTerminal term(options);
  ASSERT_TRUE(term.waitForText("Wolfenstein 3-D")) << term.dump();
  term.sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term.waitForText("Play the game")) << term.dump();
  ASSERT_TRUE(MoveToEntry(term, "Play the game"));
  term.sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term.waitFor([&] { return folder.exists("record.pid"); }, "the engine played")) << term.dump();
  ASSERT_TRUE(term.waitForText("Play the game")) << term.dump();
  EXPECT_EQ(recorded("arg").at(1), "--data");
  EXPECT_TRUE(stages().empty());
  EXPECT_EQ(GameTree(), before);

  ASSERT_TRUE(MoveToEntry(term, "Levels"));
  term.sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term.waitForText("Patch L01")) << term.dump();
  term.sendKeys("v");
  ASSERT_TRUE(term.waitForText("Saved games of L01")) << term.dump();
  EXPECT_TRUE(term.screenHolds("ECWolf keeps them in")) << term.dump();
  EXPECT_TRUE(term.screenHolds("savegam0.esg")) << term.dump();
  term.sendKeys(pty_key::kSpace);
  ASSERT_TRUE(term.waitForText("Patch L01")) << term.dump();
}

// The engine add-game found is gone by the time of the play.
TEST_F(StagedPlayE2e, AMissingEngineSaysWhatWasLookedForAndNothingIsLeft) {
  install(kWolf, "ecwolf", "G01", "L01");
  fs::remove(folder.at("ports/ecwolf"));
  const std::map<std::string, std::string> before = GameTree();
  const CapturedRun run = RunCaptured(play(), folder.path(), environment());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("tarn: ECWolf is not installed: no ecwolf on PATH (TARNDECK_ECWOLF may name the program)"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(GameTree(), before);
  EXPECT_TRUE(stages().empty());
  EXPECT_FALSE(folder.exists("data/tarndeck"));
  EXPECT_TRUE(folder.exists("TD/MENUFLAG.TRN"));
}

}  // namespace
}  // namespace td::test

namespace td::test {
namespace {

// The stage a DOSBox stand-in mounted as C:, from its arguments.
std::string MountedStage(const std::vector<std::string>& args) {
  for (const std::string& arg : args)
    if (arg.rfind("mount c \"", 0) == 0 && arg.find("-t overlay") == std::string::npos)
      return arg.substr(9, arg.find('"', 9) - 9);
  return "";
}

// DOSBox Staging and DOSBox-X, as add-game finds them, play from a stage:
// C: holds the game's files under the patch's names, the save folder is
// mounted over it and takes the game's writes, nothing is renamed and the
// game folder stays as it was. DOSBox 0.74 keeps the rename swap.
TEST_F(StagedPlayE2e, DosBoxWithAnOverlayPlaysFromAStageAndDosBox074Swaps) {
  if (!CanInjectFaults()) GTEST_SKIP() << "strace cannot trace a child here";
  struct Case {
    std::string program;
    std::string version;
    std::string ownConf;             // the game's own settings: "given" to add-game, "beside" its program, or none
    std::string engineLine;          // the start of the game's engines line add-game wrote
    std::vector<std::string> confs;  // CONF for the game's own settings
    bool staged;
  };
  const std::vector<Case> cases = {
      {"dosbox-staging", "DOSBox Staging, version 0.81.0", "", "dosbox-staging\tWOLF3D", {}, true},
      {"dosbox-staging", "DOSBox Staging, version 0.81.0", "beside", "dosbox-staging\tWOLF3D", {"-conf", "CONF"}, true},
      {"dosbox-x", "DOSBox-X version 2023.10.06 SDL2", "given", "dosbox-x\tWOLF3D", {"-conf", "CONF"}, true},
      {"dosbox", "DOSBox version 0.74-3, copyright 2002-2019 DOSBox Team.", "", "dosbox\tWOLF3D", {}, false},
  };
  const std::vector<std::string> onStage = {
      "ACTIVE.WL6 2_regular_file \"G01\",\"L01\"",    "WOLF3D.EXE 2_regular_file own WOLF3D.EXE",
      "audiohed.wl6 2_regular_file own audiohed.wl6", "audiot.wl6 2_regular_file own audiot.wl6",
      "gamemaps.org 2_regular_file own gamemaps.wl6", "gamemaps.wl6 2_regular_file L01 GAMEMAPS.WL6",
      "maphead.org 2_regular_file own maphead.wl6",   "maphead.wl6 2_regular_file L01 MAPHEAD.WL6",
      "vgadict.wl6 2_regular_file own vgadict.wl6",   "vgagraph.wl6 2_regular_file own vgagraph.wl6",
      "vgahead.wl6 2_regular_file own vgahead.wl6",   "vswap.org 2_regular_file own vswap.wl6",
      "vswap.wl6 2_regular_file G01 VSWAP.WL6"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program + " " + c.ownConf);
    putDosBox(c.program, c.version);
    const std::string conf = folder.at(c.ownConf == "beside" ? "game/WOLF3D.conf" : "settings/wolf.conf");
    folder.write("settings/wolf.conf", "[cpu]\ncycles=fixed 1234\n");
    addGameOptions =
        c.ownConf == "given" ? std::vector<std::string>{"--dosbox-conf", conf} : std::vector<std::string>{};
    install(kWolf, "dosbox", "G01", "L01", "-tedlevel 3");
    std::vector<std::string> expectedOnStage = onStage;
    if (c.ownConf == "beside") {
      folder.write("game/WOLF3D.conf", "[cpu]\ncycles=fixed 1234\n");
      expectedOnStage.push_back("WOLF3D.conf 2_regular_file [cpu]");
      std::sort(expectedOnStage.begin(), expectedOnStage.end());
    }
    const std::string engines = folder.read("TD/ENGINES.WL6");
    EXPECT_EQ(engines.rfind(c.engineLine, 0), 0u) << engines;
    EXPECT_EQ(engines.find(folder.at("ports/" + c.program)) != std::string::npos, c.staged) << engines;
    const std::map<std::string, std::string> before = GameTree();

    const int renames = renamesInTheGameFolder(play());

    const std::vector<std::string> args = recorded("arg");
    ASSERT_FALSE(args.empty()) << folder.read("record");
    const std::string saves = folder.at("data/tarndeck/saves/WL6/L01");
    const std::string stage = c.staged ? MountedStage(args) : folder.at("game");
    std::vector<std::string> expected = {folder.at("ports/" + c.program)};
    for (const std::string& word : c.confs) expected.push_back(word == "CONF" ? conf : word);
    for (const std::string& command : {std::string("mount -u c"), "mount c \"" + stage + "\""})
      expected.insert(expected.end(), {"-c", command});
    if (c.staged) expected.insert(expected.end(), {"-c", "mount c \"" + saves + "\" -t overlay"});
    for (const std::string& command : {std::string("c:"), std::string("WOLF3D.EXE -tedlevel 3"), std::string("exit")})
      expected.insert(expected.end(), {"-c", command});
    EXPECT_EQ(args, expected);
    EXPECT_EQ(GameTree(), before);
    EXPECT_TRUE(stages().empty());
    EXPECT_FALSE(folder.exists("TD/TARNDECK.JNL"));
    if (c.staged) {
      EXPECT_EQ(fs::path(stage).parent_path(), fs::path(folder.at("cache/tarndeck")));
      std::vector<std::string> seen = recorded("c");
      std::sort(seen.begin(), seen.end());
      EXPECT_EQ(seen, expectedOnStage);
      EXPECT_TRUE(recorded("overlay").empty());
      EXPECT_EQ(renames, 0);
      EXPECT_EQ(folder.read("data/tarndeck/saves/WL6/L01/SAVEGAM0.WL6"), "a save\n");
    } else {
      // 0.74 sees the game folder with the patch swapped in, saves and all.
      const std::vector<std::string> seen = recorded("c");
      EXPECT_NE(std::find(seen.begin(), seen.end(), "vswap.wl6 1_regular_file G01 VSWAP.WL6"), seen.end())
          << folder.read("record");
      EXPECT_GT(renames, 0);
      EXPECT_FALSE(folder.exists("data/tarndeck/saves/WL6/L01"));
    }
  }
}

// A kill of tarn or of DOSBox in the middle of a staged DOSBox play leaves
// the game folder as it was and nothing to recover; the stage goes at the
// next start.
TEST_F(StagedPlayE2e, AKillDuringADosBoxPlayLeavesNothingToRecover) {
  putDosBox("dosbox-staging", "DOSBox Staging, version 0.81.0");
  install(kWolf, "dosbox", "G01", "L01");
  const std::map<std::string, std::string> before = GameTree();
  for (const bool killTarn : {true, false}) {
    SCOPED_TRACE(killTarn ? "tarn killed" : "DOSBox killed");
    fs::remove(folder.at("record.pid"));
    {
      PtyTerminal term(inTerminal(true));
      ASSERT_TRUE(term.waitFor([&] { return folder.exists("record.pid"); }, "DOSBox's start")) << term.dump();
      const pid_t dosBox = std::stoi(folder.read("record.pid"));
      ASSERT_EQ(stages().size(), 1u);
      if (killTarn) {
        term.signal(SIGKILL);
        EXPECT_EQ(term.waitForExit(), std::optional<int>(128 + SIGKILL));
        EXPECT_FALSE(folder.exists("TD/TARNDECK.JNL"));
      }
      kill(dosBox, SIGKILL);
      ASSERT_TRUE(Gone(dosBox));
      if (!killTarn) {
        EXPECT_TRUE(term.waitForExit().has_value()) << term.dump();
      }
      term.signal(SIGKILL, true);
    }
    EXPECT_EQ(GameTree(), before);
    const CapturedRun next = RunCaptured(play(), folder.path(), environment());
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.err.find("recover"), std::string::npos) << next.err;
    EXPECT_EQ(next.err.find("Putting WL6 back in order"), std::string::npos) << next.err;
    EXPECT_TRUE(stages().empty());
    EXPECT_EQ(GameTree(), before);
  }
}

// The saves of a DOSBox that plays from a stage are those of its overlay,
// the save folder: the dry run and V on the levels list show them there.
TEST_F(StagedPlayE2e, TheSavesOfADosBoxPlayFromAStageAreShownInTheSaveFolder) {
  putDosBox("dosbox-staging", "DOSBox Staging, version 0.81.0");
  install(kWolf, "dosbox", "000", "L01");
  const std::string saves = folder.at("data/tarndeck/saves/WL6/L01");
  const CapturedRun dryBefore = RunCaptured(play(true), folder.path(), environment());
  EXPECT_EQ(dryBefore.status, 0) << dryBefore.err;
  for (const std::string& said :
       {std::string("No renames: DOSBox Staging plays the game from a stage as C:"),
        "The game: " + folder.at("ports/dosbox-staging") + " -c mount -u c -c mount c \"STAGE\" -c mount c \"" + saves +
            "\" -t overlay -c c: -c WOLF3D.EXE -c exit  (STAGE: the stage)\n",
        "Saves: " + saves + "\n  (none yet)\n"})
    EXPECT_NE(dryBefore.out.find(said), std::string::npos) << dryBefore.out;
  EXPECT_FALSE(folder.exists("record"));

  ASSERT_EQ(RunCaptured(play(), folder.path(), environment()).status, 0);
  const CapturedRun dryAfter = RunCaptured(play(true), folder.path(), environment());
  EXPECT_NE(dryAfter.out.find("Saves: " + saves + "\n  SAVEGAM0.WL6\n"), std::string::npos) << dryAfter.out;

  PtyOptions options = inTerminal(false);
  options.argv = {BuiltProgram("tarn"), folder.at("TD")};
  options.environment.emplace_back("TARNDECK_DEMO_NOWAIT", "1");
  PtyTerminal term(options);
  ASSERT_TRUE(term.waitForText("Wolfenstein 3-D")) << term.dump();
  term.sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term.waitForText("Levels")) << term.dump();
  ASSERT_TRUE(MoveToEntry(term, "Levels"));
  term.sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term.waitForText("Patch L01")) << term.dump();
  term.sendKeys("v");
  ASSERT_TRUE(term.waitForText("Saved games of L01")) << term.dump();
  EXPECT_TRUE(term.screenHolds("DOSBox Staging keeps them in")) << term.dump();
  EXPECT_TRUE(term.screenHolds("SAVEGAM0.WL6")) << term.dump();
  term.sendKeys(pty_key::kSpace);
  ASSERT_TRUE(term.waitForText("Patch L01")) << term.dump();
}

// A game line that starts its engine through a wrapper: the dry run names
// the engine and the command line the wrapper runs, for the first engine
// and for one picked by --engine.
TEST_F(StagedPlayE2e, TheDryRunNamesWhatAWrapperRuns) {
  putDosBox("dosbox", "DOSBox version 0.74-3, copyright 2002-2019 DOSBox Team.");
  install(kWolf, "dosbox", "G01", "L01", "-tedlevel 3");
  tarn({"add-game", folder.at("game"), "--engine", "command", "--command", folder.at("ports/lzwolf") + " --fast",
        "--program", folder.at("TD")});
  const struct {
    std::vector<std::string> options;
    std::string game;  // the line after "The game: "
    std::string runs;  // and the one after it
  } cases[] = {
      {{}, "TDWL6 -tedlevel 3", "  which runs DOSBox: WOLF3D -tedlevel 3"},
      {{"--engine", "2"},
       "TDWL6_2 -tedlevel 3",
       "  which runs a command: " + folder.at("ports/lzwolf") + " --fast -tedlevel 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.game);
    std::vector<std::string> argv = play(true);
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    const CapturedRun dry = RunCaptured(argv, folder.path(), environment());
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_NE(dry.out.find("The game: " + c.game + "\n" + c.runs + "\n"), std::string::npos) << dry.out;
  }
  EXPECT_FALSE(folder.exists("record"));
}

// The DOSBox add-game recorded is gone at the play: one line names it, and
// nothing is made.
TEST_F(StagedPlayE2e, ARecordedDosBoxThatIsGoneIsNamed) {
  putDosBox("dosbox-x", "DOSBox-X version 2023.10.06 SDL2");
  install(kWolf, "dosbox", "G01", "L01");
  fs::remove(folder.at("ports/dosbox-x"));
  const std::map<std::string, std::string> before = GameTree();
  const CapturedRun run = RunCaptured(play(), folder.path(), environment());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("tarn: DOSBox-X " + folder.at("ports/dosbox-x") +
                         " is gone: put it back, or add the "
                         "game's DOSBox again (tarn add-game FOLDER --engine dosbox)"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(GameTree(), before);
  EXPECT_TRUE(stages().empty());
}

}  // namespace
}  // namespace td::test
