/*
 * Makes the script lines that swap a patch's files in and put the game's own back, two renames for
 * each family of the table. Each rename tests for the family's marker itself, so a family the
 * patch lacks is left alone.
 */
#include "install/swap_lines.h"

#include "install/swap_families.h"

namespace td::install {

namespace {

// The id a family's files take while they are out of the game's place: the
// patch of the kind that supplies the family.
const std::string& SupplierId(const SwapFamily& family, const SwapIds& ids) {
  return family.supplier == PatchKind::kLevels ? ids.levels : ids.graphics;
}

std::string FamilyFiles(const SwapFamily& family, std::string_view extension) {
  return std::string(family.pattern) + "." + std::string(extension);
}

std::string Marker(const SwapFamily& family, std::string_view extension) {
  return std::string(family.marker) + "." + std::string(extension);
}

}  // namespace

std::vector<std::string> InterruptedSwapTests() {
  // Bare conditions, to which the caller adds the command.
  std::vector<std::string> tests;
  for (const SwapFamily& family : kSwapFamilies)
    if (family.guardsSwap) tests.push_back("if exist " + Marker(family, kBackupExtension));
  return tests;
}

std::vector<std::string> SwapInLines(const SwapIds& ids) {
  std::vector<std::string> lines;
  for (const SwapFamily& family : kSwapFamilies) {
    const std::string& id = SupplierId(family, ids);
    const std::string test = "if exist " + Marker(family, id) + " ren ";
    lines.push_back(test + FamilyFiles(family, ids.data) + " " + FamilyFiles(family, kBackupExtension));
    lines.push_back(test + FamilyFiles(family, id) + " " + FamilyFiles(family, ids.data));
  }
  return lines;
}

std::vector<std::string> PutBackLines(const SwapIds& ids) {
  std::vector<std::string> lines;
  for (const SwapFamily& family : kSwapFamilies) {
    const std::string& id = SupplierId(family, ids);
    // The reverse, in the same careful order: the patch's files leave the data extension first,
    // and MARKER.ORG lasts until the second rename uses it up.
    const std::string test = "if exist " + Marker(family, kBackupExtension) + " ren ";
    lines.push_back(test + FamilyFiles(family, ids.data) + " " + FamilyFiles(family, id));
    lines.push_back(test + FamilyFiles(family, kBackupExtension) + " " + FamilyFiles(family, ids.data));
  }
  return lines;
}

}  // namespace td::install
