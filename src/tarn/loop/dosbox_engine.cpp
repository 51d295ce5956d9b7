#include "tarn/loop/dosbox_engine.h"

#include "platform/interpreter/dosbox_flavour.h"

namespace td {

namespace {

install::EngineKind KindOf(const dos_runner::DosBox& dosBox) {
  if (!dos_runner::HasOverlay(dosBox)) return install::EngineKind::kDosBox;
  switch (dosBox.flavour) {
    case dos_runner::Flavour::kStaging: return install::EngineKind::kDosBoxStaging;
    case dos_runner::Flavour::kX: return install::EngineKind::kDosBoxX;
    case dos_runner::Flavour::kClassic: break;
  }
  return install::EngineKind::kDosBox;
}

}  // namespace

DosBoxEngine FindDosBoxEngine(const std::vector<std::string>& path, install::EngineKind wanted) {
  if (wanted == install::EngineKind::kDosBox) {
    // By the file names alone: add-game starts no program (a plain dosbox
    // that is Staging is taken for one that swaps, which plays as ever).
    const dos_runner::DosBox found = dos_runner::FindDosBox(path, [](const std::string&) { return std::string(); });
    if (found.program.empty()) return {};
    return {found.program, KindOf(found)};
  }
  for (std::string_view name : install::EngineOfKind(wanted).programs)
    if (std::string program = dos_runner::ProgramOnPath(path, std::string(name)); !program.empty())
      return {program, wanted};
  return {"", wanted};
}

}  // namespace td
