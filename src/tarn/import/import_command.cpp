/*
 * Carries `tarn import` from its arguments to the finished patch. RunImportCommand turns the
 * arguments into ImportOptions, and ImportPatch does the work in a fixed order: take the folder
 * lock, settle cut-off work, read the installation and the source, plan, check, ask about
 * duplicates, then write. What was read stays in one Reading, whose source the plan's copies refer
 * to by index, so it has to outlive the plan. The installation's files and lists are handed over
 * for writing in one place, the call of CarryOutImport; a dry run takes the same path up to that
 * point and returns before it.
 */
#include "tarn/import/import_command.h"

#include <cstdlib>
#include <iostream>

#include "install/file_names.h"
#include "install/game_ids.h"
#include "install/games.h"
#include "install/menu_columns.h"
#include "install/menu_file_text.h"
#include "install/patch_ids.h"
#include "platform/dos/dos_disk.h"
#include "platform/dos/free_space.h"
#include "platform/dos/host_folder.h"
#include "platform/process/folder_lock.h"
#include "platform/process/terminal_question.h"
#include "platform/terminal/cp437.h"
#include "platform/text/shown_text.h"
#include "platform/text/text.h"
#include "tarn/common/game_id_words.h"
#include "tarn/common/graphics_match.h"
#include "tarn/common/help_text.h"
#include "tarn/common/nearest_word.h"
#include "tarn/common/program_files.h"
#include "tarn/common/program_folder_rule.h"
#include "tarn/common/release_identification.h"
#include "tarn/common/release_tables.h"
#include "tarn/common/yes_no.h"
#include "tarn/import/duplicate_patch.h"
#include "tarn/import/import_plan.h"
#include "tarn/import/import_writes.h"
#include "tarn/import/patch_source.h"
#include "tarn/settle/cut_off_work.h"

namespace td {
namespace {

using install::MenuField;
using install::MenuFileKind;

// The same folder in two spellings: the DOS path is what the user is shown, the host path is what
// the files are read and written through.
struct GameFolder {
  std::string dosPath;
  std::string hostPath;
};

// The game's folder as TARNDECK.CFG gives it, or why there is none. The
// last line of the game counts, as it does for the menu program's launch.
tarn::Outcome FindGameFolder(const std::string& programFolder, const std::string& gameId, const DosDisk& disk,
                             GameFolder& folder) {
  std::string config;
  const tarn_files::FileRead read = tarn_files::ReadBoundedFile(programFolder, install::kMainMenuFile, config);
  // This is asked before the general test below, because a file past the bound is there, and
  // "there is no" file would be the wrong thing to tell the user.
  if (tarn_files::PastBound(read))
    return tarn::Outcome::Failed(tarn_files::ReadProblem(install::kMainMenuFile, read) +
                                 tarn_files::MenuFileAdvice(read));
  if (read != tarn_files::FileRead::kRead)
    return tarn::Outcome::Failed("there is no " + install::kMainMenuFile + " in " + programFolder);
  bool found = false;
  // The loop has no break on purpose: with two lines for WL6, the path of the second overwrites
  // that of the first. An ID that is found with an empty path still counts as found and is refused
  // further down, with a different message.
  for (const tarn_files::GameLine& line : tarn_files::GameLines(config)) {
    if (line.id != gameId) continue;
    found = true;
    folder.dosPath = line.path;
  }
  if (!found) return tarn::Outcome::Failed(NoGameLineComplaint(programFolder, gameId));
  // An empty path is not handed to the drive map; it stays empty and ends in the same refusal as a
  // path that leads to no folder.
  folder.hostPath = folder.dosPath.empty() ? "" : disk.toHostPath(folder.dosPath);
  if (folder.hostPath.empty() || !host_folder::IsFolder(folder.hostPath))
    return tarn::Outcome::Failed("the folder of " + gameId + " in " + install::kMainMenuFile + ", \"" + folder.dosPath +
                                 "\", does not exist");
  return {};
}

// A patch list as it was read. The raw bytes are kept beside the split lines because the update
// made from the list carries both the old content and the new. `existed` is false for a list that
// is missing and for one that could not be read; `unread` tells the two apart.
struct ListFile {
  std::string name;  // as spelt on disk, or as the program creates it
  MenuFileKind kind = MenuFileKind::kGraphics;
  bool existed = false;
  std::string bytes;
  install::MenuFileLines lines;
  std::string unread;  // why it could not be read, when it is there

  // Gives one ID a line, in list order and with repeats kept. Code that compares them trims the
  // blanks at their end first.
  std::vector<std::string> ids() const {
    std::vector<std::string> ids;
    for (const std::string& line : lines.lines) ids.push_back(install::PatchIdOfLine(line));
    return ids;
  }
};

// Does not fail: a problem is stored in the result and becomes a refusal only when ListRefusal is
// asked about this list. So a damaged levels list does not stop a patch that has graphics alone.
ListFile ReadList(const std::string& programFolder, const std::string& name, MenuFileKind kind) {
  ListFile list;
  list.name = host_folder::FindEntry(programFolder, name);
  list.kind = kind;
  const tarn_files::FileRead read = tarn_files::ReadBoundedFile(programFolder, name, list.bytes);
  list.existed = read == tarn_files::FileRead::kRead;
  list.unread = tarn_files::ReadProblem(name, read) + tarn_files::MenuFileAdvice(read);
  list.lines = install::SplitMenuFile(list.bytes);
  return list;
}

// Whether the editor's rules let an entry into a list the import is to fill.
tarn::Outcome ListRefusal(const ListFile& list) {
  // The reading problem comes first, since the lines of a list that was not read properly say
  // nothing about the file.
  if (!list.unread.empty()) return tarn::Outcome::Failed(list.unread);
  switch (list.lines.problem) {
    case install::MenuFileProblem::kStopBeforeEnd:
      return tarn::Outcome::Failed(list.name +
                                   " has a Ctrl-Z before its end: the editor leaves it as it is, "
                                   "and so does tarn import");
    case install::MenuFileProblem::kTooManyLines:
      return tarn::Outcome::Failed(list.name + " has " + std::to_string(list.lines.lineCount) +
                                   " lines, more than the " + std::to_string(install::kMenuFileLines) +
                                   " a list may have");
    case install::MenuFileProblem::kNone: break;
  }
  // The case above is for lists over the limit. A list exactly at it is valid as it stands but has
  // no place for one more entry, hence >= here.
  if (list.lines.lines.size() >= static_cast<std::size_t>(install::kMenuFileLines))
    return tarn::Outcome::Failed(list.name + " holds " + std::to_string(install::kMenuFileLines) +
                                 " entries, as many as a list may have");
  return {};
}

// Builds the new list as a whole text, the old lines with the new entry last, and pairs it with
// the bytes it replaces. Only ID and title are written into the blank line, so the extension
// column of a levels entry stays blank.
ListUpdate Appended(const ListFile& list, const ImportPlan& plan) {
  std::string entry = install::BlankMenuLine();
  install::WriteField(entry, list.kind, MenuField::kId, plan.id);
  install::WriteField(entry, list.kind, MenuField::kTitle, plan.title);
  std::vector<std::string> records = list.lines.lines;
  records.push_back(entry);
  return {list.name, list.existed, list.bytes, install::MenuFileText(records)};
}

// The document case leaves the switch and shares the final return, so the function returns a word
// on every path without a default label; a compiler can then still warn when a new role is not
// handled.
const char* RoleWord(CopyRole role) {
  switch (role) {
    case CopyRole::kGraphics: return "graphics";
    case CopyRole::kLevels: return "levels";
    case CopyRole::kDocument: break;
  }
  return "document";
}

// One line a file: the copies, then the list entries.
void PrintLines(std::ostream& out, const PatchSource& source, const ImportPlan& plan,
                const std::vector<ListUpdate>& lists, bool done) {
  // The title is in the PC's character set and has to become UTF-8 before ShownName sees it. The
  // other way round, a ü, which is the byte 0x81 there, would be taken for broken UTF-8 and
  // printed as an escape.
  const std::string title = "\"" + ShownName(cp437::TextToUtf8(plan.title)) + "\"";
  for (const PlannedCopy& copy : plan.copies)
    out << (done ? "copied " : "would copy ") << ShownName(source.files()[copy.source].path) << " to "
        << ShownName(copy.target) << " (" << RoleWord(copy.role) << ")\n";
  for (const ListUpdate& list : lists)
    out << (done ? "added " : "would add ") << ShownName(plan.id) << " " << title << " to " << list.name << "\n";
}

// One reason goes on the same line as `what`; several follow as a list, one a line. Reasons can
// quote names from the source, so they pass through ShownName as well. The closing sentence ties
// this function to the time before CarryOutImport, and its callers all stand ahead of that call.
void PrintRefusals(std::ostream& err, const std::string& what, const tarn::Outcome& refused) {
  const std::vector<std::string>& refusals = refused.reasons();
  err << "tarn import: " << ShownName(what) << (refusals.size() == 1 ? ": " : ":\n");
  for (const std::string& refusal : refusals) err << (refusals.size() == 1 ? "" : "  - ") << ShownName(refusal) << "\n";
  err << "Nothing was changed.\n";
}

}  // namespace

namespace {

// What the import reads of the installation, and the source.
struct Reading {
  GameFolder game;
  ListFile graphics;
  ListFile levels;
  std::unique_ptr<PatchSource> source;
};

// All is read, or why the import cannot start.
tarn::Outcome Read(const ImportOptions& options, const std::string& gameId, const DosDisk& disk, Reading& reading) {
  // The ID is checked before anything else, as the names of the list files are made from it.
  if (!install::IsGameId(gameId)) return tarn::Outcome::Failed(NoGameIdComplaint(gameId));
  if (tarn::Outcome found = FindGameFolder(options.programFolder, gameId, disk, reading.game); !found.ok())
    return found;
  if (tarn::Outcome opened = OpenPatchSource(options.source, reading.source); !opened.ok()) return opened;
  // The lists come last and cannot end the reading; Plan decides which of their problems matter,
  // once it is known which lists the patch fills.
  reading.graphics = ReadList(options.programFolder, install::GraphicsListFile(gameId), MenuFileKind::kGraphics);
  reading.levels = ReadList(options.programFolder, install::LevelsListFile(gameId), MenuFileKind::kLevels);
  return {};
}

// The plan, with the list updates it makes and the refusals of the lists.
ImportPlan Plan(const ImportOptions& options, const std::string& gameId, const Reading& reading,
                std::vector<ListUpdate>& lists) {
  // PlanImport is given the IDs of both lists, also of one the patch will not fill, and the names
  // now in the game folder.
  const ImportRequest request{
      gameId,        reading.source->files(), SourceTitle(options.source), options.id,
      options.title, reading.graphics.ids(),  reading.levels.ids(),        host_folder::List(reading.game.hostPath)};
  ImportPlan plan = PlanImport(request);
  const std::pair<bool, const ListFile*> filling[] = {{plan.graphics, &reading.graphics},
                                                      {plan.levels, &reading.levels}};
  // Refusals are added to those of the plan instead of returned at the first, so the user sees
  // them together. An update is made even for a refused list; it is not carried out, because
  // ImportPatch returns as soon as the plan has refusals.
  for (const auto& [filled, list] : filling) {
    if (!filled) continue;
    plan.refusals.add(ListRefusal(*list));
    lists.push_back(Appended(*list, plan));
  }
  return plan;
}

// The game folder's file system has room for the files, with a margin for
// its own bookkeeping (a block a file, and then some).
tarn::Outcome CheckRoom(const PatchSource& source, const ImportPlan& plan, const std::string& gameFolder) {
  constexpr std::uint64_t kMargin = 1 << 20;
  std::uint64_t needed = kMargin;
  // Two files of 100 KB need 1024 + 2 * (100 + 64) = 1352 KB: the fixed margin of 1 MB, then the
  // size and 64 KB more for each file.
  for (const PlannedCopy& copy : plan.copies) needed += source.files()[copy.source].size + (64 << 10);
  const std::optional<std::uint64_t> free = free_space::FreeBytes(gameFolder);
  // When the free space cannot be found out, the import goes on; only a known shortage refuses it.
  if (!free || *free >= needed) return {};
  return tarn::Outcome::Failed("the game folder's disk has " + std::to_string(*free >> 10) +
                               " KB free, and the patch "
                               "needs " +
                               std::to_string(needed >> 10) + " KB");
}

// A graphics patch whose VGAHEAD differs in size from the game's own is
// imported all the same (it may be meant for another copy of the game),
// with a word of warning.
void WarnOfGraphics(std::ostream& err, const PatchSource& source, const ImportPlan& plan, const std::string& gameId,
                    const std::string& gameFolder) {
  const std::string dataId = install::DataIdOf(gameId);
  const releases::FolderContents folder(gameFolder);
  const releases::FolderContents::Entry* own = folder.find("VGAHEAD." + dataId);
  for (const PlannedCopy& copy : plan.copies) {
    // Without a VGAHEAD of the game's own there is nothing to compare with, and no warning is
    // given.
    if (copy.role != CopyRole::kGraphics || own == nullptr) continue;
    // Of the graphics files only this one is compared: for the patch ID CAS it is the copy going
    // to VGAHEAD.CAS, whatever its name was in the source.
    if (!text::EqualIgnoringCase(copy.target, "VGAHEAD." + plan.id)) continue;
    const std::string warning =
        releases::VgaheadMismatch(source.files()[copy.source].size, own->size, gameId, releases::Known().table);
    if (!warning.empty()) err << "tarn import: a warning for the graphics patch " << plan.id << ": " << warning << "\n";
  }
}

// The lists that hold the ID: "GRAPHICS.WL6", or both joined by "and".
std::string ListsHolding(const Reading& reading, const std::string& id) {
  std::string names;
  for (const ListFile* list : {&reading.graphics, &reading.levels}) {
    bool holds = false;
    // The results are joined with "or", so an ID that stands twice in one list still names that
    // list once. Blanks after a listed ID do not count.
    for (const std::string& listed : list->ids()) holds = holds || text::RightTrimmed(listed) == id;
    if (holds) names += (names.empty() ? "" : " and ") + list->name;
  }
  return names;
}

// Whether the import goes on, when a listed patch already has its files:
// asked where someone can answer, else said and gone on with.
// What the game folder already holds of the import's files, as the user
// is told it, and the question that goes with it; empty when nothing.
std::pair<std::string, std::string> SameFilesSaid(const ImportOptions& options, const Reading& reading,
                                                  const ImportPlan& plan) {
  const std::string gameId = text::UpperCased(options.gameId);
  // The game's own files are asked about first, since PatchWithTheSameFiles passes by the
  // original's ID and would not report them. Both checks may read data files from the source,
  // which the const Reading allows because its pointer leads to a source that is not const.
  if (HoldsTheGamesOwnFiles(*reading.source, plan, reading.game.hostPath, install::DataIdOf(gameId)))
    return {"these are the game's own files (the same sizes and checksums), which its Original entry " +
                install::kOriginalPatchId + " plays already",
            "Import them all the same as " + plan.id + "?"};
  // Graphics IDs go before levels IDs, so when several patches match, the one named is the first
  // in that order.
  std::vector<std::string> listed = reading.graphics.ids();
  for (const std::string& id : reading.levels.ids()) listed.push_back(id);
  const std::optional<std::string> same = PatchWithTheSameFiles(*reading.source, plan, reading.game.hostPath, listed);
  if (!same) return {};
  return {"the patch " + *same + " of " + ListsHolding(reading, *same) +
              " already has these files (the same sizes and checksums)",
          "Import them again as " + plan.id + "?"};
}

bool GoesOnOverSameFiles(const ImportOptions& options, const Reading& reading, const ImportPlan& plan,
                         std::ostream& out, std::ostream& err) {
  const auto [said, question] = SameFilesSaid(options, reading, plan);
  if (said.empty()) return true;
  // With nobody to ask, the duplicate is only a warning and the import continues, so scripts do
  // not hang on a question. A dry run is not asked either, as it has nothing to agree to.
  if (!options.ask || options.dryRun) {
    err << "tarn import: a warning: " << ShownName(said) << "\n";
    return true;
  }
  out << "tarn import: " << ShownName(said) << "\n";
  if (options.ask(question)) return true;
  out << "Nothing was imported.\n";
  return false;
}

// Expects a plan that fills at least one list; the last return takes "not graphics" to mean
// levels.
const char* ListsWord(const ImportPlan& plan) {
  if (plan.graphics && plan.levels) return "graphics and levels lists";
  return plan.graphics ? "graphics list" : "levels list";
}

}  // namespace

// Returns 0 when the patch is installed or the dry run is through, and 1 when the import is
// refused, declined or fails. Usage errors have their own code, 2, given by ImportUsageError.
int ImportPatch(const ImportOptions& options, std::ostream& out, std::ostream& err) {
  const std::string gameId = text::UpperCased(options.gameId);
  const std::string what = "cannot import " + options.source + " for " + gameId;
  // A running TarnDeck could save a list over the new entry from its
  // editor, or be playing in the game folder: the import waits for it.
  const FolderLock lock(options.programFolder);
  // Only a lock held by someone else stops the import; a folder that cannot be locked at all does
  // not. A dry run may go on beside a running TarnDeck because it writes nothing. The lock object
  // lives until the function returns and so covers the writing too.
  if (lock.state() == FolderLock::State::kTaken && !options.dryRun) {
    const std::string running = FolderLock::HeldBy(options.programFolder, "leave it first");
    PrintRefusals(err, what, tarn::Outcome::Failed(running));
    return 1;
  }
  const DosDisk disk(options.drives, options.programFolder);
  // This has to stand before Read, so that the plan is made from the folder and lists as settling
  // leaves them. A dry run skips it, since settling may change files.
  if (!options.dryRun)
    for (const std::string& line : SettleCutOffWork(options.programFolder, disk))
      err << "tarn: " << ShownName(line) << "\n";
  Reading reading;
  if (const tarn::Outcome read = Read(options, gameId, disk, reading); !read.ok()) {
    PrintRefusals(err, what, read);
    return 1;
  }
  // Told before any refusal, because a skipped file can be the reason why the plan finds a file
  // missing.
  for (const std::string& skipped : reading.source->skipped())
    err << "tarn import: skipped " << ShownName(skipped) << "\n";
  std::vector<ListUpdate> lists;
  ImportPlan plan = Plan(options, gameId, reading, lists);
  // Room is only worth checking for a plan that can be carried out, so this is added when there is
  // no other refusal.
  if (plan.refusals.ok()) plan.refusals.add(CheckRoom(*reading.source, plan, reading.game.hostPath));
  if (!plan.refusals.ok()) {
    PrintRefusals(err, what, plan.refusals);
    return 1;
  }
  out << "tarn import: " << ShownName(options.source) << " for " << ShownName(gameId) << " in "
      << ShownName(reading.game.dosPath) << ", patch ID " << ShownName(plan.id)
      << (options.dryRun ? " (a dry run: nothing is changed)" : "") << "\n";
  // Comes after the refusals, so that nobody is asked about an import that cannot happen and no
  // file contents are compared for it.
  if (!GoesOnOverSameFiles(options, reading, plan, out, err)) return 1;
  if (!plan.titleChanges.empty())
    out << "tarn import: the title's characters that the PC's character set lacks were changed: "
        << ShownName(cp437::ChangesText(plan.titleChanges)) << "\n";
  WarnOfGraphics(err, *reading.source, plan, gameId, reading.game.hostPath);
  // By now the dry run has passed the same checks as a real import, so its "would copy" lines come
  // from the very plan that would be carried out.
  if (options.dryRun) {
    PrintLines(out, *reading.source, plan, lists, false);
    return 0;
  }
  const ImportTarget target{gameId, reading.game.hostPath, options.programFolder, disk};
  // The message below promises the old state, so it relies on CarryOutImport taking back its
  // finished steps before it returns a failure.
  if (const tarn::Outcome done = CarryOutImport(*reading.source, plan, target, lists, options.afterStep); !done.ok()) {
    err << "tarn import: " << ShownName(done.message())
        << "\nNothing was imported: the game folder and the lists are as they were.\n";
    return 1;
  }
  // Printed only after success, so "copied" and "added" are not said of work that was undone.
  PrintLines(out, *reading.source, plan, lists, true);
  out << "Choose the patch in the game's " << ListsWord(plan) << " in TarnDeck, then play.\n";
  return 0;
}

namespace {

// Whether the argument at `i` is the option, as "--id X" (`i` moves on to
// the value) or "--id=X"; a missing value is a complaint.
bool OptionValue(const std::vector<std::string>& arguments, std::size_t& i, const std::string& option,
                 std::optional<std::string>& value, std::string& complaint) {
  const std::string& argument = arguments[i];
  // "--id=" sets an empty value, which is not the same as leaving the option out.
  if (argument.rfind(option + "=", 0) == 0) {
    value = argument.substr(option.size() + 1);
    return true;
  }
  if (argument != option) return false;
  // True is returned here as well, for the option was recognised; the caller has to look at
  // `complaint` before it relies on the value.
  if (i + 1 >= arguments.size()) {
    complaint = option + " needs a value";
    return true;
  }
  // The next argument is taken whatever it looks like, so a title may begin with a dash.
  value = arguments[++i];
  return true;
}

int ImportUsageError(const std::string& complaint) {
  std::cerr << "tarn import: " << ShownName(complaint) << "\nTry 'tarn import --help'.\n";
  return 2;
}

}  // namespace

int RunImportCommand(const std::vector<std::string>& arguments,
                     const std::function<std::string(const std::string&)>& programFolderOf) {
  ImportOptions options;
  std::optional<std::string> program;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::string complaint;
    // Help is given as soon as it is met, even if the arguments before it are incomplete; a faulty
    // option further left is reported first.
    if (argument == "--help" || argument == "-h") {
      std::cout << ImportUsage();
      return 0;
    }
    if (argument == "--dry-run") {
      options.dryRun = true;
    } else if (OptionValue(arguments, i, "--id", options.id, complaint) ||
               OptionValue(arguments, i, "--title", options.title, complaint) ||
               OptionValue(arguments, i, "--program", program, complaint)) {
      if (!complaint.empty()) return ImportUsageError(complaint);
    } else if (argument.size() > 1 && argument[0] == '-') {
      const std::string nearest = NearestWord(argument, {"--id", "--title", "--dry-run", "--program", "--help"});
      return ImportUsageError("unknown option " + argument +
                              (nearest.empty() ? "" : "; did you mean " + nearest + "?"));
    } else {
      // A lone "-" lands here too. Any longer argument with a leading dash is taken for an option,
      // so a source with such a name is written as ./-name.
      positional.push_back(argument);
    }
  }
  // Too few arguments get a question with an example; with too many, the third is the one named.
  if (positional.size() != 2)
    return ImportUsageError(positional.size() < 2
                                ? "which game and patch? (a game ID and the patch's folder or .zip archive, such "
                                  "as WL6 castle.zip)"
                                : "unexpected argument " + positional[2]);
  options.gameId = positional[0];
  options.source = positional[1];
  // Without --program the function gets an empty string and settles on the folder itself.
  options.programFolder = programFolderOf(program.value_or(""));
  options.drives = DosDisk::DrivesFromSetting(std::getenv("TARNDECK_DRIVES"));
  // Left unset when the input is no terminal, which GoesOnOverSameFiles takes as "warn and go on".
  if (StandardInputIsTerminal())
    options.ask = [](const std::string& question) { return tarn::AnsweredYes(std::cin, std::cout, question); };
  return ImportPatch(options, std::cout, std::cerr);
}

// The list of games and the default rules come from functions, so they need no change here. The
// file names and families are written out as plain text and have to be kept in step with what
// PlanImport accepts.
std::string ImportUsage() {
  return std::string("Usage: tarn ") + kImportUsageLine + "\n\n" +
         HelpParagraph("Installs a downloaded patch for GAME, a game of the program folder's " +
                       install::kMainMenuFile + " (" + GameIdList() +
                       "). SOURCE is the patch's folder or .zip archive. Its data files with the game's "
                       "extension, in any case and in any folder of it, are copied into the game's folder "
                       "with the patch ID as extension, never over a file: VSWAP, VGA* and AUD* make a "
                       "graphics patch, MAPHEAD with GAMEMAPS or MAPTEMP a levels patch, and each gets an "
                       "entry at the end of GRAPHICS.<GAME> or LEVELS.<GAME>. A README* or *.TXT file "
                       "becomes README.<ID>, which ? shows in the lists.") +
         "\n" +
         HelpParagraph(
             "A family of files is taken only whole: MAPHEAD with GAMEMAPS or MAPTEMP, VGAHEAD with VGAGRAPH "
             "and VGADICT, AUDIOHED with AUDIOT; VSWAP alone.") +
         "\n" + OptionHelp("--id ID", "the patch ID, one to three letters or digits; default: " + FreeIdRule()) +
         OptionHelp("--title TEXT", "the title in the lists; default: " + SourceTitleRule()) +
         OptionHelp("--dry-run", "show what would be done, and change nothing") +
         OptionHelp("--program DIR", "the program folder; default: " + ProgramFolderRule()) +
         "\n"
         "Example:\n"
         "  tarn import WL6 ~/Downloads/castle.zip --title \"Castle of shadows\" --dry-run\n"
         "  tarn import WL6 ~/Downloads/castle.zip --title \"Castle of shadows\"\n";
}

}  // namespace td
