#pragma once
// recover DIR: puts a game folder back in order after a launch that was
// interrupted while the patch files were swapped in (patch files under the
// game's data extension G, the game's own files under ORG).
//
// The game is the TARNDECK.CFG game line whose folder is DIR; the active
// patches come from its ACTIVE file (in the game folder, where the game menu
// keeps it, else in the program folder; none: no patch). For each of the
// five file families whose ORG marker is present, the files now carrying G
// go back to the patch id, then the ORG files back to G, exactly undoing
// what the launch script swapped in. Nothing is overwritten or deleted: a
// file that cannot be placed is named and left where it is, and a family
// whose patch files are already back under the patch id (the ACTIVE file
// names another patch than the one swapped in) is left as it is, unless
// exactly one patch of the game's list (but 000) lacks all its files of the
// swapped families: that one is under the data id, and goes back. When
// several do, the kind's families are left and the report ends with the
// renames (as mv commands) for each patch it may be.
#include <string>
#include <vector>

#include "platform/dos/dos_disk.h"
#include "platform/interpreter/command_interpreter.h"
#include "tarn/loop/rename_journal.h"

namespace td {

// Does the work on `disk` (DIR is a DOS path, resolved against the disk's
// current directory) and answers the report, lines ending in CR LF.
std::string RecoverGameFolder(DosDisk& disk, const std::string& programFolder, const std::string& dosFolder);

// What recover would do, as mv commands with host paths (`mv -n` never
// overwrites either), for `tarn check` to show; where it cannot tell which
// patch was swapped in, the renames for each patch it may have been, each
// group after a line naming it. Empty for a folder of no game.
std::vector<std::string> RenamesToPutRight(DosDisk& disk, const std::string& programFolder,
                                           const std::string& dosFolder);

// The listed patches (upper case) whose files may stand under the game's
// data ID in a half-swapped game folder: the one recover takes as swapped
// in, or each it may be. Empty for a folder of no game or none swapped.
std::vector<std::string> PatchesMaybeSwappedIn(DosDisk& disk, const std::string& programFolder,
                                               const std::string& dosFolder);

// Registers "recover" (any case) with the interpreter; `programFolder` is
// the host folder holding TARNDECK.CFG and the ACTIVE files. A rename
// journal in it, other than `running` (the journal of the batch that calls
// recover, once it has renamed anything), is undone instead: it tells
// exactly what was renamed, where the ACTIVE file can only tell what should
// have been. The renames recover makes are put-backs: `running` records
// them, and keeps them at the batch's end.
void AddRecoverCommand(CommandInterpreter& interpreter, const std::string& programFolder,
                       RenameJournal* running = nullptr);

}  // namespace td
