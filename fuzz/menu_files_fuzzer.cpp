// The menu-file readers over one input written as every menu file at once
// (TARNDECK.CFG, ADDON.CFG, GRAPHICS.WL6 and LEVELS.WL6): the main menu,
// then a game's patch lists and the add-on list, into a fresh run as the
// program reads them. The run's error handler just counts where the
// program's own shows the error screen and waits for a key: however many
// lines a file has past its table, it costs the user one key.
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

}  // namespace
}  // namespace td::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace td::fuzz;
  td::test::HeadlessProgram& program = Headless();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const char* name : {"TARNDECK.CFG", "ADDON.CFG", "GRAPHICS.WL6", "LEVELS.WL6"})
    program.writeProgramBytes(name, bytes);

  td::Run run(program.machine);
  SurplusReports surplus;
  run.toolkit.installErrorHandler([&](int number) {
    if (number != td::dos_error::kSubscriptOutOfRange) return;
    ++surplus.reports;
    surplus.withoutCount |= run.toolkit.detail().empty();
  });

  td::ReadMainMenu(run);
  Require(run.state.mainItemCount >= 0 && run.state.mainItemCount <= td::kMainMenuRows,
          "the main menu holds no more items than its table");
  surplus.require(1);
  run.state.currentId = "WL6";
  td::LoadLists(run);
  RequireWithin(run.graphics);
  RequireWithin(run.levels);
  surplus.require(2);
  run.state.currentId = "ADD";
  td::LoadLists(run);
  RequireWithin(run.addons);
  surplus.require(1);
  return 0;
}
