// The menu-file readers over one input written as every menu file at once
// (TARNDECK.CFG, ADDON.CFG, GRAPHICS.WL6 and LEVELS.WL6): the main menu,
// then a game's patch lists and the add-on list, into a fresh run as the
// program reads them. The run's error handler just counts where the
// program's own shows the error screen and waits for a key: however many
// lines a file has past its table, it costs the user one key.
//
// An input costs what its reading costs: the four files are one file under
// four names, made new each time (emptying a file in place makes some file
// systems flush it to disk at its close), and the run is built once and put
// back to a new run's state before each input (building its three tables of
// 600 rows anew took most of an input's time).
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "headless_fixture.h"
#include "platform/dos/dos_errors.h"
#include "program/menu_files.h"

namespace td::fuzz {
namespace {

void RequireWithin(const MenuList& list) {
  Require(list.count >= 0 && list.count <= list.capacity(), "a list holds no more rows than its table");
}

// Error 9 at most once for each file a read went through, always with the
// count of lines it dropped.
struct SurplusReports {
  int reports = 0;
  bool withoutCount = false;
  void require(int files) {
    Require(reports <= files, "surplus lines are reported once per file");
    Require(!withoutCount, "a surplus report names its count");
    reports = 0;
  }
};

const char* const kFiles[] = {"TARNDECK.CFG", "ADDON.CFG", "GRAPHICS.WL6", "LEVELS.WL6"};

void WriteEveryFile(td::test::HeadlessProgram& program, const std::string& bytes) {
  for (const char* name : kFiles) unlink(program.folder.at(std::string("TD/") + name).c_str());
  program.writeProgramBytes(kFiles[0], bytes);
  const std::string first = program.folder.at(std::string("TD/") + kFiles[0]);
  for (const char* name : kFiles)
    if (name != kFiles[0])
      Require(link(first.c_str(), program.folder.at(std::string("TD/") + name).c_str()) == 0,
              "the input is written as every menu file");
}

// The one run, as a new run stands: the readers fill the lists from their
// first row up to their count, so those rows are all an input changed.
td::Run& NewRun(td::test::HeadlessProgram& program) {
  static td::Run run(program.machine);
  run.positions = td::MenuPositions{};
  run.start = td::StartFolder{};
  run.launch = td::LaunchState{};
  run.screen.colours = td::ColourSet{};
  td::InstallationTables& tables = run.tables;
  tables.mainMenu = {};
  tables.mainItemCount = 0;
  tables.mainMenuTitle.clear();
  tables.browser = td::BrowserSettings{};
  tables.games.clear();
  // A new list makes its rows when first written, so this costs nothing.
  for (td::MenuList* list : {&tables.addons, &tables.graphics, &tables.levels}) *list = td::MenuList(list->capacity());
  return run;
}

}  // namespace
}  // namespace td::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace td::fuzz;
  td::test::HeadlessProgram& program = Headless();
  WriteEveryFile(program, std::string(reinterpret_cast<const char*>(data), size));

  td::Run& run = NewRun(program);
  SurplusReports surplus;
  td::Toolkit& toolkit = run.screen.toolkit;
  toolkit.installErrorHandler([&](int number) {
    if (number != td::dos_error::kSubscriptOutOfRange) return;
    ++surplus.reports;
    surplus.withoutCount |= toolkit.detail().empty();
  });

  td::ReadMainMenu(toolkit, run.tables);
  Require(run.tables.mainItemCount >= 0 && run.tables.mainItemCount <= td::kMainMenuRows,
          "the main menu holds no more items than its table");
  surplus.require(1);
  run.launch.currentId = "WL6";
  td::LoadLists(toolkit, run.tables, run.launch);
  RequireWithin(run.tables.graphics);
  RequireWithin(run.tables.levels);
  surplus.require(2);
  run.launch.currentId = "ADD";
  td::LoadLists(toolkit, run.tables, run.launch);
  RequireWithin(run.tables.addons);
  surplus.require(1);
  return 0;
}
