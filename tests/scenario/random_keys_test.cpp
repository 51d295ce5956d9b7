// Many runs of the whole program over the demo installation with random
// keys: whatever is pressed, the program never crashes or reads outside a
// table, never touches a game's data files (only the launch script renames
// them), and always leaves exactly one flag file.
#include <gtest/gtest.h>

#include <random>

#include "launcher/launcher_menus.h"
#include "support/headless_program.h"
#include "tarn/demo/demo_installation.h"

namespace td::test {
namespace {

std::vector<std::string> Listing(const TempFolder& folder, const std::string& relative) {
  return folder.list(relative);
}

std::vector<std::string> FlagFiles(const TempFolder& folder) {
  std::vector<std::string> flags;
  for (const std::string& name : folder.list("DEMO/TARNDECK"))
    if (name.rfind("MENUFLAG.", 0) == 0) flags.push_back(name);
  return flags;
}

// The menu the outer command would open next, as it reads the flag file
// (the launch script itself is not run here).
std::string NextHandOff(const TempFolder& folder) {
  const std::vector<std::string> flags = FlagFiles(folder);
  if (flags.size() != 1) return "";
  const std::string extension = flags[0].substr(9);
  if (extension == "END")
    std::rename(folder.at("DEMO/TARNDECK/MENUFLAG.END").c_str(), folder.at("DEMO/TARNDECK/MENUFLAG.TRN").c_str());
  return extension == "TRN" || extension == "END" ? "MAIN" : extension;
}

TEST(RandomKeys, TheDemoSurvivesAnyKeys) {
  const std::vector<KeyCode> keys = {key::kUp,   key::kDown, key::kLeft,  key::kRight, key::kHome, key::kEnd,
                                     key::kPgUp, key::kPgDn, key::kEnter, key::kSpace, key::kEsc,  'q',
                                     'r',        's',        '?',         'f',         'a',        key::kF1,
                                     key::kF2,   key::kF3,   key::kAltS,  'm',         'x',        'W'};
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    HeadlessProgram program;
    program.menus = LauncherMenus();
    const tarn::Outcome made = WriteDemoInstallation(program.folder.at("DEMO"), {{'C', program.folder.path()}});
    ASSERT_TRUE(made.ok()) << made.message();
    ASSERT_EQ(program.disk.changeDirectory("C:\\DEMO\\TARNDECK"), 0);
    const std::vector<std::string> wolf = Listing(program.folder, "DEMO/GAMES/WOLF3D");
    const std::vector<std::string> spear = Listing(program.folder, "DEMO/GAMES/SPEAR");

    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
    for (int i = 0; i < 400; ++i) program.keys.push(keys[pick(random)]);
    // Runs follow one another as the outer command starts them, until the
    // keys run out.
    int runs = 0;
    try {
      for (std::string next = "MAIN"; !next.empty() && runs < 200; next = NextHandOff(program.folder), ++runs) {
        ASSERT_EQ(program.disk.changeDirectory("C:\\DEMO\\TARNDECK"), 0);
        EXPECT_EQ(program.run(next), 0);
      }
    } catch (const KeysExhausted&) {
    }
    EXPECT_GT(runs, 0);
    EXPECT_EQ(Listing(program.folder, "DEMO/GAMES/WOLF3D"), wolf);
    EXPECT_EQ(Listing(program.folder, "DEMO/GAMES/SPEAR"), spear);
    EXPECT_EQ(FlagFiles(program.folder).size(), 1u);
  }
}

}  // namespace
}  // namespace td::test
