/*
 * Works out on a list of names alone, with nothing on the disk touched, what the swap-in renames
 * would make of a game folder. The lines are followed one after another over pairs of current name
 * and folder name, so each line sees what the earlier ones did. The folder name in a pair stays as
 * it was, which is how the patch's files can be told from the game's own afterwards.
 */
#include "tarn/loop/stage_names.h"

#include <algorithm>

#include "install/saved_games.h"
#include "install/swap_families.h"
#include "platform/dos/dos_disk.h"
#include "platform/text/text.h"

namespace td {

namespace {

std::string ExtensionOf(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? "" : name.substr(dot + 1);
}

class FollowedNames {
 public:
  explicit FollowedNames(const std::vector<std::string>& names) {
    for (const std::string& name : names) files_.push_back({name, name});
    sort();
  }

  bool exists(const std::string& pattern) const {
    return std::any_of(files_.begin(), files_.end(),
                       [&](const StagedName& file) { return WildcardMatch(pattern, file.name); });
  }

  // One ren, as the disk does it: each match in name order, none onto a
  // name that is taken.
  void rename(const std::string& from, const std::string& to) {
    // The matches are gathered before the first rename: a file whose new name matches `from` as
    // well is not renamed a second time.
    std::vector<std::string> sources;
    for (const StagedName& file : files_)
      if (WildcardMatch(from, file.name)) sources.push_back(file.name);
    for (const std::string& source : sources) {
      const std::string target = RenamedName(source, to);
      // Tested against the names as they stand now, so a name freed by an earlier source of the
      // same ren may be taken.
      if (std::any_of(files_.begin(), files_.end(),
                      [&](const StagedName& file) { return text::EqualIgnoringCase(file.name, target); }))
        continue;
      for (StagedName& file : files_)
        if (file.name == source) file.name = target;
    }
    sort();
  }

  // Follows "if exist MARKER ren FROM TO".
  void follow(const std::string& line) {
    // A line of any other shape changes nothing: "if not exist A ren B C" has seven words and is
    // passed over.
    const std::vector<std::string> words = text::WhitespaceWords(line);
    if (words.size() == 6 && text::EqualIgnoringCase(words[0], "if") && text::EqualIgnoringCase(words[1], "exist") &&
        text::EqualIgnoringCase(words[3], "ren") && exists(words[2]))
      rename(words[4], words[5]);
  }

  const std::vector<StagedName>& files() const { return files_; }

 private:
  void sort() {
    std::sort(files_.begin(), files_.end(), [](const StagedName& a, const StagedName& b) { return a.name < b.name; });
  }

  std::vector<StagedName> files_;
};

}  // namespace

std::vector<StagedName> NamesAfterSwapIn(const std::vector<std::string>& folderNames, const install::SwapIds& ids) {
  FollowedNames names(folderNames);
  for (const std::string& line : install::SwapInLines(ids)) names.follow(line);
  std::vector<StagedName> staged;
  // Both names are tested, so a saved game stays out even when a ren gave it another name.
  for (const StagedName& file : names.files())
    if (!install::IsSavedGame(file.name) && !install::IsSavedGame(file.source)) staged.push_back(file);
  return staged;
}

std::vector<StagedName> PatchFilesOf(const std::vector<StagedName>& staged, const std::string& dataId) {
  std::vector<StagedName> patch;
  for (const StagedName& file : staged)
    if (file.name != file.source && text::EqualIgnoringCase(ExtensionOf(file.name), dataId) &&
        !text::EqualIgnoringCase(ExtensionOf(file.source), install::kBackupExtension))
      patch.push_back(file);
  return patch;
}

}  // namespace td
