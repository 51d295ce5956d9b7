/*
 * Builds the help texts of the subcommands as plain strings and prints nothing itself. Each text
 * starts with an empty line, so that it stands apart from the usage line before it, followed by a
 * wrapped paragraph and the options. Names and defaults are drawn from the tables and constants of
 * the install and setup code while the text is built, so a new engine or Steam root shows up
 * without an edit here. Small helpers hold the wording that several commands share.
 */
#include "tarn/cli/command_help.h"

#include <string_view>

#include "install/engine_record.h"
#include "install/engines.h"
#include "install/file_names.h"
#include "install/store_folders.h"
#include "tarn/common/game_id_words.h"
#include "tarn/common/help_text.h"
#include "tarn/common/program_folder_rule.h"
#include "tarn/setup/init_command.h"

namespace td {
namespace {

// Shared by the commands that change an installation; tarn play words its own --dry-run, because
// there it prints renames.
std::string DryRunHelp() { return OptionHelp("--dry-run", "show what would be done, and change nothing"); }

// The same folder rule as the DIR word of check and init, under the option's name.
std::string ProgramOptionHelp() { return OptionHelp("--program DIR", ProgramFolderHelp()); }

// "~/.local/share/Steam, ~/.steam/steam and ...": the Steam roots tarn scan
// reads, in the order it reads them.
std::string SteamRoots() {
  // The separator goes before each root and depends on its place: none before the first, " and "
  // before the last, a comma otherwise. Three roots a, b and c give "~/a, ~/b and ~/c", and a
  // single root gets no separator because the test for the first comes first.
  std::string roots;
  const std::size_t count = std::size(install::kSteamRoots);
  for (std::size_t at = 0; at < count; ++at)
    roots.append(at == 0 ? "" : at + 1 == count ? " and " : ", ").append("~/").append(install::kSteamRoots[at]);
  return roots;
}

// What --graphics and --levels say for tarn play and tarn desktop; `when`
// is when the active one is taken.
std::string PatchOptionsHelp(const std::string& when) {
  // The text of `when` is joined straight after "menu", so it must be empty or start with a blank.
  // Only the graphics line names the ACTIVE file; "GAME" is passed as the ID to get a file name
  // with a placeholder in it.
  return OptionHelp("--graphics ID", "the graphics patch; default: the one active in the game's menu" + when + " (" +
                                         install::ActiveFile("GAME") + " names it)") +
         OptionHelp("--levels ID", "the levels patch; default: the one active in the game's menu" + when);
}

// "dosbox, ecwolf, ... or command": the names --engine takes, in the
// engines table's order.
std::string EngineNames() {
  // The same joining as for the Steam roots, with " or " before the last, since --engine takes one
  // name at a time.
  std::string names;
  const std::size_t count = std::size(install::kEngines);
  for (std::size_t at = 0; at < count; ++at)
    names.append(at == 0 ? "" : at + 1 == count ? " or " : ", ").append(install::kEngines[at].name);
  return names;
}

}  // namespace

// Outside the unnamed namespace because the header offers it to other code as well. The rule's own
// text supplies the default.
std::string ProgramFolderHelp() { return "the program folder; default: " + ProgramFolderRule(); }

// The example is added as it stands, outside the paragraph helper, so its line break and indent
// are kept.
std::string CheckHelp() {
  return "\n" +
         HelpParagraph(
             "Checks the installation in the program folder DIR without starting it: one line a problem "
             "(missing or incomplete data files, IDs used twice or dangerous, a folder left half swapped, "
             "missing documents, a game's file changed since it was added), grouped by game. Exit status 0 "
             "when there is none, else 1.") +
         "\n" + OptionHelp("DIR", ProgramFolderHelp()) +
         "\n"
         "Example:\n"
         "  tarn check ~/shelf/TARNDECK\n";
}

// The name of the main menu file is put in twice, once for what is written and once for the
// refusal, both from the same constant.
std::string InitHelp() {
  return "\n" +
         HelpParagraph("Writes a starter installation into the program folder DIR (made when missing): " +
                       install::kMainMenuFile +
                       " with a title, the text viewer, the editor and leave items, the default colours, an empty "
                       "add-on list and the flag file. Refused where " +
                       install::kMainMenuFile + " is.") +
         "\n" + OptionHelp("DIR", ProgramFolderHelp()) + "\n" +
         HelpParagraph("The text viewer is $PAGER's program name, else " + setup::kDefaultViewer + ".");
}

// The texts for --engine take the list of names from the engines table and the default's title
// from the DOSBox entry, so renaming an engine there changes both. The list of games likewise
// comes from GameIdList.
std::string AddGameHelp() {
  return "\n" +
         HelpParagraph("Adds the game whose data files FOLDER holds: its line in " + install::kMainMenuFile +
                       ", its graphics and levels lists with the Original entries (000) and its ACTIVE file.") +
         "\n" +
         OptionHelp("--id GAME",
                    "the game; default: the one FOLDER's data files tell (needed for WL0, or for two "
                    "games in one folder). The games are " +
                        GameIdList()) +
         OptionHelp("--title TEXT",
                    "the title in the main menu; default: the title of the release its files' "
                    "checksums tell, else the game's") +
         OptionHelp("--engine NAME", "what plays the game: " + EngineNames() + "; default: " +
                                         std::string(install::EngineOfKind(install::EngineKind::kDosBox).title) +
                                         " for the game's DOS program, the command for --command. Added again with "
                                         "another engine, the game gets that engine too, in " +
                                         install::EnginesFileName("GAME")) +
         OptionHelp("--command CMD", "the command that starts the game; default: the game's DOS program in FOLDER") +
         OptionHelp("--dosbox-conf FILE", "DOSBox settings of the game's own, over the user's") + DryRunHelp() +
         ProgramOptionHelp();
}

// The default for DIR is put together from the Steam roots and the GOG folder, both written
// relative to the home folder with "~/".
std::string ScanHelp() {
  return "\n" +
         HelpParagraph(
             "Lists the game folders below each DIR, with their releases and the add-game line of each "
             "new one.") +
         "\n" +
         OptionHelp("DIR", "default: the Steam libraries (of " + SteamRoots() + ") and ~/" +
                               std::string(install::kGogGamesFolder)) +
         OptionHelp("--add",
                    "add each new game whose data files are all there and whose program it knows, the "
                    "first copy of each game; says what it added and why it skipped the others") +
         ProgramOptionHelp();
}

// The help states both ways of confirming, since without a terminal nothing is asked; --yes gives
// the same on a terminal.
std::string RemoveHelp() {
  return "\n" +
         HelpParagraph(
             "Takes the imported patch ID of the game GAME out again: its entries in the graphics and "
             "levels lists and its files in the game folder. Its saved games stay. Refused while it is "
             "active, for a mission of Spear of Destiny, and while TarnDeck runs in the program folder. On a "
             "terminal it lists what it would remove and asks first; else it removes at once and says what it "
             "removed.") +
         "\n" + DryRunHelp() + OptionHelp("--yes", "remove without asking") + ProgramOptionHelp();
}

// An empty `when` is passed because the play happens at once, so "the one active" needs no time
// added.
std::string PlayHelp() {
  return "\n" +
         HelpParagraph(
             "Plays the game GAME of the program folder once, with no menu before or after, the way a "
             "play from the game's menu goes: patches given become the active ones, as choosing them there makes "
             "them. The exit status is the game's; 1 when the play is refused.") +
         "\n" + PatchOptionsHelp("") +
         OptionHelp("--engine NAME", "one of the game's engines (" + install::EnginesFileName("GAME") +
                                         "), by name or by number; default: the first") +
         OptionHelp("--dry-run", "print every rename the play would make, and play nothing") + ProgramOptionHelp();
}

// The added words say that a patch left out is looked up at each start of the entry, not fixed
// when the entry is written.
std::string DesktopHelp() {
  return "\n" +
         HelpParagraph(
             "Writes a desktop entry that plays the game GAME with these patches (tarn play), so that the "
             "desktop's menu offers it.") +
         "\n" + PatchOptionsHelp(" when the entry is started") + OptionHelp("--remove", "take the entry away again") +
         ProgramOptionHelp();
}

}  // namespace td
