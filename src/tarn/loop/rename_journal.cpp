#include "tarn/loop/rename_journal.h"

#include <cstdio>
#include <optional>

#include "install/file_names.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/durable_files.h"
#include "platform/dos/host_folder.h"
#include "platform/text/text.h"
#include "tarn/common/program_files.h"

namespace td {
namespace {

const std::string kHeader =
    "# Renames of a running TARNDECK.BAT (folder, old name, new name); tarn undoes them at its next start\n";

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
      say("left " + step.to + " in " + step.folder + " as it is: " +
          host_folder::FindEntry(step.folder, step.from) + " exists");
    } else if (int error = durable_files::MoveWithoutReplacing(now, host_folder::Join(step.folder, step.from))) {
      say("could not put back " + step.to + " in " + step.folder + " as " + step.from + " (DOS error " +
          std::to_string(dos_error::FromErrno(error)) + ")");
    } else {
      ++undone_;
    }
  }
  void say(const std::string& line) { lines_.push_back(line); }
  int undone() const { return undone_; }
  std::vector<std::string>& lines() { return lines_; }

 private:
  std::vector<std::string> lines_;
  int undone_ = 0;
};

}  // namespace

RenameJournal::RenameJournal(std::string programFolder, std::function<void(int)> afterRename)
    : path_(host_folder::Join(programFolder, install::kRenameJournal)), afterRename_(std::move(afterRename)) {}

int RenameJournal::beforeRenames(const std::vector<RenameStep>& steps) {
  std::string text = started_ || host_folder::Exists(path_) ? "" : kHeader;
  for (const RenameStep& step : steps) {
    if (!Recordable(step.folder) || !Recordable(step.from) || !Recordable(step.to))
      return dos_error::kBadFileName;
    text += LineOf(step);
  }
  if (int error = durable_files::AppendDurably(path_, text)) return dos_error::FromErrno(error);
  started_ = true;
  return dos_error::kNone;
}

void RenameJournal::renamed(const RenameStep&) {
  ++renamesDone_;
  if (afterRename_) afterRename_(renamesDone_);
}

// The folder is not flushed after the removal: a journal that a power cut
// brings back belongs to a batch that ran to its end, and undoing it at the
// next start gives the folder its state from before that batch, which is
// the state the batch ended in.
void RenameJournal::finish() {
  if (host_folder::Exists(path_)) std::remove(path_.c_str());
  started_ = false;
}

bool HasRenameJournal(const std::string& programFolder) {
  return host_folder::IsOrdinaryFile(JournalPath(programFolder));
}

std::vector<std::string> UndoRenameJournal(const std::string& programFolder) {
  std::string text;
  if (!tarn_files::ReadFolderFile(programFolder, install::kRenameJournal, text)) return {};
  const std::vector<RenameStep> steps = ReadSteps(text);
  Undo undo;
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) undo.step(*step);
  if (int error = durable_files::RemoveDurably(JournalPath(programFolder))) {
    undo.say("cannot remove " + install::kRenameJournal + " from " + programFolder + " (errno " +
             std::to_string(error) + ")");
  }
  std::vector<std::string> lines = {"undid " + std::to_string(undo.undone()) + " of " +
                                    std::to_string(steps.size()) + " renames of an interrupted " +
                                    install::kLaunchScript + " (" + install::kRenameJournal + ")"};
  lines.insert(lines.end(), undo.lines().begin(), undo.lines().end());
  return lines;
}

}  // namespace td
