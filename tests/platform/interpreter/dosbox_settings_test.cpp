// A DOS game run by the interpreter through the DOSBox found on PATH, each
// kind a stand-in that answers --version as the real one does and records
// the arguments it was started with; then Debian's DOSBox itself, which
// reads the game's own settings over the user's and shows them to the DOS
// program.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/dos_disk.h"
#include "platform/interpreter/command_interpreter.h"
#include "platform/interpreter/dosbox_flavour.h"
#include "platform/interpreter/interpreter_fixture.h"
#include "platform/interpreter/process_runner.h"
#include "support/scoped_environment.h"

namespace td::interpreter_test {
namespace {

// mov ah,4Ch; int 21h: a DOS program that ends at once.
const std::string kEndingCom = "\xB4\x4C\xCD\x21";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::string Replaced(std::string text, const std::string& mark, const std::string& by) {
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
    text.replace(at, mark.size(), by);
  return text;
}

class DosBoxSettingsTest : public ::testing::Test {
 protected:
  DosBoxSettingsTest()
      : home_("HOME", root.at("home")),
        configHome_("XDG_CONFIG_HOME", root.at("home/.config")),
        dataHome_("XDG_DATA_HOME", root.at("home/.local/share")),
        stateHome_("XDG_STATE_HOME", root.at("state")),
        video_("SDL_VIDEODRIVER", "dummy"),
        audio_("SDL_AUDIODRIVER", "dummy") {
    root.makeFolder("home");
    root.makeFolder("bin");
    root.write("games/WOLF 3D/WOLF3D.COM", kEndingCom);
  }

  // A stand-in DOSBox: --version answers `versionText`; else it writes its
  // name and arguments, one a line, into ARGV.TXT beside it.
  void standIn(const std::string& name, const std::string& versionText) const {
    WriteFile(root.at("bin/" + name),
              "#!/bin/sh\nif [ \"$1\" = --version ]; then\ncat <<'END'\n" + versionText +
                  "\nEND\nexit 0\nfi\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                  root.at("bin/ARGV.TXT") + "'\n",
              true);
  }

  InterpreterSettings settings(const std::vector<std::string>& path) const {
    InterpreterSettings settings;
    settings.shell = "/bin/false";
    settings.path = path;
    settings.findDosBox = true;
    settings.home = root.at("home");
    settings.dosBoxLog = root.at("state/tarndeck/dosbox.log");
    return settings;
  }

  CommandInterpreter::NotRun play(const InterpreterSettings& settings) {
    DosDisk disk({{'C', root.at("games")}}, root.at("games"));
    CommandInterpreter interpreter(disk, processes, console, settings);
    interpreter.runLine("cd WOLF 3D");
    interpreter.runLine("wolf3d");
    return interpreter.takeCommandsNotRun();
  }

  std::string gameFolder() const { return root.at("games/WOLF 3D"); }

  TempFolder root;
  HostProcessRunner processes;
  ScriptedConsole console;

 private:
  test::ScopedEnvironment home_, configHome_, dataHome_, stateHome_, video_, audio_;
};

// {GAME}, {HOME}, {ROOT} in the expected arguments stand for those folders.
TEST_F(DosBoxSettingsTest, EachKindGetsTheGamesSettingsAsItLayersThemAndItsOverlay) {
  const std::string x = "DOSBox-X version 2023.10.06 SDL2, copyright 2011-2023 The DOSBox-X Team.";
  const std::string staging = "DOSBox Staging, version 0.81.0";
  const std::string oldStaging = "dosbox (dosbox-staging), version 0.77.1";
  const std::string classic = "DOSBox version 0.74-3, copyright 2002-2019 DOSBox Team.";
  const std::vector<std::string> mount = {"-c", "mount -u c", "-c", "mount c \"{GAME}\""};
  const std::vector<std::string> overlay = {"-c", "mount c \"{ROOT}/saves/WL6/B01\" -t overlay"};
  const std::vector<std::string> start = {"-c", "c:", "-c", "WOLF3D.COM", "-c", "exit"};
  struct Case {
    const char* what;
    std::string program;
    std::string versionText;
    std::string beside;    // a configuration file beside the program
    std::string given;     // the game's configuration as the installation names it, below the root
    std::string userConf;  // the user's own, below HOME
    std::vector<std::string> confs;
    bool overlaid;
  };
  const Case cases[] = {
      {"Staging: the game's file beside it, and the overlay",
       "dosbox-staging",
       staging,
       "wolf3d.conf",
       "",
       "",
       {"-conf", "{GAME}/wolf3d.conf"},
       true},
      {"Staging before 0.78 reads the user's with -userconf",
       "dosbox-staging",
       oldStaging,
       "WOLF3D.CONF",
       "",
       "",
       {"-userconf", "-conf", "{GAME}/WOLF3D.CONF"},
       true},
      {"DOSBox-X: the user's own named first",
       "dosbox-x",
       x,
       "WOLF3D.conf",
       "",
       ".config/dosbox-x/dosbox-x-2023.10.06.conf",
       {"-conf", "{HOME}/.config/dosbox-x/dosbox-x-2023.10.06.conf", "-conf", "{GAME}/WOLF3D.conf"},
       true},
      {"the installation's file before the one beside it",
       "dosbox-x",
       x,
       "WOLF3D.conf",
       "confs/wolf 3d.conf",
       "",
       {"-conf", "{ROOT}/confs/wolf 3d.conf"},
       true},
      {"0.74: the user's and the game's, no overlay",
       "dosbox",
       classic,
       "WOLF3D.conf",
       "",
       ".dosbox/dosbox-0.74-3.conf",
       {"-conf", "{HOME}/.dosbox/dosbox-0.74-3.conf", "-conf", "{GAME}/WOLF3D.conf"},
       false},
      {"0.74 without a file of the user's",
       "dosbox",
       classic,
       "WOLF3D.conf",
       "",
       "",
       {"-conf", "{GAME}/WOLF3D.conf"},
       false},
      {"no settings of the game's: DOSBox reads its own",
       "dosbox",
       classic,
       "",
       "",
       ".dosbox/dosbox-0.74-3.conf",
       {},
       false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    for (const std::string& name : {std::string("bin"), std::string("home"), std::string("saves"), std::string("confs"),
                                    std::string("bin/ARGV.TXT")})
      std::filesystem::remove_all(root.at(name));
    for (const auto& entry : std::filesystem::directory_iterator(gameFolder()))
      if (entry.path().filename() != "WOLF3D.COM") std::filesystem::remove(entry.path());
    standIn(test.program, test.versionText);
    if (!test.beside.empty()) root.write("games/WOLF 3D/" + test.beside, "[cpu]\ncycles=fixed 1234\n");
    if (!test.given.empty()) root.write(test.given, "[cpu]\ncycles=max\n");
    if (!test.userConf.empty()) root.write("home/" + test.userConf, "[dos]\nems=false\n");
    InterpreterSettings settings = this->settings({root.at("bin")});
    settings.dosGames[gameFolder()] = {test.given.empty() ? "" : root.at(test.given), root.at("saves/WL6/B01")};

    const CommandInterpreter::NotRun notRun = play(settings);

    EXPECT_TRUE(notRun.messages.empty()) << console.output;
    std::vector<std::string> expected{root.at("bin/" + test.program)};
    for (const std::vector<std::string>* part : {&test.confs, &mount, test.overlaid ? &overlay : nullptr, &start})
      if (part != nullptr)
        for (const std::string& argument : *part)
          expected.push_back(Replaced(Replaced(Replaced(argument, "{GAME}", gameFolder()), "{HOME}", root.at("home")),
                                      "{ROOT}", root.path()));
    EXPECT_EQ(Lines(root.read("bin/ARGV.TXT")), expected);
    // The overlay's folder is there for DOSBox to mount; 0.74 is not given one.
    EXPECT_EQ(root.exists("saves/WL6/B01"), test.overlaid);
  }
}

// A save folder that cannot be made (a file stands where it would be) is
// said once, naming the program, its folder and the save folder, and
// DOSBox is not started.
TEST_F(DosBoxSettingsTest, ASaveFolderThatCannotBeMadeIsSaidAndNothingRuns) {
  standIn("dosbox-staging", "DOSBox Staging, version 0.81.0");
  root.write("saves", "a file");
  InterpreterSettings settings = this->settings({root.at("bin")});
  settings.dosGames[gameFolder()] = {"", root.at("saves/WL6/B01")};
  const CommandInterpreter::NotRun notRun = play(settings);
  ASSERT_EQ(notRun.messages.size(), 1u);
  EXPECT_EQ(
      notRun.messages[0].rfind(
          "WOLF3D.COM in " + gameFolder() + ": cannot make the save folder " + root.at("saves/WL6/B01") + ": ", 0),
      0u)
      << notRun.messages[0];
  EXPECT_EQ(notRun.reasons, notRun.messages);
  EXPECT_FALSE(root.exists("bin/ARGV.TXT"));
}

// The settings the installation names for the game are gone: said once,
// naming the program, its folder and the file, and DOSBox is not started.
TEST_F(DosBoxSettingsTest, SettingsThatAreGoneAreSaidAndNothingRuns) {
  standIn("dosbox-staging", "DOSBox Staging, version 0.81.0");
  InterpreterSettings settings = this->settings({root.at("bin")});
  settings.dosGames[gameFolder()] = {root.at("confs/gone.conf"), root.at("saves/WL6/B01")};
  const CommandInterpreter::NotRun notRun = play(settings);
  EXPECT_EQ(notRun.messages,
            std::vector<std::string>{"WOLF3D.COM in " + gameFolder() + ": the game's own DOSBox settings " +
                                     root.at("confs/gone.conf") + " are not there"});
  EXPECT_FALSE(root.exists("bin/ARGV.TXT"));
}

bool DosBoxInstalled(const std::vector<std::string>& path) {
  for (const std::string& folder : path)
    if (access((folder + "/dosbox").c_str(), X_OK) == 0) return true;
  return false;
}

// The real DOSBox, headless: the game's own file sets the cycles over the
// user's and writes what DOSBox took into a folder of the test's; the
// user's setting the game's file does not name is kept.
TEST_F(DosBoxSettingsTest, DebiansDosBoxReadsTheGamesSettingsOverTheUsers) {
  const InterpreterSettings fromPath = InterpreterSettings::FromEnvironment();
  if (!DosBoxInstalled(fromPath.path)) GTEST_SKIP() << "dosbox is not installed; its settings cannot be read back";
  const dos_runner::DosBox dosBox = dos_runner::FindDosBox(fromPath.path, dos_runner::VersionText);
  if (dosBox.flavour != dos_runner::Flavour::kClassic) GTEST_SKIP() << "the DOSBox on PATH is not DOSBox 0.74";
  root.makeFolder("out");
  root.write("home/.dosbox/dosbox-" + dosBox.version + ".conf", "[cpu]\ncycles=fixed 999\n[dos]\nems=false\n");
  root.write("games/WOLF 3D/WOLF3D.conf", "[cpu]\ncycles=fixed 1234\n[autoexec]\nmount d \"" + root.at("out") +
                                              "\"\nconfig -get cpu cycles > d:\\CYCLES.TXT\n"
                                              "config -get dos ems > d:\\EMS.TXT\n");
  InterpreterSettings settings = this->settings(fromPath.path);

  const CommandInterpreter::NotRun notRun = play(settings);

  EXPECT_TRUE(notRun.messages.empty()) << console.output;
  EXPECT_EQ(root.read("out/CYCLES.TXT"), "fixed 1234") << root.read("state/tarndeck/dosbox.log");
  EXPECT_EQ(root.read("out/EMS.TXT"), "false") << root.read("state/tarndeck/dosbox.log");
  // Its banner went to the log, not to the terminal.
  EXPECT_NE(root.read("state/tarndeck/dosbox.log").find("DOSBox version"), std::string::npos);
  EXPECT_EQ(console.output, "");
}

}  // namespace
}  // namespace td::interpreter_test
