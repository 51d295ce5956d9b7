#pragma once
// The steps of the add dialog for each kind of menu file, as a table for
// the field engine: one field per screen, its prompt and notes, the check
// and the store of the typed value into the new entry's record in the work
// slot. Every field is one character wider than its longest value, since
// typing into a field's last cell ends it (and the dialog takes that as an
// invalid key).
#include <string>
#include <vector>

#include "editor/edit_table.h"
#include "toolkit/field_steps.h"

namespace td {

// In the order they are asked, over record `slot`; the main menu passes the
// path and command by for the IDs that take none (see TakesNoPathOrCommand).
// `patchIds` are the IDs a new patch's ID is checked against.
// A folder that does not exist is stored only when confirmed.
std::vector<FieldStep> AddStepsOf(RunScreen& screen, const StartFolder& start, EditTable& table, int slot,
                                  const std::vector<std::string>& patchIds);

// The main menu's ID list: every ID an item can have, with the line shown
// for it while no record holds it.
struct MainMenuIdRow {
  std::string id;
  std::string line;
};
const std::vector<MainMenuIdRow>& MainMenuIdRows();

}  // namespace td
