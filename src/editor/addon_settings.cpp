/*
 * Shows the add-ons as a list and runs a field dialog over the record of the chosen one. The list
 * gets its titles and count from the table through its prepare callback, and its choose callback
 * builds the dialog's steps, whose stores write straight into that same table. The callbacks refer
 * to local objects of the function, which live until the list's run returns.
 */
#include "editor/addon_settings.h"

#include <vector>

#include "editor/edit_step.h"
#include "editor/editor_texts.h"
#include "editor/end_screen_delay.h"
#include "editor/entry_list_screen.h"
#include "platform/text/text.h"
#include "toolkit/layout.h"

namespace td {
namespace {

using install::MenuField;

constexpr int kDelayWidth = 2;

// The path, command and delay steps of record `slot`, listed as `title`. A
// field one blank wider than its value takes the value's full width.
std::vector<FieldStep> AddonSteps(RunScreen& screen, const StartFolder& start, EditTable& table, int slot,
                                  const std::string& title) {
  const std::string name = EntryName(title);
  // The command is shown, read and edited at its full column width, with no spare cell, so its
  // store needs no cut.
  const int commandWidth = FieldWidth(table, MenuField::kCommand);
  return {
      {"Edit the path to " + name + "...", kAddonPathNotes,
       FieldOver(table, MenuField::kPath, 7, kEditedPathWidth, kEditedPathWidth, kEditedPathWidth + 1), nullptr,
       [&table, slot](const std::string& field) {
         // The edit field is one cell wider than the path may be, so that extra cell is cut off
         // before the path is stored.
         table.setField(slot, MenuField::kPath, StoredPath(field.substr(0, kEditedPathWidth)));
       },
       nullptr,
       [&screen, &start](const std::string& field) { return MissingFolderQuestion(screen, start, field, "addon"); }},
      {"Edit the command for " + name + "...", kAddonCommandNotes,
       FieldOver(table, MenuField::kCommand, 9, commandWidth, commandWidth, commandWidth), nullptr,
       [&table, slot](const std::string& field) { table.setField(slot, MenuField::kCommand, field); }, nullptr},
      {"Edit the end screen delay parameter for " + name + "...", kDelayNotes,
       FieldOver(table, MenuField::kDelay, 11, kDelayWidth, kDelayWidth, kDelayWidth + 1), CheckDelayField,
       [&table, slot](const std::string& field) { table.setField(slot, MenuField::kDelay, StoredDelay(field)); },
       nullptr},
  };
}

}  // namespace

void EditAddonSettings(EditSession& session) {
  RunScreen& screen = session.screen;
  const StartFolder& start = session.start;
  EditTable& table = session.table;
  EntryTitles titles;
  EntryListScreen list(screen, titles, "Choose an addon entry to edit...");
  // Copies the title of each record anew whenever the list asks, whatever the flag says, so the
  // list shows the table as it stands.
  list.prepare = [&table, &titles](bool) {
    for (int slot = 1; slot <= table.count(); ++slot)
      titles.title(slot) = ColumnsFrom(table, slot, MenuField::kTitle, kEditTitleWidth);
    return table.count();
  };
  list.choose = [&screen, &start, &table, &titles, &list](std::int16_t& selection) {
    // Stops a selection that has no record before it serves as an index into the titles and the
    // table; with no add-ons, no selection gets past this test.
    if (selection < 1 || selection > list.count()) {
      ShowInvalidSelection(screen);
      return ListMenuStep::kStay;
    }
    list.returnPosition = selection;
    const std::string& title = titles.title(selection);
    FieldDialog dialog = EntryDialog(screen, table, selection, title, EditStepKeys());
    // The list position serves directly as the record number, because prepare lists the records in
    // order and leaves none out: entry 3 is record 3.
    dialog.steps = AddonSteps(screen, start, table, selection, title);
    dialog.summaryPrompt = kConfirmChangesText;
    dialog.summaryNotes = kSummaryNotes;
    return ListStepAfter(RunFieldDialog(screen.toolkit, dialog));
  };
  list.run();
}

}  // namespace td
