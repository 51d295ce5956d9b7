#include "editor/entry_id_checks.h"

#include "install/game_ids.h"
#include "platform/text/text.h"
#include "program/layout.h"
#include "toolkit/dos_services.h"

namespace td {
namespace {

using install::MenuField;

// The two lines of a refusal: the first follows the ID, the second is a
// row of its own, run on into the row below when it is longer.
struct RefusalText {
  std::string afterId;
  std::string second;
};

RefusalText RefusalOf(install::PatchIdVerdict verdict) {
  if (verdict == install::PatchIdVerdict::kDangerous)
    return {FixedText(" is dangerous to use and TarnDeck will not accept it. Try", 63),
            FixedText("     another one.  Press any key to continue", 91)};
  return {FixedText(" has been used already...try again", 65), FixedText("     Press any key to continue", 77)};
}

}  // namespace

std::vector<std::string> PatchIdTable(const EditTable& table) {
  std::vector<std::string> ids;
  for (int slot = 1; slot <= table.count(); ++slot) ids.push_back(install::PatchIdOfLine(table.record(slot)));
  return ids;
}

void ShowPatchIdRefusal(Run& run, install::PatchIdVerdict verdict, const std::string& candidate) {
  const RefusalText text = RefusalOf(verdict);
  run.machine.speaker.beep();
  run.console().setColourNumber(run.colours.backgroundColour);
  WriteAt(run, 1, 1, "     The ID " + candidate + text.afterId);
  WriteAt(run, 2, 1, text.second);
  WaitForKey(run.toolkit);
}

bool TakesNoPathOrCommand(std::string_view id) {
  const std::string upper = text::UpperCased(id);
  return upper == install::kAddonItemId || upper == install::kEndItemId || install::IsDocumentItemId(upper);
}

bool MakesMainMenuItem(std::string_view id) {
  const std::string upper = text::UpperCased(id);
  return upper != install::kBrowserLineId && upper != install::kTitleLineId && upper != install::kCommentLineId;
}

int MainMenuItemCount(const EditTable& table) {
  int items = 0;
  for (int slot = 1; slot <= table.count(); ++slot)
    if (MakesMainMenuItem(table.field(slot, MenuField::kId))) ++items;
  return items;
}

}  // namespace td
