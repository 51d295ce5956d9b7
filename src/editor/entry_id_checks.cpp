/*
 * Applies the editor's rules for entry IDs. One part gathers the table's IDs for the patch-ID
 * checks and words the refusal for a verdict; the other sorts main-menu IDs into items and other
 * lines, comparing in upper case so that typed case does not matter.
 */
#include "editor/entry_id_checks.h"

#include "editor/editor_texts.h"
#include "install/game_ids.h"
#include "platform/text/text.h"

namespace td {
namespace {

using install::MenuField;

// The two lines of a refusal: the first follows the ID, the second is a
// row of its own, run on into the row below when it is longer.
struct RefusalText {
  std::string afterId;
  std::string second;
};

// Every verdict except kDangerous gets the "used already" text, so call this for refusals only.
RefusalText RefusalOf(install::PatchIdVerdict verdict) {
  if (verdict == install::PatchIdVerdict::kDangerous)
    return {FixedText(" is dangerous to use and TarnDeck will not accept it. Try", 63),
            FixedText("     another one.  Press any key to continue", 91)};
  // With a three-character ID the first line fills the row: 12 + 3 + 65 = 80 columns.
  return {FixedText(" has been used already...try again", 65), FixedText(kRefusalKeyText, 77)};
}

}  // namespace

std::vector<std::string> PatchIdTable(const EditTable& table) {
  std::vector<std::string> ids;
  // Slots count from 1 and the vector from 0, so the ID of slot 5 is at index 4.
  for (int slot = 1; slot <= table.count(); ++slot) ids.push_back(install::PatchIdOfLine(table.record(slot)));
  return ids;
}

Refusal PatchIdRefusal(install::PatchIdVerdict verdict, const std::string& candidate) {
  const RefusalText text = RefusalOf(verdict);
  return {{{1, 1, "     The ID " + candidate + text.afterId}, {2, 1, text.second}}};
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
