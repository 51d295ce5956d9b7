#pragma once
// The add-on menu's fifth edit entry: an add-on chosen from the list gets
// its folder, its command and its end-screen delay edited, one screen each,
// then a summary. Every accepted field goes into the record at once; only
// "Save changes" writes the file.
#include "editor/edit_operations.h"
#include "editor/edit_table.h"

namespace td {

void EditAddonSettings(EditSession& session);

}  // namespace td
