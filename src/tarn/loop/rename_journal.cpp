#include "tarn/loop/rename_journal.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "install/file_names.h"
#include "install/menu_columns.h"
#include "install/saved_games.h"
#include "install/swap_families.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/durable_files.h"
#include "platform/dos/host_folder.h"
#include "platform/text/shown_text.h"
#include "platform/text/text.h"
#include "tarn/common/program_files.h"

namespace td {
namespace {

const std::string kHeader =
    "# Renames of a running TARNDECK.BAT (folder, old name, new name); tarn undoes them at its next start\n";
// Where a journal that cannot be undone whole is kept: TARNDECK.JN1 ... JN9.
const std::string kKeptStem = "TARNDECK.JN";
constexpr int kKeptNames = 9;

std::string JournalPath(const std::string& programFolder) {
  return host_folder::Join(programFolder, host_folder::FindEntry(programFolder, install::kRenameJournal));
}

// A tab or a line end in a name would make its line ambiguous.
bool Recordable(const std::string& text) { return text.find_first_of("\t\r\n") == std::string::npos; }

std::string LineOf(const RenameStep& step) { return step.folder + "\t" + step.from + "\t" + step.to + "\n"; }

std::optional<RenameStep> ParseLine(const std::string& line) {
  if (line.empty() || line[0] == '#') return std::nullopt;
  std::size_t first = line.find('\t');
  std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
  if (second == std::string::npos || line.find('\t', second + 1) != std::string::npos) return std::nullopt;
  RenameStep step{line.substr(0, first), line.substr(first + 1, second - first - 1), line.substr(second + 1)};
  if (step.folder.empty() || step.from.empty() || step.to.empty()) return std::nullopt;
  return step;
}

std::vector<RenameStep> ReadSteps(const std::string& text) {
  std::vector<RenameStep> steps;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // A line cut off by the kill that came while it was written names a
    // rename that never began; its fields fail to parse or name no file.
    if (std::optional<RenameStep> step = ParseLine(text.substr(start, end - start))) steps.push_back(*step);
    start = end + 1;
  }
  return steps;
}

// An entry of the folder equal to `name` ignoring case: DOS could not tell
// the two apart, so the old name counts as taken in any spelling.
bool TakenInAnyCase(const std::string& folder, const std::string& name) {
  const std::string entry = host_folder::FindEntry(folder, name);
  return text::EqualIgnoringCase(entry, name) && host_folder::Exists(host_folder::Join(folder, entry));
}

// Every file is back under the name it had before its rename, spelt as it
// was (a rename never begun left it there too).
bool AllBack(const std::vector<RenameStep>& steps) {
  return std::all_of(steps.begin(), steps.end(), [](const RenameStep& step) {
    return host_folder::Exists(host_folder::Join(step.folder, step.from));
  });
}

bool SameHostFolder(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

// The host folders of the games of TARNDECK.CFG and the add-ons of
// ADDON.CFG: the only places a launch batch renames in.
std::vector<std::string> InstallationFolders(const std::string& programFolder, const DosDisk& disk) {
  std::vector<std::string> folders;
  std::vector<std::string> lines;
  if (tarn_files::ReadMenuFileLines(programFolder, install::kMainMenuFile, lines)) {
    for (const tarn_files::GameLine& game : tarn_files::GameLines(lines))
      if (!game.path.empty()) folders.push_back(disk.toHostPath(game.path));
  }
  if (tarn_files::ReadMenuFileLines(programFolder, install::kAddonFile, lines)) {
    for (const std::string& line : lines) {
      const std::string path = install::ReadField(line, install::MenuFileKind::kAddons, install::MenuField::kPath);
      if (!path.empty()) folders.push_back(disk.toHostPath(path));
    }
  }
  return folders;
}

bool PlainName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

// Why the undo may not make a rename a journal names; empty when it may: a
// launch batch only changes the extension of a file of a game or add-on
// folder (a family file to ORG or to a patch ID and back).
std::string Distrust(const RenameStep& step, const std::vector<std::string>& folders) {
  auto ours = [&step](const std::string& folder) { return SameHostFolder(folder, step.folder); };
  if (std::none_of(folders.begin(), folders.end(), ours))
    return step.folder + " is no game or add-on folder of " + install::kMainMenuFile + " or " + install::kAddonFile;
  if (!PlainName(step.from) || !PlainName(step.to) ||
      !text::EqualIgnoringCase(dos_names::SplitAtLastDot(step.from).name, dos_names::SplitAtLastDot(step.to).name))
    return step.from + " -> " + step.to + " is more than a change of extension";
  return "";
}

class Undo {
 public:
  void step(const RenameStep& step) {
    const std::string now = host_folder::Join(step.folder, step.to);
    const bool moved = host_folder::IsOrdinaryFile(now);
    const bool oldTaken = TakenInAnyCase(step.folder, step.from);
    if (!moved && oldTaken) return;  // never done, or already undone
    if (!moved) {
      say("neither " + step.from + " nor " + step.to + " is in " + step.folder);
    } else if (oldTaken) {
      say("left " + step.to + " in " + step.folder + " as it is: " + host_folder::FindEntry(step.folder, step.from) +
          " exists");
    } else if (int error = durable_files::MoveWithoutReplacing(now, host_folder::Join(step.folder, step.from))) {
      failed_ = true;
      say("could not put back " + step.to + " in " + step.folder + " as " + step.from + " (DOS error " +
          std::to_string(dos_error::FromErrno(error)) + ")");
    } else {
      ++undone_;
    }
  }
  void all(const std::vector<RenameStep>& steps) {
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) this->step(*step);
  }
  void say(const std::string& line) { lines_.push_back(line); }
  int undone() const { return undone_; }
  // A rename failed: trying again later may do better.
  bool failed() const { return failed_; }
  std::vector<std::string>& lines() { return lines_; }

 private:
  std::vector<std::string> lines_;
  int undone_ = 0;
  bool failed_ = false;
};

// The journal under the first free TARNDECK.JN<n>; that name, or empty.
std::string KeepJournal(const std::string& programFolder, const std::string& path) {
  for (int number = 1; number <= kKeptNames; ++number) {
    const std::string name = kKeptStem + std::to_string(number);
    if (TakenInAnyCase(programFolder, name)) continue;
    if (durable_files::MoveWithoutReplacing(path, host_folder::Join(programFolder, name)) == 0) {
      durable_files::SyncFolder(programFolder);
      return name;
    }
  }
  return "";
}

bool Reverses(const RenameStep& step, const RenameStep& done) {
  return step.folder == done.folder && step.from == done.to && text::EqualIgnoringCase(step.to, done.from);
}

bool SameStep(const RenameStep& a, const RenameStep& b) {
  return a.folder == b.folder && a.from == b.from && a.to == b.to;
}

// The journal's renames but those of `settled`, each taken out once.
std::vector<RenameStep> Without(std::vector<RenameStep> steps, const std::vector<RenameStep>& settled) {
  for (const RenameStep& step : settled) {
    auto found = std::find_if(steps.rbegin(), steps.rend(), [&](const RenameStep& s) { return SameStep(s, step); });
    if (found != steps.rend()) steps.erase(std::next(found).base());
  }
  return steps;
}

// The renames of a journal whose file is not under its old name, as the
// disk shows, last first.
std::vector<RenameStep> NotBack(const std::vector<RenameStep>& steps) {
  std::vector<RenameStep> left;
  for (auto step = steps.rbegin(); step != steps.rend(); ++step)
    if (!host_folder::Exists(host_folder::Join(step->folder, step->from))) left.push_back(*step);
  return left;
}

std::string ErrorText(int error) {
  const std::string_view plain = dos_error::PlainText(error);
  return plain.empty() ? "DOS error " + std::to_string(error) : std::string(plain);
}

// Why a file is still under its new name: the failure of the rename that
// was to put it back, or no such rename at all (a ren whose folder could
// not be read finds nothing to rename).
std::string WhyNotBack(const RenameStep& done, const std::vector<std::pair<RenameStep, int>>& failures) {
  for (const auto& [step, error] : failures)
    if (Reverses(step, done)) return "renaming it back failed (" + ErrorText(error) + ")";
  return "nothing renamed it back";
}

std::vector<std::string> NotPutBackLines(const std::vector<RenameStep>& left,
                                         const std::vector<std::pair<RenameStep, int>>& failures) {
  std::vector<std::string> lines = {"not every file is back under its name after " + install::kLaunchScript + "; " +
                                    install::kRenameJournal +
                                    " stays, and the next start of tarn puts them back (`tarn check` shows the "
                                    "renames)"};
  for (auto step = left.rbegin(); step != left.rend(); ++step)
    lines.push_back(host_folder::Join(step->folder, step->to) + " is not back as " + step->from + ": " +
                    WhyNotBack(*step, failures));
  return lines;
}

std::string ExtensionOf(const std::string& name) { return text::UpperCased(dos_names::SplitAtLastDot(name).extension); }

// A save the game made during the play, carried out with the levels patch
// under the names it was carried in as (SAVEGAM0.WL6 to SAVEGAM0.B01, as
// an earlier rename of the batch took MAPHEAD.B01 to MAPHEAD.WL6): no
// rename brought it in, so none is to take it back, and it stays with the
// patch it was made in.
bool CarriesNewSave(const RenameStep& step, const std::vector<RenameStep>& done) {
  if (!install::IsSavedGame(step.from) || !install::IsSavedGame(step.to)) return false;
  const std::string from = ExtensionOf(step.from), to = ExtensionOf(step.to);
  if (to == install::kBackupExtension) return false;
  return std::any_of(done.begin(), done.end(), [&](const RenameStep& earlier) {
    return earlier.folder == step.folder && ExtensionOf(earlier.from) == to && ExtensionOf(earlier.to) == from;
  });
}

}  // namespace

RenameJournal::RenameJournal(std::string programFolder, std::function<void(int)> afterRename)
    : programFolder_(std::move(programFolder)),
      path_(host_folder::Join(programFolder_, install::kRenameJournal)),
      afterRename_(std::move(afterRename)) {}

std::vector<RenameStep>::iterator RenameJournal::putBack(const RenameStep& step) {
  auto found = std::find_if(outstanding_.rbegin(), outstanding_.rend(),
                            [&step](const RenameStep& done) { return Reverses(step, done); });
  return found == outstanding_.rend() ? outstanding_.end() : std::next(found).base();
}

int RenameJournal::beforeRenames(const std::vector<RenameStep>& steps) {
  std::string text;
  for (const RenameStep& step : steps) {
    if (!Recordable(step.folder) || !Recordable(step.from) || !Recordable(step.to))
      return refusal_ = dos_error::kBadFileName;
    if (putBack(step) == outstanding_.end()) text += LineOf(step);
  }
  if (text.empty()) return dos_error::kNone;
  if (!started_ && !host_folder::Exists(path_)) text = kHeader + text;
  if (int error = durable_files::AppendDurably(path_, text)) return refusal_ = dos_error::FromErrno(error);
  started_ = true;
  return dos_error::kNone;
}

std::string RenameJournal::spellingOf(const RenameStep& step) {
  auto done = putBack(step);
  return done == outstanding_.end() ? step.to : done->from;
}

void RenameJournal::failed(const RenameStep& step, int dosError) { failures_.emplace_back(step, dosError); }

std::optional<std::pair<RenameStep, int>> RenameJournal::firstFailure() const {
  if (failures_.empty()) return std::nullopt;
  return failures_.front();
}

void RenameJournal::renamed(const RenameStep& step) {
  auto done = putBack(step);
  if (done != outstanding_.end())
    outstanding_.erase(done);
  else if (settling_ || CarriesNewSave(step, done_))
    settled_.push_back(step);
  else
    outstanding_.push_back(step);
  done_.push_back(step);
  ++renamesDone_;
  if (afterRename_) afterRename_(renamesDone_);
}

// The folder is not flushed after the removal: a journal that a power cut
// brings back belongs to a batch that ran to its end, and undoing it at the
// next start gives the folder its state from before that batch, which is
// the state the batch ended in.
std::vector<std::string> RenameJournal::finish(bool putBackAll) {
  const bool mustBeBack = putBackAll || refusal_ != 0;
  const std::vector<RenameStep> left = std::move(outstanding_);
  const std::vector<std::pair<RenameStep, int>> failures = std::move(failures_);
  const std::vector<RenameStep> settled = std::move(settled_);
  settled_.clear();
  done_.clear();
  settling_ = false;
  started_ = false;
  refusal_ = 0;
  outstanding_.clear();
  failures_.clear();
  kept_ = false;
  std::string text;
  const tarn_files::FileRead read = tarn_files::ReadBoundedFile(programFolder_, install::kRenameJournal, text);
  if (read != tarn_files::FileRead::kRead) {
    if (!host_folder::IsOrdinaryFile(path_)) return {};
    kept_ = true;
    const std::string problem = tarn_files::PastBound(read) ? tarn_files::ReadProblem(install::kRenameJournal, read)
                                                            : "cannot read " + install::kRenameJournal;
    return {problem + " in " + programFolder_ + "; it stays for the next start"};
  }
  const std::vector<RenameStep> steps = Without(ReadSteps(text), settled);
  if (!mustBeBack) {
    if (left.empty() && AllBack(steps)) {
      std::remove(path_.c_str());
      return {};
    }
    // Undoing it now would meet what made the put-back fail; the next
    // start does it, and a play of the folder meanwhile is refused.
    kept_ = true;
    return NotPutBackLines(left.empty() ? NotBack(steps) : left, failures);
  }
  Undo undo;
  if (!AllBack(steps)) {
    undo.all(steps);
    if (!AllBack(steps)) {
      kept_ = true;
      std::vector<std::string> lines = {install::kLaunchScript +
                                        " left files renamed that could not all be put back; " +
                                        install::kRenameJournal + " stays for the next start"};
      lines.insert(lines.end(), undo.lines().begin(), undo.lines().end());
      return lines;
    }
  }
  std::vector<std::string> lines;
  if (undo.undone() > 0)
    lines.push_back("put back " + std::to_string(undo.undone()) + " renames that " + install::kLaunchScript +
                    " left undone");
  std::remove(path_.c_str());
  return lines;
}

bool HasRenameJournal(const std::string& programFolder) {
  return host_folder::IsOrdinaryFile(JournalPath(programFolder));
}

std::string MvCommand(const std::string& from, const std::string& to) {
  return "mv -n -- " + ShellQuoted(from) + " " + ShellQuoted(to);
}

// The undo played on paper: each rename sees the names the ones before it
// gave back.
std::vector<std::string> RenamesToFinishJournal(const std::string& programFolder, const std::string& onlyIn) {
  std::string text;
  if (!tarn_files::ReadFolderFile(programFolder, install::kRenameJournal, text)) return {};
  const std::vector<RenameStep> steps = ReadSteps(text);
  std::map<std::string, bool> present;  // lower-case host path: there after the renames so far
  auto there = [&present](const std::string& folder, const std::string& name, bool anyCase) {
    auto known = present.find(text::LowerCased(host_folder::Join(folder, name)));
    if (known != present.end()) return known->second;
    return anyCase ? TakenInAnyCase(folder, name) : host_folder::IsOrdinaryFile(host_folder::Join(folder, name));
  };
  std::vector<std::string> commands;
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    if (!onlyIn.empty() && !SameHostFolder(step->folder, onlyIn)) continue;
    if (!there(step->folder, step->to, false) || there(step->folder, step->from, true)) continue;
    commands.push_back(
        MvCommand(host_folder::Join(step->folder, step->to), host_folder::Join(step->folder, step->from)));
    present[text::LowerCased(host_folder::Join(step->folder, step->to))] = false;
    present[text::LowerCased(host_folder::Join(step->folder, step->from))] = true;
  }
  return commands;
}

std::vector<std::string> UndoRenameJournal(const std::string& programFolder, const DosDisk& disk) {
  std::string text;
  const tarn_files::FileRead read = tarn_files::ReadBoundedFile(programFolder, install::kRenameJournal, text);
  if (tarn_files::PastBound(read))
    return {tarn_files::ReadProblem(install::kRenameJournal, read) +
            " to be a journal tarn wrote; it is left as it is (remove it once the game folders are in order)"};
  if (read != tarn_files::FileRead::kRead) return {};
  const std::vector<RenameStep> steps = ReadSteps(text);
  const std::vector<std::string> folders = InstallationFolders(programFolder, disk);
  std::vector<RenameStep> trusted;
  std::vector<std::string> distrusted;
  for (const RenameStep& step : steps) {
    const std::string why = Distrust(step, folders);
    if (why.empty())
      trusted.push_back(step);
    else
      distrusted.push_back("left alone: " + why);
  }
  Undo undo;
  undo.all(trusted);
  for (const std::string& line : distrusted) undo.say(line);
  const std::string path = JournalPath(programFolder);
  if (distrusted.empty() && AllBack(trusted)) {
    if (int error = durable_files::RemoveDurably(path))
      undo.say("cannot remove " + install::kRenameJournal + " from " + programFolder + " (errno " +
               std::to_string(error) + ")");
  } else if (distrusted.empty() && undo.failed()) {
    undo.say(install::kRenameJournal + " stays for the next start");
  } else if (std::string kept = KeepJournal(programFolder, path); !kept.empty()) {
    undo.say("kept the journal as " + kept + " in " + programFolder + " for you to read");
  } else {
    undo.say("kept " + install::kRenameJournal + " in " + programFolder + " (no free TARNDECK.JN1 to JN9)");
  }
  std::vector<std::string> lines = {"undid " + std::to_string(undo.undone()) + " of " + std::to_string(steps.size()) +
                                    " renames of an interrupted " + install::kLaunchScript + " (" +
                                    install::kRenameJournal + ")"};
  lines.insert(lines.end(), undo.lines().begin(), undo.lines().end());
  return lines;
}

}  // namespace td
