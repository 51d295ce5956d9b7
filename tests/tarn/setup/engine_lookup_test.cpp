// What add-game will run: an engine's program by its setting or on PATH, a
// command's program on PATH, in the game folder or as a DOS program there,
// and, when none is found, what was looked for and where.
#include "tarn/setup/engine_lookup.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <map>

#include "support/temp_folder.h"

namespace td::setup {
namespace {

using test::TempFolder;

// The settings a case has, for the look-up's setting hook.
std::map<std::string, std::string>& Settings() {
  static std::map<std::string, std::string> settings;
  return settings;
}
std::string SettingOf(std::string_view name) {
  const auto found = Settings().find(std::string(name));
  return found == Settings().end() ? "" : found->second;
}

// bin1 and bin2 on PATH: bin1 holds ecwolf and a file named lzwolf that
// may not be run, bin2 lzwolf, wolf4sdl-sod and dosbox; the game folder
// WOLF3D.EXE, a runnable port.sh and a README.
class EngineLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings().clear();
    for (const char* program :
         {"bin1/ecwolf", "bin2/lzwolf", "bin2/wolf4sdl-sod", "bin2/dosbox", "game/port.sh", "other/ecwolf-git"})
      runnable(program);
    folder.write("bin1/lzwolf", "not runnable");
    folder.write("game/WOLF3D.EXE", "MZ");
    folder.write("game/README.TXT", "text");
    search = {{folder / "bin1", folder / "bin2"}, folder / "game", &SettingOf, [this](const std::string& dos) {
                return dos == "C:\\GAME\\WOLF3D.EXE" ? folder / "game/WOLF3D.EXE" : "";
              }};
  }
  void runnable(const std::string& relative) const {
    folder.write(relative, "#!/bin/sh\n");
    chmod(folder.at(relative).c_str(), 0755);
  }

  TempFolder folder;
  EngineSearch search;
};

TEST_F(EngineLookup, FindsAPortBySettingElseTheFirstOfItsNamesOnPath) {
  const struct {
    const char* engine;
    std::map<std::string, std::string> settings;
    std::string found;  // relative to the folder; empty: none
    std::string where;  // or, when none, a part of what was looked for
  } cases[] = {
      {"ecwolf", {}, "bin1/ecwolf", "on PATH"},
      {"lzwolf", {}, "bin2/lzwolf", "on PATH"},  // bin1's may not be run
      {"wolf4sdl", {}, "bin2/wolf4sdl-sod", "on PATH"},
      {"ecwolf", {{"TARNDECK_ECWOLF", "ecwolf-git"}}, "", "TARNDECK_ECWOLF names ecwolf-git, which is no program"},
      {"bstone", {}, "", "bstone on PATH ("},
      {"bstone", {}, "", "or the program TARNDECK_BSTONE names"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.engine);
    Settings() = c.settings;
    const FoundProgram found = FindEngineProgram(*install::EngineByName(c.engine), search);
    if (c.found.empty()) {
      EXPECT_FALSE(found.found());
      EXPECT_NE(found.lookedFor.find(c.where), std::string::npos) << found.lookedFor;
      EXPECT_NE(found.lookedFor.find(folder / "bin2"), std::string::npos) << "names the PATH it looked on";
    } else {
      EXPECT_EQ(found.hostPath, folder / c.found);
      EXPECT_EQ(found.how(), c.where);
    }
  }
  Settings() = {{"TARNDECK_ECWOLF", folder / "other/ecwolf-git"}};
  const FoundProgram bySetting = FindEngineProgram(*install::EngineByName("ecwolf"), search);
  EXPECT_EQ(bySetting.hostPath, folder / "other/ecwolf-git");
  EXPECT_EQ(bySetting.how(), "by TARNDECK_ECWOLF");
}

TEST_F(EngineLookup, FindsACommandsFirstWordInTheGameFolderOnPathOrAsADosProgram) {
  const struct {
    std::string command;
    std::string found;  // relative; empty: none
    bool dos;
    std::string where;  // or a part of what was looked for
  } cases[] = {
      {"wolf3d -nowait", "game/WOLF3D.EXE", true, "in the game folder"},
      {"WOLF3D.exe", "game/WOLF3D.EXE", true, "in the game folder"},
      {"port.sh --data wl6", "game/port.sh", false, "in the game folder"},
      {"ecwolf --data wl6", "bin1/ecwolf", false, "on PATH"},
      {"\"" + (folder / "bin2/lzwolf") + "\" --data sod", "bin2/lzwolf", false, ""},
      {"./port.sh", "game/./port.sh", false, ""},
      {"C:\\GAME\\WOLF3D.EXE", "game/WOLF3D.EXE", true, ""},
      {"readme.txt", "", false, "readme.txt in the game folder"},  // there, but no program
      {"/no/such/port --x", "", false, "the program /no/such/port"},
      {"nosuch", "", false, "nosuch.EXE or nosuch.COM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const FoundProgram found = FindCommandProgram(c.command, search);
    if (c.found.empty()) {
      EXPECT_FALSE(found.found());
      EXPECT_NE(found.lookedFor.find(c.where), std::string::npos) << found.lookedFor;
    } else {
      EXPECT_EQ(found.hostPath, folder / c.found);
      EXPECT_EQ(found.dosProgram, c.dos);
      EXPECT_EQ(found.how(), c.where);
    }
  }
}

// Which DOSBox plays, and as which engine: its kind decides whether the game plays from a stage (Staging, X) or with
// the rename swap (0.74, a runner of the player's).
TEST_F(EngineLookup, FindsTheDosRunnerAndTheEngineItsKindPlaysAs) {
  using install::EngineKind;
  const auto dosBox = [this](const std::string& relative, const std::string& version) {
    folder.write(relative, "#!/bin/sh\n[ \"$1\" = --version ] && echo '" + version + "'\n");
    chmod(folder.at(relative).c_str(), 0755);
  };
  dosBox("bin3/dosbox", "DOSBox version 0.74-3, copyright 2002-2019 DOSBox Team.");
  dosBox("bin4/dosbox-x", "DOSBox-X version 2023.10.06 SDL2");
  dosBox("bin5/dosbox-staging", "DOSBox Staging, version 0.81.0");
  dosBox("bin6/dosbox", "dosbox-staging, version 0.80.1");
  const struct {
    const char* what;
    std::vector<std::string> path;
    std::map<std::string, std::string> settings;
    EngineKind wanted;
    std::string found;  // relative to the folder; empty: none
    EngineKind kind;
    std::string lookedFor;  // a part of it, when none is found
  } cases[] = {
      {"0.74 swaps", {"bin3"}, {}, EngineKind::kDosBox, "bin3/dosbox", EngineKind::kDosBox, ""},
      {"a runner swaps",
       {"bin5"},
       {{"TARNDECK_DOS_RUNNER", folder / "game/port.sh"}},
       EngineKind::kDosBox,
       "game/port.sh",
       EngineKind::kDosBox,
       ""},
      {"Staging first",
       {"bin3", "bin4", "bin5"},
       {},
       EngineKind::kDosBox,
       "bin5/dosbox-staging",
       EngineKind::kDosBoxStaging,
       ""},
      {"X before 0.74", {"bin3", "bin4"}, {}, EngineKind::kDosBox, "bin4/dosbox-x", EngineKind::kDosBoxX, ""},
      // Told apart by name: add-game starts no program to ask.
      {"a dosbox that is Staging", {"bin6"}, {}, EngineKind::kDosBox, "bin6/dosbox", EngineKind::kDosBox, ""},
      {"X asked for", {"bin5", "bin4"}, {}, EngineKind::kDosBoxX, "bin4/dosbox-x", EngineKind::kDosBoxX, ""},
      {"none",
       {"bin1"},
       {},
       EngineKind::kDosBox,
       "",
       EngineKind::kDosBox,
       "dosbox-staging, dosbox or dosbox-x on PATH (" + (folder / "bin1") + ")"},
      {"Staging asked for, none",
       {"bin3", "bin4"},
       {},
       EngineKind::kDosBoxStaging,
       "",
       EngineKind::kDosBoxStaging,
       "dosbox-staging on PATH"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Settings() = c.settings;
    search.path.clear();
    for (const std::string& relative : c.path) search.path.push_back(folder / relative);
    EngineKind kind = EngineKind::kCommand;
    const FoundProgram found = FindDosRunner(search, c.wanted, kind);
    EXPECT_EQ(kind, c.kind);
    if (c.found.empty()) {
      EXPECT_FALSE(found.found());
      EXPECT_NE(found.lookedFor.find(c.lookedFor), std::string::npos) << found.lookedFor;
    } else {
      EXPECT_EQ(found.hostPath, folder / c.found);
    }
  }
}

}  // namespace
}  // namespace td::setup
