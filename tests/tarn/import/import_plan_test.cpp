// The import plan on its own, as a table: the source's file names and the
// game folder in; the patch ID, the kinds it fills, each copy's planned name
// and role, and the refusals out. Nothing here touches a disk.
#include "tarn/import/import_plan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace td {
namespace {

using Names = std::vector<std::string>;

// Names of a game folder kept wholly in lower case. It has no maptemp.wl6, yet the MAPTEMP row
// expects maptemp.c01, so the lower case there can't come from a file of the same name. Must stay
// above kCases, which copies it while both are initialised in order of definition.
const Names kLowerGame = {"vswap.wl6",   "vgahead.wl6",  "vgagraph.wl6", "vgadict.wl6",
                          "maphead.wl6", "gamemaps.wl6", "wolf3d"};

// The document role leaves the switch by break and shares the final return, so the switch needs no
// default and a compiler that warns about unhandled enumerators can still point out a new role.
std::string RoleWord(CopyRole role) {
  switch (role) {
    case CopyRole::kGraphics: return "graphics";
    case CopyRole::kLevels: return "levels";
    case CopyRole::kDocument: break;
  }
  return "document";
}

// "source path -> planned name (role)" for each copy, in plan order.
Names CopiesOf(const ImportPlan& plan, const std::vector<SourceFile>& files) {
  // copy.source is an index into `files`, so the caller must pass the same list, in the same
  // order, that the plan was made from. at() throws on an index out of range, which fails the test
  // instead of reading past the end.
  Names copies;
  for (const PlannedCopy& copy : plan.copies)
    copies.push_back(files.at(copy.source).path + " -> " + copy.target + " (" + RoleWord(copy.role) + ")");
  return copies;
}

// The last path part is given beside the full path, since a patch file may lie in any folder:
// maps/deeper/GameMaps.wl6 has to be recognised by GameMaps.wl6 alone. The third value is the same
// for each file, so no row depends on it.
std::vector<SourceFile> SourceFiles(const Names& paths) {
  std::vector<SourceFile> files;
  for (const std::string& path : paths) files.push_back({path, LastPart(path), 10});
  return files;
}

// Rows fill this by position, inputs first and expected answers after. Neighbours of one type,
// such as the two bools or two Names, can be swapped in a row without a compile error, so keep the
// order when adding a field.
struct PlanCase {
  const char* what;
  std::string gameId;
  Names source;  // paths inside the source
  Names gameFolder;
  // Without a value the plan picks the first free ID; with one it takes that ID in upper case, so
  // c01 is answered as C01, or refuses it.
  std::optional<std::string> id;
  // IDs the graphics list already holds. They are passed over when the plan picks an ID, and
  // refused when the ID is given.
  Names graphicsIds;
  // What the plan answers.
  std::string planId;
  // The kinds are reported for a refused patch too: MAPTEMP alone still counts as levels.
  bool graphics;
  bool levels;
  // Empty in each refused row but the last, where a name clash is refused and the copy is still
  // listed. An empty list is therefore no test for refusal.
  Names copies;
  Names refusals;
};

// Picking an ID, traced: with C01 in the graphics list and notes.c02 in the game folder, both are
// skipped and C03 is the answer. SAVEGAM3.C01 likewise moves the choice on to C02, while
// savegam0.wl6, with the game's own extension, blocks nothing. Names are compared without regard
// to case, so VSWAP.X01 in the folder clashes with a planned vswap.x01.
const PlanCase kCases[] = {
    {"a whole graphics patch takes the game's lower case; files of no family stay out",
     "WL6",
     {"Castle/VSWAP.WL6", "Castle/vgahead.wl6", "Castle/VgaGraph.Wl6", "Castle/VGADICT.wl6", "Castle/readme.txt",
      "Castle/CONFIG.WL6"},
     kLowerGame,
     std::nullopt,
     {},
     "C01",
     true,
     false,
     {"Castle/vgahead.wl6 -> vgahead.c01 (graphics)", "Castle/VgaGraph.Wl6 -> vgagraph.c01 (graphics)",
      "Castle/VGADICT.wl6 -> vgadict.c01 (graphics)", "Castle/VSWAP.WL6 -> vswap.c01 (graphics)",
      "Castle/readme.txt -> readme.c01 (document)"},
     {}},
    {"MAPHEAD with MAPTEMP is a levels patch",
     "WL6",
     {"MAPHEAD.WL6", "MAPTEMP.WL6"},
     kLowerGame,
     std::nullopt,
     {},
     "C01",
     false,
     true,
     {"MAPHEAD.WL6 -> maphead.c01 (levels)", "MAPTEMP.WL6 -> maptemp.c01 (levels)"},
     {}},
    {"MAPHEAD with GAMEMAPS in an upper-case folder, a *.TXT as the document",
     "WL6",
     {"maps/MAPHEAD.WL6", "maps/deeper/GameMaps.wl6", "Castle.TXT", "maps/VSWAP.SOD"},
     {"VSWAP.WL6", "MAPHEAD.WL6", "GAMEMAPS.WL6"},
     std::nullopt,
     {},
     "C01",
     false,
     true,
     {"maps/MAPHEAD.WL6 -> MAPHEAD.C01 (levels)", "maps/deeper/GameMaps.wl6 -> GAMEMAPS.C01 (levels)",
      "Castle.TXT -> README.C01 (document)"},
     {}},
    {"both kinds, in the launch script's family order",
     "WL6",
     {"VSWAP.WL6", "GAMEMAPS.WL6", "MAPHEAD.WL6"},
     kLowerGame,
     std::nullopt,
     {},
     "C01",
     true,
     true,
     {"MAPHEAD.WL6 -> maphead.c01 (levels)", "GAMEMAPS.WL6 -> gamemaps.c01 (levels)",
      "VSWAP.WL6 -> vswap.c01 (graphics)"},
     {}},
    {"a patch file is spelt as the game's own file it stands in for",
     "WL6",
     {"VSWAP.WL6"},
     {"Vswap.wl6"},
     std::nullopt,
     {},
     "C01",
     true,
     false,
     {"VSWAP.WL6 -> Vswap.c01 (graphics)"},
     {}},
    {"WL0 reads the files of WL1",
     "WL0",
     {"VSWAP.WL1", "VSWAP.WL6"},
     {"vswap.wl1"},
     std::nullopt,
     {},
     "C01",
     true,
     false,
     {"VSWAP.WL1 -> vswap.c01 (graphics)"},
     {}},
    {"the first free ID: one taken in a list and one a file's extension are skipped",
     "WL6",
     {"VSWAP.WL6"},
     {"vswap.wl6", "notes.c02"},
     std::nullopt,
     {"C01"},
     "C03",
     true,
     false,
     {"VSWAP.WL6 -> vswap.c03 (graphics)"},
     {}},
    {"the free ID skips one whose saved games are in the folder: they would come back with other levels",
     "WL6",
     {"MAPHEAD.WL6", "GAMEMAPS.WL6"},
     {"maphead.wl6", "gamemaps.wl6", "savegam0.wl6", "SAVEGAM3.C01"},
     std::nullopt,
     {},
     "C02",
     false,
     true,
     {"MAPHEAD.WL6 -> maphead.c02 (levels)", "GAMEMAPS.WL6 -> gamemaps.c02 (levels)"},
     {}},
    {"a given ID with saved games is taken: importing a patch again under its ID brings its saves back",
     "WL6",
     {"MAPHEAD.WL6", "GAMEMAPS.WL6"},
     {"maphead.wl6", "gamemaps.wl6", "SAVEGAM3.C01"},
     "c01",
     {},
     "C01",
     false,
     true,
     {"MAPHEAD.WL6 -> maphead.c01 (levels)", "GAMEMAPS.WL6 -> gamemaps.c01 (levels)"},
     {}},
    {"MAPTEMP alone is refused",
     "WL6",
     {"MAPTEMP.WL6"},
     kLowerGame,
     std::nullopt,
     {},
     "C01",
     false,
     true,
     {},
     {"the patch has MAPTEMP.WL6 but not MAPHEAD.WL6: the game would read it with its own MAPHEAD.WL6"}},
    {"MAPHEAD alone is refused",
     "WL6",
     {"MAPHEAD.WL6"},
     kLowerGame,
     std::nullopt,
     {},
     "C01",
     false,
     true,
     {},
     {"the patch has MAPHEAD.WL6 but not GAMEMAPS.WL6 or MAPTEMP.WL6: the game would read it with its own maps"}},
    {"a graphics family in part, with its marker",
     "WL6",
     {"VGAHEAD.WL6", "VGAGRAPH.WL6"},
     kLowerGame,
     std::nullopt,
     {},
     "C01",
     true,
     false,
     {},
     {"the patch has VGAHEAD.WL6 and VGAGRAPH.WL6 but not VGADICT.WL6: the game would read them with its own "
      "VGADICT.WL6"}},
    {"a graphics family in part, without its marker",
     "WL6",
     {"VGAGRAPH.WL6", "VGADICT.WL6"},
     kLowerGame,
     std::nullopt,
     {},
     "C01",
     true,
     false,
     {},
     {"the patch has VGAGRAPH.WL6 and VGADICT.WL6 but not VGAHEAD.WL6: without VGAHEAD.WL6 the launch script "
      "never swaps them in"}},
    {"a data file twice, and every refusal at once",
     "WL6",
     {"a/VSWAP.WL6", "b/vswap.wl6", "MAPTEMP.WL6"},
     kLowerGame,
     std::nullopt,
     {},
     "C01",
     true,
     true,
     {},
     {"it holds VSWAP.WL6 twice, as a/VSWAP.WL6 and as b/vswap.wl6: remove the one that is not the patch's",
      "the patch has MAPTEMP.WL6 but not MAPHEAD.WL6: the game would read it with its own MAPHEAD.WL6"}},
    {"no data file of the game",
     "WL6",
     {"VSWAP.SOD", "readme.txt"},
     kLowerGame,
     std::nullopt,
     {},
     "",
     false,
     false,
     {},
     {"it holds no data file of WL6: none of VSWAP, VGAHEAD, VGAGRAPH, VGADICT, AUDIOHED, AUDIOT, MAPHEAD, "
      "GAMEMAPS or MAPTEMP with the extension .WL6 (in any case, in any folder)"}},
    {"a given ID that a list holds",
     "WL6",
     {"VSWAP.WL6"},
     kLowerGame,
     "a01",
     {"A01"},
     "A01",
     true,
     false,
     {},
     {"the ID A01 has been used already in GRAPHICS.WL6 (no ID of a list may contain it)"}},
    {"a given ID longer than three characters",
     "WL6",
     {"VSWAP.WL6"},
     kLowerGame,
     "A001",
     {},
     "",
     true,
     false,
     {},
     {"the ID A001 is longer than three characters"}},
    {"a planned name that is in the game folder in another case",
     "WL6",
     {"VSWAP.WL6"},
     {"vswap.wl6", "VSWAP.X01"},
     "X01",
     {},
     "X01",
     true,
     false,
     {"VSWAP.WL6 -> vswap.x01 (graphics)"},
     {"VSWAP.X01 is in the game folder already, and tarn import never writes over a file"}},
};

TEST(ImportPlan, SourceNamesGiveTheNamesKindsAndRefusalsOfThePlan) {
  for (const PlanCase& c : kCases) {
    // Names the row in each failure message. The checks below are EXPECT, so one failing row
    // doesn't keep the later ones from running.
    SCOPED_TRACE(c.what);
    ImportRequest request;
    request.gameId = c.gameId;
    request.files = SourceFiles(c.source);
    // The title and the levels list are the same for each row, so two plans differ only through
    // the row's own fields.
    request.sourceTitle = "castle";
    request.id = c.id;
    request.graphicsIds = c.graphicsIds;
    request.levelsIds = {"B01"};
    request.gameFolder = c.gameFolder;
    const ImportPlan plan = PlanImport(request);
    EXPECT_EQ(plan.id, c.planId);
    EXPECT_EQ(plan.graphics, c.graphics);
    EXPECT_EQ(plan.levels, c.levels);
    // Compares the order as well as the names: level files come before VSWAP, and the document
    // comes last, wherever they stood in the source.
    EXPECT_EQ(CopiesOf(plan, request.files), c.copies);
    // The full texts in their order, so rewording a message means changing its row.
    EXPECT_EQ(plan.refusals.reasons(), c.refusals);
    // ok() has to agree with the list of reasons in both directions: true without any, false with
    // at least one.
    EXPECT_EQ(plan.refusals.ok(), c.refusals.empty());
  }
}

}  // namespace
}  // namespace td
