/*
 * Answers whether a command line starts the menus, what the whole usage text is, and what running
 * the line gives. The command table stands behind all three: one looks up the first word's
 * command, one collects the usage lines of every row, and one hands the arguments and services to
 * CarryOut. StartsTheMenus judges the raw arguments without the table's parser, so the two have to
 * agree on what counts as an option or a folder; otherwise a line judged to start the menus could
 * end as a usage error.
 */
#include "tarn/cli/tarn_cli.h"

#include <utility>

#include "platform/interpreter/dos_runner.h"
#include "tarn/cli/command_table.h"
#include "tarn/cli/start_command.h"
#include "tarn/common/help_text.h"
#include "tarn/common/program_folder_rule.h"

namespace td {

// Works by exclusion: a first word that names a subcommand, then an option anywhere, then more
// than one word or a word that is no folder. So an empty line starts the menus, "check" does not,
// and "a b" does not either, whatever the two words are.
bool StartsTheMenus(const std::vector<std::string>& arguments) {
  if (!arguments.empty()) {
    const TarnCommand& command = CommandFor(arguments[0]);
    // CommandFor answers the nameless start row for a word it does not know, so an empty name
    // means that no subcommand was given. The emptiness test has to come first, since an empty
    // string_view has no name[0] to read. A row whose name begins with '-' is left to the loop
    // below, which turns it down like any other option.
    if (!command.name.empty() && command.name[0] != '-') return false;
  }
  // Every argument is looked at, not just the first, so "DIR --help" is not taken for a start of
  // the menus. The length test lets a bare "-" through as a word.
  for (const std::string& argument : arguments)
    if (argument.size() > 1 && argument[0] == '-') return false;
  // A word that is no folder, or a second one, is a usage error, said
  // without the menus.
  return arguments.empty() || (arguments.size() == 1 && IsFolderWord(arguments[0]));
}

namespace {

// Where DOSBox's messages go, in the help's words, made by the code that
// puts them there: $XDG_STATE_HOME/... (without XDG_STATE_HOME: ~/...).
std::string DosBoxLogRule() {
  const std::string stateHome = "$XDG_STATE_HOME";
  // LogPath is given the variable's name where its value would stand, so the help follows whatever
  // path it builds. An XDG base folder has to be an absolute path, hence the slash put in front;
  // the next line takes it off again, so that the text begins with the $.
  std::string withState = dos_runner::LogPath(("/" + stateHome).c_str(), nullptr);
  withState.erase(0, 1);
  // Null stands for an unset XDG_STATE_HOME and "~" for the home folder, which gives the fallback
  // path as a user would write it.
  return withState + " (without XDG_STATE_HOME: " + dos_runner::LogPath(nullptr, "~") + ")";
}

}  // namespace

// The usage lines at the top come from the table, but the descriptions below them are literal
// text: a changed usage line in a row shows at the top by itself and has to be written into the
// description by hand. HelpParagraph wraps the parts that take in text from other functions, whose
// length is not known here; the literal columns carry their own line breaks and are not wrapped by
// anything.
std::string TarnUsage() {
  std::vector<const TarnCommand*> all;
  // The loop variable has to be a reference: the pointers then lead to the table's own rows and
  // outlive the loop, while pointers to copies would dangle by the time UsageOf reads them.
  for (const TarnCommand& command : TarnCommands()) all.push_back(&command);
  return UsageOf(all) + "\n" +
         HelpParagraph("Starts TarnDeck in the program folder DIR (the folder holding TARNDECK.CFG; default: " +
                       ProgramFolderRule() +
                       ") and runs each game or add-on you choose, until you leave TarnDeck. Every command below "
                       "finds its program folder the same way.") +
         "\n"
         "Your own games, in four commands:\n"
         "  tarn init                        a starter installation\n"
         "  tarn add-game ~/games/WOLF3D     add the game in that folder\n"
         "  tarn import WL6 castle.zip       add a downloaded patch to it\n"
         "  tarn                             play\n"
         "\n"
         "  init [DIR]       write a starter installation (title, text viewer $PAGER\n"
         "                   or less, colours, the editor and leave items); refused\n"
         "                   where TARNDECK.CFG is\n"
         "  add-game FOLDER  add the game whose data files FOLDER holds: its line in\n"
         "                   TARNDECK.CFG, its lists with the Original entries (000)\n"
         "                   and its ACTIVE file. The edition comes from the data\n"
         "                   files (--id for WL0 or for two in one folder), the\n"
         "                   command from its DOS program there, --command CMD\n"
         "                   (a Linux source port) or --engine NAME (dosbox,\n"
         "                   ecwolf, ...); the title from the release its\n"
         "                   files' checksums tell, kept in RELEASE.<id>;\n"
         "                   --dosbox-conf FILE: DOSBox settings of the game's own;\n"
         "                   --dry-run changes nothing\n"
         "  scan [DIR...]    list the game folders below DIR (none: the Steam\n"
         "                   libraries and ~/GOG Games) with their releases and the\n"
         "                   add-game line of each new one; --add adds them\n"
         "  remove GAME ID   take an imported patch out again: its list entries and\n"
         "                   its files; refused while it is active; on a terminal\n"
         "                   it lists them and asks first (--yes: no question)\n"
         "  play GAME        play GAME once, no menu, with the active patches or\n"
         "                   --graphics ID and --levels ID (made active); --dry-run\n"
         "                   prints the renames the play would make\n"
         "  desktop GAME     write a desktop entry that plays GAME with those\n"
         "                   patches (tarn play); --remove takes it away\n"
         "  check [DIR]      check the installation in DIR without starting it: one\n"
         "                   line a problem (missing or incomplete data files, IDs\n"
         "                   used twice or dangerous, a folder left half swapped,\n"
         "                   missing documents, a game's file changed since it was\n"
         "                   added), grouped by game; exit status 0\n"
         "                   when there is none, else 1. Example:\n"
         "                     tarn check ~/shelf/TARNDECK\n"
         "  --make-demo DIR  write a demo installation (menus, stand-in games and\n"
         "                   patches) into DIR, which must be new or empty; its\n"
         "                   program folder is DIR/TARNDECK\n"
         "  import           install a downloaded patch, a folder or a .zip archive,\n"
         "                   for the game GAME (see tarn import --help), e.g.\n"
         "                   tarn import WL6 castle.zip --title \"Castle of shadows\"\n"
         "  --help           show this text (tarn COMMAND --help for a command's own)\n"
         "  --version        show the version\n"
         "\n"
         "Environment:\n"
         "  TARNDECK_HOME         the program folder when DIR is not given\n"
         "  TARNDECK_PROGRAM      a menu program to start instead of tarn's own\n"
         "  TARNDECK_DRIVES       DOS drives besides C: = /, e.g. D=/media/cdrom;E=/srv\n"
         "  TARNDECK_SHELL        the shell for s (default: $SHELL, else /bin/sh)\n"
         "  TARNDECK_DOS_RUNNER   runs DOS .EXE and .COM programs (default: dosbox)\n"
         "  NO_COLOR              set: highlights in reverse video, not in colours\n"
         "  TARNDECK_MOUSE        0: the terminal keeps the mouse for its own selection\n"
         "  TARNDECK_DEMO_NOWAIT  1: the demo's stand-in games end without waiting\n"
         "\n" +
         HelpParagraph(
             "DOS programs (.EXE, .COM) run in DOSBox: dosbox-staging, else dosbox-x, else dosbox on "
             "PATH; the program's folder mounted as C:, the program started there with its arguments, "
             "DOSBox ending with it; the game's own settings (add-game --dosbox-conf, or PROGRAM.conf "
             "beside it) over the user's. DOSBox's own messages go to " +
             DosBoxLogRule() +
             ". Without a display (DISPLAY, WAYLAND_DISPLAY) set SDL_VIDEODRIVER. TARNDECK_DOS_RUNNER "
             "names a program to run them instead; after its own words it gets three arguments: the DOS "
             "program's folder, its file name, and its command tail (what follows the name on the batch "
             "line, leading blank included), so \"$2$3\" is the DOS command line.") +
         "\n"
         "Exit status: 0 when you left TarnDeck, 1 when tarn refused to start or had\n"
         "to stop (also when the terminal went away), 2 for a command line it does\n"
         "not understand. More in the manual page tarn(1).\n";
}

int RunTarnCommandLine(const std::vector<std::string>& arguments, ImportCommand import, LinkedMain menu) {
  // The braces fill CommandServices by position, import and then menu, so the order of its fields
  // matters here.
  return CarryOut(arguments, CommandServices{import, std::move(menu)});
}

}  // namespace td
