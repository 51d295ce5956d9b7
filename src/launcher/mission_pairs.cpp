#include "launcher/mission_pairs.h"

#include "install/patch_ids.h"
#include "install/spear_missions.h"
#include "platform/text/text.h"

namespace td {
namespace {

using install::PatchKind;

bool Holds(const MenuList& list, const std::string& id) {
  for (int entry = 1; entry <= list.count; ++entry)
    if (list.at(entry).id == id) return true;
  return false;
}

bool HoldsAMission(const MenuList& list) {
  for (int entry = 1; entry <= list.count; ++entry)
    if (install::IsMissionId(list.at(entry).id)) return true;
  return false;
}

// Whether the game's lists make `id` a mission: SD1 to SD3 always, 000
// (the mission in place) once a list holds one of them.
bool IsMission(const InstallationTables& tables, const LaunchState& launch, const std::string& id) {
  if (!install::KeepsMissions(text::RightTrimmed(launch.currentId))) return false;
  if (install::IsMissionId(id)) return true;
  return text::RightTrimmed(id) == install::kOriginalPatchId &&
         (HoldsAMission(tables.graphics) || HoldsAMission(tables.levels));
}

}  // namespace

std::string PartnerOfChoice(const InstallationTables& tables, const LaunchState& launch, PatchKind kind,
                            const std::string& chosenId) {
  const MenuList& other = kind == PatchKind::kGraphics ? tables.levels : tables.graphics;
  const std::string& otherId = kind == PatchKind::kGraphics ? launch.activeLevelsId : launch.activeGraphicsId;
  if (!IsMission(tables, launch, chosenId) || !Holds(other, chosenId)) return otherId;
  // The game's own files go with another patch than a mission's; they
  // take the other list's place only from a mission.
  if (!install::IsMissionId(chosenId) && !IsMission(tables, launch, otherId)) return otherId;
  return chosenId;
}

std::optional<Refusal> MixedMissionsRefusal(const InstallationTables& tables, const LaunchState& launch) {
  const std::string& graphics = launch.activeGraphicsId;
  const std::string& levels = launch.activeLevelsId;
  if (!IsMission(tables, launch, graphics) || !IsMission(tables, launch, levels)) return std::nullopt;
  if (text::RightTrimmed(graphics) == text::RightTrimmed(levels)) return std::nullopt;
  return Refusal{
      {{1, 1,
        FixedText("      TarnDeck will not play two missions at once: graphics " + text::RightTrimmed(graphics) +
                      ", levels " + text::RightTrimmed(levels) + ".",
                  79)},
       {2, 1, FixedText("      A mission's maps need its own VSWAP: choose one mission in either list.", 79)},
       {3, 1, FixedText("      Press any key to continue...", 79)}}};
}

}  // namespace td
