// A play on a stage, in-process: tarn runs the staged launch script the
// launch script writer makes (the menu program stands in by writing it),
// the interpreter's stageplay builds the stage, and the engine stand-in
// looks at what it is given while it runs: its arguments, its folder, the
// files there and what they hold. The game folder is never changed, the
// stage is gone after, and the saves land in the saves folder of the game
// and levels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "launcher/launch_script.h"
#include "platform/interpreter/interpreter_fixture.h"
#include "support/scoped_environment.h"
#include "tarn/config_line.h"
#include "tarn/loop/outer_loop.h"
#include "tarn/loop/stage_folder.h"

namespace td {
namespace {

namespace fs = std::filesystem;
using interpreter_test::ReadFile;
using interpreter_test::ScriptedConsole;
using interpreter_test::Snapshot;
using interpreter_test::WriteFile;

const std::string kMenuProgram = "/opt/td/tarndeck";

// What the engine stand-in saw while it ran.
struct EngineView {
  std::vector<std::string> argv;
  std::string folder;
  std::map<std::string, std::string> files;  // of its working folder, or of its --mod_dir
  bool ran = false;
};

// The menu program writes the staged script at each start; anything else
// started is the engine: it records what it sees, saves a game into the
// folder its save option names, and ends with `engineStatus`.
class StagedRunner : public ProcessRunner {
 public:
  int run(const std::vector<std::string>& argv, const std::string& workingDirectory) override {
    if (argv.at(0) == kMenuProgram) return writeScript ? writeScript() : 0;
    view.ran = true;
    view.argv = argv;
    view.folder = workingDirectory;
    std::string looked = workingDirectory;
    for (std::size_t i = 1; i + 1 < argv.size(); ++i) {
      if (argv[i] == "--mod_dir") looked = argv[i + 1];
      if (argv[i] == "--savedir" || argv[i] == "--profile_dir") WriteFile(argv[i + 1] + "/SAVEGAM0.SAV", "a save");
    }
    view.files = Snapshot(looked);
    return engineStatus;
  }
  std::function<int()> writeScript;
  EngineView view;
  int engineStatus = 0;
};

struct Game {
  std::string id, data, folder;
  std::vector<std::string> files;  // each holds its own name
};

const Game kWolf = {"WL6",
                    "WL6",
                    "GAMES/WOLF3D",
                    {"VSWAP.WL6", "VGAHEAD.WL6", "MAPHEAD.WL6", "GAMEMAPS.WL6", "SAVEGAM0.WL6", "VSWAP.G01",
                     "MAPHEAD.L01", "GAMEMAPS.L01"}};
const Game kSpear = {"SOD", "SOD", "GAMES/SPEAR", {"VSWAP.SOD", "MAPHEAD.SOD", "GAMEMAPS.SOD", "VSWAP.G01"}};
const Game kBlake = {
    "BS6", "BS6", "GAMES/BLAKE", {"VSWAP.BS6", "MAPHEAD.BS6", "MAPTEMP.BS6", "MAPHEAD.L01", "MAPTEMP.L01"}};

class StagedPlayTest : public ::testing::Test {
 protected:
  StagedPlayTest()
      : home_("HOME", root_.at("home")),
        cache_("XDG_CACHE_HOME", root_.at("cache")),
        data_("XDG_DATA_HOME", root_.at("data")),
        ecwolf_("TARNDECK_ECWOLF", root_.at("ports/ecwolf")),
        lzwolf_("TARNDECK_LZWOLF", root_.at("ports/lzwolf")),
        bstone_("TARNDECK_BSTONE", root_.at("ports/bstone")) {
    options_.programFolder = root_.at("TD");
    options_.menuProgram = kMenuProgram;
    options_.processes = &runner_;
    options_.console = &console_;
    options_.drives = std::map<char, std::string>{{'C', root_.path()}};
    options_.interpreterSettings = InterpreterSettings{"/bin/false", "", {}, {}, ""};
    options_.report = [this](const std::string& line) { messages_.push_back(line); };
    root_.write("TD/MENUFLAG.TRN", "1,1\r\n");
  }

  void install(const Game& game) {
    root_.write("TD/TARNDECK.CFG", test::ConfigLine(game.id, "A game", "GAME", "C:\\" + dosPath(game.folder)));
    for (const std::string& name : game.files) root_.write(game.folder + "/" + name, name);
  }

  static std::string dosPath(std::string path) {
    for (char& c : path)
      if (c == '/') c = '\\';
    return path;
  }

  // The menu program's part of a play: the staged script for the game.
  void writesStagedScript(const Game& game, const std::string& engine, const std::string& graphics,
                          const std::string& levels, const std::string& extension) {
    runner_.writeScript = [=, this] {
      LaunchState launch;
      launch.currentId = game.id;
      launch.dataId = game.data;
      launch.launchDrive = "C:";
      launch.launchPath = "C:\\" + dosPath(game.folder);
      launch.launchCommand = "GAME";
      launch.activeGraphicsId = graphics;
      launch.activeLevelsId = levels;
      std::string script;
      for (const std::string& line : StagedGameScriptLines({"C:", "\\TD"}, launch, extension, engine))
        script += line + "\r\n";
      root_.write("TD/TARNDECK.BAT", script);
      return 0;
    };
  }

  int play(const Game& game, bool dryRun = false) {
    options_.play = TarnOptions::Play{game.id, "", "", dryRun, ""};
    return RunTarn(options_);
  }

  bool mentioned(const std::string& text) const {
    for (const std::string& line : messages_)
      if (line.find(text) != std::string::npos) return true;
    return console_.output.find(text) != std::string::npos;
  }

  test::TempFolder root_;
  test::ScopedEnvironment home_, cache_, data_, ecwolf_, lzwolf_, bstone_;
  StagedRunner runner_;
  ScriptedConsole console_;
  std::vector<std::string> messages_;
  TarnOptions options_;
};

TEST_F(StagedPlayTest, EachEngineIsGivenTheStageAndTheGameFolderStaysAsItWas) {
  struct Case {
    const char* engine;
    const Game* game;
    std::string graphics, levels, extension;
    // What the engine is to be given; STAGE, GAME and SAVES stand for the folders.
    std::vector<std::string> argv;
    std::string folder;
    std::map<std::string, std::string> files;  // what it finds there, and what each holds
    std::string saves;                         // below the data folder
  };
  const std::vector<Case> cases = {
      {"ecwolf",
       &kWolf,
       "G01",
       "L01",
       "-nowait --tedlevel 2",
       {"ecwolf", "--data", "wl6", "--file", "STAGE/GAMEMAPS.WL6", "--file", "STAGE/MAPHEAD.WL6", "--file",
        "STAGE/VSWAP.WL6", "--savedir", "SAVES", "--config", "SAVES/ecwolf.cfg", "-nowait", "--tedlevel", "2"},
       "STAGE",
       {{"GAMEMAPS.ORG", "GAMEMAPS.WL6"},
        {"GAMEMAPS.WL6", "GAMEMAPS.L01"},
        {"MAPHEAD.ORG", "MAPHEAD.WL6"},
        {"MAPHEAD.WL6", "MAPHEAD.L01"},
        {"VGAHEAD.WL6", "VGAHEAD.WL6"},
        {"VSWAP.ORG", "VSWAP.WL6"},
        {"VSWAP.WL6", "VSWAP.G01"}},
       "saves/WL6/L01"},
      {"lzwolf",
       &kSpear,
       "G01",
       "000",
       // A DOS path in the extension reaches the engine as the host path it names.
       "--file C:\\MODS\\EXTRA.PK3",
       {"lzwolf", "--data", "sod", "--file", "STAGE/VSWAP.SOD", "--savedir", "SAVES", "--config", "SAVES/lzwolf.cfg",
        "--file", "ROOT/MODS/EXTRA.PK3"},
       "STAGE",
       {{"GAMEMAPS.SOD", "GAMEMAPS.SOD"},
        {"MAPHEAD.SOD", "MAPHEAD.SOD"},
        {"VSWAP.ORG", "VSWAP.SOD"},
        {"VSWAP.SOD", "VSWAP.G01"}},
       "saves/SOD/SOD"},
      {"ecwolf",
       &kWolf,
       "000",
       "000",
       "",
       {"ecwolf", "--data", "wl6", "--savedir", "SAVES", "--config", "SAVES/ecwolf.cfg"},
       "STAGE",
       {{"GAMEMAPS.L01", "GAMEMAPS.L01"},
        {"GAMEMAPS.WL6", "GAMEMAPS.WL6"},
        {"MAPHEAD.L01", "MAPHEAD.L01"},
        {"MAPHEAD.WL6", "MAPHEAD.WL6"},
        {"VGAHEAD.WL6", "VGAHEAD.WL6"},
        {"VSWAP.G01", "VSWAP.G01"},
        {"VSWAP.WL6", "VSWAP.WL6"}},
       "saves/WL6/WL6"},
      // BStone reads its mod folder before the data folder: only the patch's files.
      {"bstone",
       &kBlake,
       "000",
       "L01",
       "",
       {"bstone", "--aog", "--data_dir", "GAME", "--mod_dir", "STAGE", "--profile_dir", "SAVES"},
       "GAME",
       {{"MAPHEAD.BS6", "MAPHEAD.L01"}, {"MAPTEMP.BS6", "MAPTEMP.L01"}},
       "saves/BS6/L01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.engine) + " " + c.game->id + " " + c.graphics + " " + c.levels);
    fs::remove_all(root_.at("GAMES"));
    install(*c.game);
    const auto before = Snapshot(root_.at("GAMES"));
    writesStagedScript(*c.game, c.engine, c.graphics, c.levels, c.extension);
    runner_.view = {};

    EXPECT_EQ(play(*c.game), 0);

    ASSERT_TRUE(runner_.view.ran);
    const std::string game = root_.at(c.game->folder);
    const std::string saves = root_.at("data/tarndeck/" + c.saves);
    ASSERT_GE(runner_.view.argv.size(), 1u);
    // The stage is the one folder the engine was given that is not the game's.
    std::string stage = runner_.view.folder;
    for (std::size_t i = 0; i + 1 < runner_.view.argv.size(); ++i)
      if (runner_.view.argv[i] == "--mod_dir") stage = runner_.view.argv[i + 1];
    EXPECT_EQ(fs::path(stage).parent_path(), fs::path(root_.at("cache/tarndeck")));
    std::vector<std::string> expected;
    for (std::string word : c.argv) {
      if (word == c.engine) word = root_.at(std::string("ports/") + c.engine);
      if (word.rfind("STAGE", 0) == 0) word = stage + word.substr(5);
      if (word == "GAME") word = game;
      if (word.rfind("SAVES", 0) == 0) word = saves + word.substr(5);
      if (word.rfind("ROOT", 0) == 0) word = root_.path() + word.substr(4);
      expected.push_back(word);
    }
    EXPECT_EQ(runner_.view.argv, expected);
    EXPECT_EQ(runner_.view.folder, c.folder == "GAME" ? game : stage);
    EXPECT_EQ(runner_.view.files, c.files);
    // No save on the stage, none in the game folder: in the saves folder.
    EXPECT_EQ(Snapshot(root_.at("GAMES")), before);
    EXPECT_EQ(ReadFile(saves + "/SAVEGAM0.SAV"), "a save");
    EXPECT_TRUE(StagesIn(root_.at("cache/tarndeck")).empty());
    EXPECT_TRUE(root_.exists("TD/MENUFLAG.TRN"));
  }
}

// The program the game's engines file names, when it is there; else the
// engine's setting (a path, or a name on PATH); else the engine on PATH.
TEST_F(StagedPlayTest, TheEnginesFileNamesTheProgramElseTheSettingElsePath) {
  install(kWolf);
  writesStagedScript(kWolf, "ecwolf", "000", "000", "");
  for (const char* program : {"ports/chosen-ecwolf", "bin/ecwolf", "bin/ecwolf-dev"}) {
    root_.write(program, "#!/bin/sh\n");
    fs::permissions(root_.at(program), fs::perms::owner_all);
  }
  options_.interpreterSettings->path = {root_.at("bin")};
  struct Case {
    std::optional<std::string> enginesFile;  // ENGINES.WL6
    std::optional<std::string> setting;      // TARNDECK_ECWOLF
    std::string program;
  };
  const std::vector<Case> cases = {
      {"ecwolf\t" + root_.at("ports/chosen-ecwolf") + "\r\n", root_.at("bin/ecwolf-dev"), "ports/chosen-ecwolf"},
      // A program the file names that is gone: the others are looked at.
      {"ecwolf\t" + root_.at("ports/gone") + "\r\n", root_.at("bin/ecwolf-dev"), "bin/ecwolf-dev"},
      {"bstone\t" + root_.at("ports/chosen-ecwolf") + "\r\n", std::nullopt, "bin/ecwolf"},
      {std::nullopt, "ecwolf-dev", "bin/ecwolf-dev"},
      {std::nullopt, std::nullopt, "bin/ecwolf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    if (c.enginesFile)
      root_.write("TD/ENGINES.WL6", *c.enginesFile);
    else
      fs::remove(root_.at("TD/ENGINES.WL6"));
    test::ScopedEnvironment setting("TARNDECK_ECWOLF", c.setting);
    runner_.view = {};
    EXPECT_EQ(play(kWolf), 0);
    ASSERT_TRUE(runner_.view.ran);
    EXPECT_EQ(runner_.view.argv.at(0), root_.at(c.program));
  }
}

TEST_F(StagedPlayTest, TheEnginesStatusIsThePlaysAndTheStageGoesWhateverItWas) {
  install(kWolf);
  writesStagedScript(kWolf, "ecwolf", "G01", "L01", "");
  for (int status : {3, 128 + 9}) {
    runner_.engineStatus = status;
    EXPECT_EQ(play(kWolf), status);
    EXPECT_TRUE(runner_.view.ran);
    EXPECT_TRUE(StagesIn(root_.at("cache/tarndeck")).empty());
  }
}

TEST_F(StagedPlayTest, AMissingEngineSaysSoAndLeavesNothingBehind) {
  install(kWolf);
  const auto before = Snapshot(root_.at("GAMES"));
  writesStagedScript(kWolf, "ecwolf", "G01", "L01", "");
  test::ScopedEnvironment noSetting("TARNDECK_ECWOLF", std::nullopt);

  EXPECT_EQ(play(kWolf), 1);

  EXPECT_FALSE(runner_.view.ran);
  EXPECT_TRUE(mentioned("ECWolf is not installed: no ecwolf on PATH (TARNDECK_ECWOLF may name the program)"));
  EXPECT_EQ(Snapshot(root_.at("GAMES")), before);
  EXPECT_FALSE(root_.exists("cache/tarndeck") && !StagesIn(root_.at("cache/tarndeck")).empty());
  EXPECT_FALSE(root_.exists("data/tarndeck"));
}

// Where the saves folder or the stage cannot be made (a file stands where
// the folder would go), the play says why and nothing runs or stays.
TEST_F(StagedPlayTest, ASavesFolderOrStageThatCannotBeMadeStopsThePlayCleanly) {
  struct Case {
    const char* blocked;  // made a file
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"data/tarndeck", "cannot make the saves folder " + root_.at("data/tarndeck/saves/WL6/L01")},
      {"cache/tarndeck", "cannot make a stage in " + root_.at("cache/tarndeck")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocked);
    fs::remove_all(root_.at("data"));
    fs::remove_all(root_.at("cache"));
    install(kWolf);
    root_.write(c.blocked, "a file in the way");
    const auto before = Snapshot(root_.at("GAMES"));
    writesStagedScript(kWolf, "ecwolf", "G01", "L01", "");
    runner_.view = {};
    messages_.clear();

    EXPECT_EQ(play(kWolf), 1);

    EXPECT_FALSE(runner_.view.ran);
    EXPECT_TRUE(mentioned(c.reason)) << console_.output;
    EXPECT_EQ(Snapshot(root_.at("GAMES")), before);
    EXPECT_EQ(root_.read(c.blocked), "a file in the way");
    EXPECT_TRUE(root_.exists("TD/MENUFLAG.TRN"));
  }
}

// A DOSBox engines line that cannot be played from a stage says why in one
// line, and nothing runs, is made or is left.
TEST_F(StagedPlayTest, ADosBoxLineThatCannotPlayFromAStageSaysWhy) {
  const std::string dosBox = root_.at("ports/dosbox-x");
  const struct {
    const char* what;
    std::string engines;  // ENGINES.WL6
    std::string reason;
  } cases[] = {
      {"no such line", "ecwolf\t" + root_.at("ports/ecwolf") + "\r\n", "ENGINES.WL6 has no dosbox-x line"},
      {"DOSBox gone", "dosbox-x\tWOLF3D\t\t" + root_.at("ports/gone") + "\r\n",
       "DOSBox-X " + root_.at("ports/gone") + " is gone"},
      {"no such program", "dosbox-x\tSPEAR -x\t\t" + dosBox + "\r\n",
       "the game's DOS program SPEAR is not in " + root_.at("GAMES/WOLF3D")},
      {"a program elsewhere", "dosbox-x\tC:\\SPEAR\\SPEAR\t\t" + dosBox + "\r\n",
       "the game's DOS program C:\\SPEAR\\SPEAR is not in"},
      {"settings gone", "dosbox-x\tWOLF3D\t/no/wolf.conf\t" + dosBox + "\r\n",
       "the game's own DOSBox settings /no/wolf.conf are not there"},
  };
  root_.write("ports/dosbox-x", "#!/bin/sh\necho 'DOSBox-X version 2023.10.06'\n");
  fs::permissions(dosBox, fs::perms::owner_all);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root_.at("data"));
    fs::remove_all(root_.at("cache"));
    install(kWolf);
    root_.write("GAMES/WOLF3D/WOLF3D.EXE", "MZ");
    root_.write("TD/ENGINES.WL6", c.engines);
    const auto before = Snapshot(root_.at("GAMES"));
    writesStagedScript(kWolf, "dosbox-x", "G01", "L01", "");
    runner_.view = {};
    messages_.clear();

    EXPECT_EQ(play(kWolf), 1);

    EXPECT_FALSE(runner_.view.ran);
    EXPECT_TRUE(mentioned(c.reason)) << console_.output;
    EXPECT_EQ(Snapshot(root_.at("GAMES")), before);
    EXPECT_FALSE(root_.exists("cache/tarndeck"));
    EXPECT_FALSE(root_.exists("data/tarndeck"));
  }
}

// A hand-edited script whose stageplay line lacks words runs nothing.
TEST_F(StagedPlayTest, AStagedPlayLineShortOfItsWordsRunsNothing) {
  install(kWolf);
  runner_.writeScript = [this] {
    root_.write("TD/TARNDECK.BAT",
                "@echo off\r\nC:\r\ncd \\GAMES\\WOLF3D\r\nstageplay ecwolf WL6\r\nC:\r\ncd \\TD\r\n");
    return 0;
  };
  EXPECT_EQ(play(kWolf), 1);
  EXPECT_FALSE(runner_.view.ran);
  EXPECT_TRUE(mentioned("the launch script's stageplay line is not whole")) << console_.output;
  EXPECT_FALSE(root_.exists("cache/tarndeck"));
}

// The game folder gone: the cd fails and the batch goes on in the program
// folder, but the stage is made of the game's folder only, so nothing runs.
TEST_F(StagedPlayTest, AGameFolderThatIsGoneIsNotStagedFromWhereverTheBatchIs) {
  install(kWolf);
  writesStagedScript(kWolf, "ecwolf", "G01", "L01", "");
  fs::remove_all(root_.at(kWolf.folder));
  const auto program = Snapshot(root_.at("TD"));
  EXPECT_EQ(play(kWolf), 1);
  EXPECT_FALSE(runner_.view.ran);
  EXPECT_TRUE(mentioned("no folder of a game WL6 in TARNDECK.CFG")) << console_.output;
  EXPECT_FALSE(root_.exists("cache/tarndeck") && !StagesIn(root_.at("cache/tarndeck")).empty());
  EXPECT_FALSE(root_.exists("data/tarndeck"));
  // Only the launch script the menu program wrote is new there.
  auto after = Snapshot(root_.at("TD"));
  after.erase("TARNDECK.BAT");
  EXPECT_EQ(after, program);
}

// The dry run names the stage's files, the engine's command line and the
// saves folder with what it holds, and makes nothing.
TEST_F(StagedPlayTest, TheDryRunShowsTheStageTheCommandAndTheSaves) {
  install(kWolf);
  root_.write("data/tarndeck/saves/WL6/L01/savegam1.esg", "older save");
  writesStagedScript(kWolf, "ecwolf", "G01", "L01", "");
  testing::internal::CaptureStdout();
  const int status = play(kWolf, true);
  const std::string out = testing::internal::GetCapturedStdout();

  EXPECT_EQ(status, 0);
  EXPECT_FALSE(runner_.view.ran);
  const std::string saves = root_.at("data/tarndeck/saves/WL6/L01");
  for (const std::string& line : std::vector<std::string>{
           "In " + root_.at("GAMES/WOLF3D") + ":\n", "  VSWAP.WL6 (the folder's VSWAP.G01)\n",
           "The game: " + root_.at("ports/ecwolf") +
               " --data wl6 --file STAGE/GAMEMAPS.WL6 --file STAGE/MAPHEAD.WL6 --file STAGE/VSWAP.WL6 --savedir " +
               saves + " --config " + saves + "/ecwolf.cfg",
           "Saves: " + saves + "\n  savegam1.esg\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  EXPECT_EQ(out.find("ren "), std::string::npos) << out;
  EXPECT_FALSE(root_.exists("cache/tarndeck"));
}

TEST_F(StagedPlayTest, AStageLeftByAKilledPlayIsGoneAtTheNextStart) {
  install(kWolf);
  root_.write("cache/tarndeck/stage-killed/VSWAP.WL6", "left");
  writesStagedScript(kWolf, "ecwolf", "000", "000", "");

  EXPECT_EQ(play(kWolf), 0);

  EXPECT_FALSE(root_.exists("cache/tarndeck/stage-killed"));
  EXPECT_TRUE(runner_.view.ran);
}

}  // namespace
}  // namespace td
