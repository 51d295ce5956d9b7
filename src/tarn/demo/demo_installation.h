#pragma once
// tarn --make-demo DIR: a complete, working installation to try TarnDeck
// on without any real game:
//
//   DIR/TARNDECK/        the program folder: menu files, colours, flag file,
//                        active patches and the main menu's documents
//   DIR/GAMES/WOLF3D     Wolfenstein 3-D (WL6), DIR/GAMES/WOLF3DSW (WL1),
//   DIR/GAMES/SPEAR      Spear of Destiny (SOD): one-line stand-in data
//                        files, patch files, patch documents, the game's
//                        ACTIVE file (the game menu keeps it in the game's
//                        folder) and a stand-in
//                        game (a shell script that lists the data files it
//                        sees and waits for Enter; TARNDECK_DEMO_NOWAIT=1
//                        skips the wait)
//   DIR/ADDONS/...       two stand-alone add-ons with their stand-ins
//
// The menu files hold DOS paths of these folders, spelled through the given
// drive map.
#include <map>
#include <string>

#include "tarn/common/outcome.h"

namespace td {

// Writes the installation into `hostFolder` (absolute; made if missing; it
// must be new or empty). A failure is left half-written for the user to
// look at; the outcome says what went wrong first.
tarn::Outcome WriteDemoInstallation(const std::string& hostFolder, const std::map<char, std::string>& drives);
// The same with the drives of TARNDECK_DRIVES.
tarn::Outcome WriteDemoInstallation(const std::string& hostFolder);

}  // namespace td
