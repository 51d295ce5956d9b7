/*
 * Gathers findings, each a sentence with its remedy, about the setup of a program folder and of a
 * single game. The helpers append to one list handed down by reference, so the order of the calls
 * is the order of the report, and a healthy setup gives an empty list. Files are read through a
 * bounded read whose result separates a missing file from one that could not be read, and the two
 * get different words. The per-game part compares patch list entries with the names in the game
 * folder in both directions: entries without files, and saved games without an entry.
 */
#include "tarn/check/setup_findings.h"

#include <algorithm>
#include <map>
#include <set>

#include "install/colour_record.h"
#include "install/engine_record.h"
#include "install/file_names.h"
#include "install/game_ids.h"
#include "install/menu_columns.h"
#include "install/patch_ids.h"
#include "install/saved_games.h"
#include "install/swap_families.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/host_folder.h"
#include "platform/text/text.h"
#include "tarn/common/program_files.h"

namespace td::check {
namespace {

// A fragment without capital or full stop, because it is joined on after "; " and sometimes
// continued with " and save them".
const std::string kColourAdvice = "choose other colours in the colour editor (Edit menus and colours, Colors)";

// Stops at the first problem that leaves no usable numbers: missing, unreadable, then too short.
// Only a complete record gets its colours tested, so one file never yields both a read problem and
// a colour problem.
void Colours(const std::string& programFolder, std::vector<std::string>& say) {
  std::string bytes;
  const tarn_files::FileRead read = tarn_files::ReadBoundedFile(programFolder, install::kColourFile, bytes);
  if (read == tarn_files::FileRead::kMissing) {
    say.push_back(install::kColourFile +
                  " is missing: TarnDeck starts in its default colours and writes them there; "
                  "change them in the colour editor (Edit menus and colours, Colors)");
    return;
  }
  // Every result but a missing file and a good read lands here; ReadProblem words the cause, and
  // the advice to save again replaces the file.
  if (read != tarn_files::FileRead::kRead) {
    say.push_back(tarn_files::ReadProblem(install::kColourFile, read) + "; " + kColourAdvice + " and save them");
    return;
  }
  const install::ColourReading reading = install::ParseColourRecord(bytes);
  if (reading.stop != install::FieldStop::kNone) {
    say.push_back(install::kColourFile + " holds fewer than five numbers; " + kColourAdvice + " and save them");
    return;
  }
  // The program makes a background colour of 0 light grey on black.
  const struct {
    const char* name;
    long value;
  } colours[] = {{"menu", reading.colours.menu},
                 {"highlight", reading.colours.highlight},
                 {"background", reading.colours.background == 0 ? 7 : reading.colours.background}};
  // A colour value is 16 times the background plus the text colour. 23 is 1 * 16 + 7, text 7 on
  // background 1, and passes; 17 is 1 * 16 + 1, the same colour twice, and is reported. A
  // background entry of 0 was turned into 7 above, text 7 on 0, so it passes, while a menu or
  // highlight of 0 is reported. The second remainder drops whatever lies above 255.
  for (const auto& colour : colours) {
    if (colour.value % 16 != (colour.value / 16) % 16) continue;
    say.push_back(install::kColourFile + " hides the text: the " + colour.name + " colour " +
                  std::to_string(colour.value) + " draws it in the colour of its background; " + kColourAdvice);
  }
}

// Looks at the two menu files of the program folder and then at the two patch lists of each game,
// so the findings come out grouped by game.
void LineEnds(const std::string& programFolder, const std::vector<std::string>& gameIds,
              std::vector<std::string>& say) {
  std::vector<std::string> files = {install::kMainMenuFile, install::kAddonFile};
  for (const std::string& id : gameIds) {
    files.push_back(install::GraphicsListFile(id));
    files.push_back(install::LevelsListFile(id));
  }
  for (const std::string& file : files) {
    if (tarn_files::HasBareLineFeed(programFolder, file))
      say.push_back(file +
                    " has LF line ends (a Linux editor's): TarnDeck reads them, and its editor writes the "
                    "file back with CR LF");
  }
}

// A game's engines file: past its bound, lines the readers skip, a port's
// program that is no file, and DOSBox settings of the game's that are gone.
void Engines(const std::string& programFolder, const std::vector<std::string>& gameIds, std::vector<std::string>& say) {
  // Each game's file is judged alone: a missing one is normal and gives no finding, and an
  // unreadable one ends only that game's turn.
  for (const std::string& id : gameIds) {
    const std::string name = install::EnginesFileName(id);
    std::string text;
    const tarn_files::FileRead read = tarn_files::ReadBoundedFile(programFolder, name, text);
    if (read == tarn_files::FileRead::kMissing) continue;
    if (read != tarn_files::FileRead::kRead) {
      say.push_back(tarn_files::ReadProblem(name, read) + ": the game plays its command alone");
      continue;
    }
    const install::EnginesReading reading = install::ReadEngines(text);
    for (std::size_t line : reading.unreadLines)
      say.push_back(name + " line " + std::to_string(line) +
                    " is no engine (an engine's name, a tab and its command): it is skipped; delete it, or add "
                    "the engine again with tarn add-game FOLDER --engine NAME");
    for (std::size_t at = 0; at < reading.engines.size(); ++at) {
      const install::EngineChoice& engine = reading.engines[at];
      // An empty field means the game has no settings file of its own, so only a path that was
      // given is tested. The same holds for the DOSBox program below.
      if (!engine.dosboxConf.empty() && !host_folder::IsOrdinaryFile(engine.dosboxConf))
        say.push_back(name + " engine " + std::to_string(at + 1) + ": the game's own DOSBox settings " +
                      engine.dosboxConf +
                      " are not there, so DOSBox does not start the game; put the file back, "
                      "or give its new place in the third column of " +
                      name);
      if (!engine.dosBoxProgram.empty() && !host_folder::IsOrdinaryFile(engine.dosBoxProgram))
        say.push_back(name + " engine " + std::to_string(at + 1) + ": " +
                      std::string(install::EngineOfKind(engine.kind).title) + " " + engine.dosBoxProgram +
                      " is not there, so that engine cannot be played; put it back, or add the game's DOSBox "
                      "again with tarn add-game FOLDER --engine dosbox");
      // The command of these kinds is not tested as a file: a plain command is a command line, and
      // a DOSBox engine has its program tested through its own field above. This step has to stay
      // below those two tests, or DOSBox engines would skip them.
      if (engine.kind == install::EngineKind::kCommand || install::IsDosBox(engine.kind)) continue;
      if (!host_folder::IsOrdinaryFile(engine.command))
        say.push_back(name + " engine " + std::to_string(at + 1) + ": " +
                      std::string(install::EngineOfKind(engine.kind).title) + "'s program " + engine.command +
                      " is not there, so that engine cannot be played");
    }
  }
}

// Works on lines the caller has already read, and the first line with the viewer's ID ends the
// search. An empty config therefore gives the finding.
void Viewer(const std::vector<std::string>& config, std::vector<std::string>& say) {
  using install::MenuField;
  for (const std::string& line : config)
    if (install::ReadField(line, install::MenuFileKind::kMainMenu, MenuField::kId) == install::kBrowserLineId) return;
  say.push_back(install::kMainMenuFile +
                " has no TXT line, so ? and the document items open no text viewer: add "
                "one with the viewer (less) in columns 80 to 125, as tarn init writes it");
}

// Tells entries that stand for the game's unpatched files, which need no file with their ID as
// extension. The search from position 0 accepts a match only at the start, in either case:
// "Original levels" counts, "The original levels" does not.
bool NamesOwnFiles(const PatchEntry& entry) {
  return text::RightTrimmed(entry.id) == install::kOriginalPatchId ||
         text::UpperCased(entry.title).rfind("ORIGINAL", 0) == 0;
}

// Saves left by a levels patch that is gone (tarn remove keeps them): by
// ID, in the folder's order. The game's own (its data ID) and those set
// aside while a patch is in (ORG) have their patch.
void OrphanedSaves(const std::string& gameId, const PatchList& levels, const FolderFiles& files,
                   std::vector<std::string>& say) {
  // Without a levels list no ID would be held, and each patch's saves would be reported as
  // orphaned, so nothing is said at all.
  if (!levels.found) return;
  // The map gathers the saves of one patch into one finding and sorts the findings by ID; the
  // names within each keep the folder's order.
  std::map<std::string, std::vector<std::string>> byId;
  for (const std::string& name : files.names()) {
    if (!install::IsSavedGame(name)) continue;
    // Both sides of the comparisons are upper-cased and the entry's ID loses its trailing blanks,
    // so a save ending in .abc is held by an entry "ABC ".
    const std::string id = text::UpperCased(dos_names::SplitAtLastDot(name).extension);
    if (id == install::DataIdOf(gameId) || id == install::kBackupExtension) continue;
    const bool held = std::any_of(levels.entries.begin(), levels.entries.end(), [&](const PatchEntry& entry) {
      return text::UpperCased(text::RightTrimmed(entry.id)) == id;
    });
    if (!held) byId[id].push_back(name);
  }
  // The wording follows the number of names, since one ID may have a single save or several.
  for (const auto& [id, names] : byId)
    say.push_back(Enumeration(names) + (names.size() == 1 ? " is a saved game of " : " are saved games of ") + id +
                  ", which no entry of " + levels.file + " holds: import the patch again under its ID (tarn import " +
                  gameId + " SOURCE --id " + id + ") to play " + (names.size() == 1 ? "it" : "them"));
}

}  // namespace

// The helpers do not depend on each other; their order here only fixes the order of the report,
// from colours to viewer.
std::vector<std::string> ProgramFolderSetupFindings(const std::string& programFolder,
                                                    const std::vector<std::string>& config,
                                                    const std::vector<std::string>& gameIds) {
  std::vector<std::string> say;
  Colours(programFolder, say);
  LineEnds(programFolder, gameIds, say);
  Engines(programFolder, gameIds, say);
  Viewer(config, say);
  return say;
}

std::vector<std::string> GameSetupFindings(const std::string& gameId, const std::string& gameFolder,
                                           const PatchList& graphics, const PatchList& levels, const FolderFiles& files,
                                           const std::vector<std::string>& swappedIn) {
  std::vector<std::string> say;
  std::string record;
  // Neither outcome ends the function: the lists and saves are examined without the record, whose
  // contents are not used further here.
  const tarn_files::FileRead read = tarn_files::ReadBoundedFile(gameFolder, install::ActiveFile(gameId), record);
  if (read == tarn_files::FileRead::kMissing)
    say.push_back(install::ActiveFile(gameId) +
                  " is missing: the game menu takes the lists' 000 entries as active, or asks for a patch; choosing "
                  "one in the game's lists writes it");
  else if (read != tarn_files::FileRead::kRead)
    say.push_back(tarn_files::ReadProblem(install::ActiveFile(gameId), read) +
                  ": choosing a patch in the game's lists writes it anew");
  // Collects the extensions once, so each entry below costs one lookup rather than a walk through
  // the folder. Saved games are left out because they carry a patch's ID too: if only a save
  // ending in .ABC remained, patch ABC would otherwise seem to have its files. Names without a dot
  // have no extension to offer.
  std::set<std::string> extensions;
  for (const std::string& name : files.names())
    if (name.find('.') != std::string::npos && !install::IsSavedGame(name))
      extensions.insert(text::UpperCased(dos_names::SplitAtLastDot(name).extension));
  // Pointers let one loop serve both lists without copying them; graphics findings come before
  // levels findings.
  for (const PatchList* list : {&graphics, &levels}) {
    for (const PatchEntry& entry : list->entries) {
      const std::string id = text::RightTrimmed(entry.id);
      // A dangerous ID is a finding of its own.
      if (id.empty() || install::IsRefusedPatchId(id) || NamesOwnFiles(entry)) continue;
      // One file with the extension is enough here; whether the patch's set of files is complete
      // is not examined.
      if (extensions.count(text::UpperCased(id)) > 0) continue;
      // The entries of swappedIn must already be in upper case, as only the ID is converted before
      // the comparison.
      if (std::find(swappedIn.begin(), swappedIn.end(), text::UpperCased(id)) != swappedIn.end()) continue;
      say.push_back(list->file + " line " + std::to_string(entry.line) + ", " + id + " \"" + entry.title +
                    "\": no file in the game folder carries " + id +
                    ", so it plays the game's own files; import "
                    "its files again, or delete the entry in the editor");
    }
  }
  // Runs for each game, also when the lists gave no findings, and leaves at once when there is no
  // levels list.
  OrphanedSaves(gameId, levels, files, say);
  return say;
}

}  // namespace td::check
