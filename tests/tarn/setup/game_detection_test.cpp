// Which edition a folder's data files show: each extension, any case, a
// folder with a family file missing, two editions in one folder, a Linux
// port's lower-case folder without the DOS program, and WL0 only by its id.
#include "tarn/setup/game_detection.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "tarn/setup/setup_fixture.h"

namespace td::setup {
namespace {

using test::TempFolder;

// Each DetectedEdition cut down to plain strings, its game pointer replaced by the id. The struct
// has no comparison of its own, so the table test copies the three fields into a tuple, which has
// one.
struct Found {
  std::string id;
  std::vector<std::string> missing;
  std::string program;
};

// Keeps the order in which DetectEditions lists the editions. The game pointer is followed
// unchecked: a folder without data files must give an empty list here, whereas DetectEdition
// answers with a null game.
std::vector<Found> Detect(const std::string& folder) {
  std::vector<Found> found;
  for (const DetectedEdition& edition : DetectEditions(folder))
    found.push_back({std::string(edition.game->id), edition.missing, edition.program});
  return found;
}

TEST(GameDetection, EditionsFromMadeUpFolders) {
  struct Case {
    const char* name;
    std::function<void(const TempFolder&)> make;
    // Per edition: its id, the missing files, and the program's name, which is empty when none is
    // found or known.
    std::vector<std::tuple<std::string, std::vector<std::string>, std::string>> found;
  };
  const std::vector<Case> cases = {
      {"registered, upper case",
       [](const TempFolder& t) {
         test::WriteGameFiles(t, "G", "WL6");
         t.write("G/WOLF3D.EXE", "MZ");
       },
       {{"WL6", {}, "WOLF3D.EXE"}}},
      {"shareware, mixed case",
       [](const TempFolder& t) {
         // Writes VSWAP.Wl1 and so on. The id is expected in upper case all the same, but the
         // program comes back spelled as on the disk.
         test::WriteGameFiles(t, "G", "Wl1");
         t.write("G/Wolf3d.Exe", "MZ");
       },
       {{"WL1", {}, "Wolf3d.Exe"}}},
      {"Spear",
       [](const TempFolder& t) {
         test::WriteGameFiles(t, "G", "sod", true);
         t.write("G/spear.exe", "MZ");
       },
       {{"SOD", {}, "spear.exe"}}},
      {"Spear demo: its program is not known",
       [](const TempFolder& t) {
         test::WriteGameFiles(t, "G", "SDM");
         // The file is there, yet the expected program stays empty: for SDM a SPEAR.EXE is not
         // taken as its program.
         t.write("G/SPEAR.EXE", "MZ");
       },
       {{"SDM", {}, ""}}},
      {"Blake Stone keeps its maps in MAPTEMP",
       [](const TempFolder& t) { test::WriteGameFiles(t, "G", "BS6", false, "", "MAPTEMP"); },
       {{"BS6", {}, ""}}},
      {"Planet Strike",
       [](const TempFolder& t) { test::WriteGameFiles(t, "G", "VSI", true, "", "MAPTEMP"); },
       {{"VSI", {}, ""}}},
      {"a family file missing",
       [](const TempFolder& t) { test::WriteGameFiles(t, "G", "WL6", false, "VGADICT"); },
       {{"WL6", {"VGADICT.WL6"}, ""}}},
      {"no maps",
       [](const TempFolder& t) { test::WriteGameFiles(t, "G", "WL6", false, "GAMEMAPS"); },
       {{"WL6", {"GAMEMAPS.WL6 or MAPTEMP.WL6"}, ""}}},
      {"two editions",
       [](const TempFolder& t) {
         test::WriteGameFiles(t, "G", "WL6");
         test::WriteGameFiles(t, "G", "SOD");
       },
       {{"WL6", {}, ""}, {"SOD", {}, ""}}},
      {"a Linux port's lower-case folder",
       [](const TempFolder& t) {
         test::WriteGameFiles(t, "G", "wl6", true);
         t.write("G/ecwolf", "#!/bin/sh\n");
       },
       {{"WL6", {}, ""}}},
      {"no data files",
       [](const TempFolder& t) {
         t.write("G/README.TXT", "x");
         // A family name with an extension that is no edition's, so it must not count as a data
         // file.
         t.write("G/VSWAP.A01", "x");
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder root;
    root.makeFolder("G");
    c.make(root);
    std::vector<std::tuple<std::string, std::vector<std::string>, std::string>> found;
    for (const Found& f : Detect(root.at("G"))) found.emplace_back(f.id, f.missing, f.program);
    // Compares the whole list, so an extra edition or another order fails too.
    EXPECT_EQ(found, c.found);
  }
}

// WL0 carries WL1 as its extension and keeps its maps in MAPTEMP: found as
// WL1 unless asked for.
TEST(GameDetection, WlZeroOnlyByItsId) {
  TempFolder root;
  test::WriteGameFiles(root, "G", "WL1", false, "", "MAPTEMP");
  ASSERT_EQ(Detect(root.at("G")).size(), 1u);
  EXPECT_EQ(Detect(root.at("G")).front().id, "WL1");
  // The same files as above now answer to WL0 with nothing missing, as MAPTEMP counts as its maps.
  const DetectedEdition asked = DetectEdition(root.at("G"), *install::GameById("WL0"));
  ASSERT_NE(asked.game, nullptr);
  EXPECT_EQ(asked.game->id, "WL0");
  EXPECT_TRUE(asked.missing.empty());
  // An edition with no files here gives a null game, not a list of everything missing.
  EXPECT_EQ(DetectEdition(root.at("G"), *install::GameById("SOD")).game, nullptr);
}

}  // namespace
}  // namespace td::setup
