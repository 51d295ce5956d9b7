#include "platform/interpreter/script_preview.h"

#include <algorithm>

#include "platform/dos/dos_names.h"
#include "platform/interpreter/batch_parser.h"
#include "platform/text/text.h"

namespace td {

namespace {

bool Is(const std::string& word, const char* command) { return text::EqualIgnoringCase(word, command); }

// The game folder's names as the renames change them, in name order as
// the interpreter's ren takes them.
class Names {
 public:
  // The ordinary files of the folder a DOS path names, as find-first gives them.
  void load(const DosDisk& disk, const std::string& dosFolder) {
    names_.clear();
    const std::string pattern = dosFolder + (dosFolder.ends_with('\\') ? "*" : "\\*");
    for (const std::string& path : disk.matchFiles(pattern)) names_.push_back(path.substr(path.rfind('/') + 1));
    std::sort(names_.begin(), names_.end());
  }

  bool exists(const std::string& pattern) const {
    return std::any_of(names_.begin(), names_.end(),
                       [&](const std::string& name) { return WildcardMatch(pattern, name); });
  }

  // The renames of one ren, done on the names; a new name taken already is
  // not renamed, as on disk.
  std::vector<std::string> rename(const std::string& from, const std::string& to) {
    std::vector<std::string> done;
    std::vector<std::string> sources;
    for (const std::string& name : names_)
      if (WildcardMatch(from, name)) sources.push_back(name);
    for (const std::string& source : sources) {
      std::string target = spellingOf(source, RenamedName(source, to));
      if (std::any_of(names_.begin(), names_.end(),
                      [&](const std::string& name) { return text::EqualIgnoringCase(name, target); }))
        continue;
      std::replace(names_.begin(), names_.end(), source, target);
      moves_.emplace_back(source, target);
      done.push_back(source + " " + target);
    }
    std::sort(names_.begin(), names_.end());
    return done;
  }

 private:
  // A file that goes back gets the letters it had (as the journal gives them).
  std::string spellingOf(const std::string& source, const std::string& target) const {
    for (auto move = moves_.rbegin(); move != moves_.rend(); ++move)
      if (move->second == source && text::EqualIgnoringCase(move->first, target)) return move->first;
    return target;
  }

  std::vector<std::string> names_;
  std::vector<std::pair<std::string, std::string>> moves_;
};

// The wrapper's command line with the game line's arguments, as the
// interpreter gives them to it.
std::string WrapperRuns(const std::string& gameLine, const WrapperLookup& wrapperOf) {
  const std::string line = batch::TrimLeft(gameLine);
  const std::size_t end = line.find_first_of(" \t");
  const std::string word = line.substr(0, end);
  const std::optional<WrapperRun> wrapper = wrapperOf ? wrapperOf(word) : std::nullopt;
  if (!wrapper) return "";
  std::vector<std::string> parameters{word};
  if (end != std::string::npos)
    for (std::string& argument : batch::SplitWords(line.substr(end), true)) parameters.push_back(argument);
  return wrapper->engine + ": " +
         batch::SubstituteParameters(wrapper->commandLine + " %1 %2 %3 %4 %5 %6 %7 %8 %9", parameters);
}

}  // namespace

LaunchPreview PreviewLaunch(const std::vector<std::string>& scriptLines, const DosDisk& disk,
                            const WrapperLookup& wrapperOf) {
  LaunchPreview preview;
  Names names;
  bool afterGame = false;
  for (const std::string& line : scriptLines) {
    std::vector<std::string> words = text::WhitespaceWords(line);
    if (words.empty() || words[0][0] == '@') continue;
    // The one label before the end is the put-back's; a drive line changes nothing.
    if (words[0][0] == ':') {
      afterGame = true;
      continue;
    }
    if (words[0].back() == ':') continue;
    if (Is(words[0], "cd") && words.size() >= 2 && preview.folder.empty()) {
      // cd takes the rest of its line, as the interpreter does: a folder may hold blanks.
      const std::string path = batch::StripQuotes(batch::Trim(batch::TrimLeft(line).substr(words[0].size())));
      preview.folder = disk.toHostPath(path);
      names.load(disk, path);
      continue;
    }
    if (Is(words[0], "goto")) break;
    if (Is(words[0], "if") && words.size() >= 3 && words[1].rfind("\"%1\"", 0) == 0) continue;
    bool run = true;
    if (Is(words[0], "if") && words.size() >= 4 && Is(words[1], "exist")) {
      run = names.exists(words[2]);
      if (run && Is(words[3], "goto")) {
        preview.notStarted = "the folder still holds " + words[2] +
                             " from an earlier play: the launch would put that back and not start the game";
        break;
      }
      words.erase(words.begin(), words.begin() + 3);
      if (Is(words[0], "goto")) continue;
    }
    if (Is(words[0], "ren") && words.size() == 3) {
      if (!run) continue;
      std::vector<std::string>& list = afterGame ? preview.putBack : preview.swapIn;
      for (const std::string& rename : names.rename(words[1], words[2])) list.push_back(rename);
      // What the put-back moves to the patch's names takes whatever the game
      // made under the pattern too; the game's own files coming back do not.
      const bool toPatch = !text::EqualIgnoringCase(words[1].substr(words[1].find('.') + 1), "ORG");
      if (afterGame && toPatch && dos_names::HasWildcards(words[1]))
        preview.alsoPutBack.push_back(words[1] + " " + words[2]);
      continue;
    }
    if (!afterGame && preview.game.empty()) {
      preview.game = text::RightTrimmed(line);
      preview.gameRuns = WrapperRuns(preview.game, wrapperOf);
    }
  }
  return preview;
}

namespace {

// Whether a put-back pattern takes a save the game writes, SAVEGAM0 under
// the pattern's extension: the levels family's pattern does, a graphics
// family's (VGA*, AUD*) does not.
bool TakesASavedGame(const std::string& pattern) {
  const std::size_t dot = pattern.rfind('.');
  const std::string extension = dot == std::string::npos ? "" : pattern.substr(dot);
  return WildcardMatch(pattern, "SAVEGAM0" + extension);
}

}  // namespace

std::vector<std::string> PreviewLines(const LaunchPreview& preview) {
  std::vector<std::string> lines = {"In " + preview.folder + ":"};
  if (!preview.notStarted.empty()) return {lines[0], "  " + preview.notStarted};
  lines.push_back("Before the game:");
  for (const std::string& rename : preview.swapIn) lines.push_back("  ren " + rename);
  if (preview.swapIn.empty()) lines.push_back("  (no renames)");
  lines.push_back("The game: " + preview.game);
  if (!preview.gameRuns.empty()) lines.push_back("  which runs " + preview.gameRuns);
  lines.push_back("After the game (put back):");
  for (const std::string& rename : preview.putBack) lines.push_back("  ren " + rename);
  if (preview.putBack.empty()) lines.push_back("  (no renames)");
  for (const std::string& also : preview.alsoPutBack) {
    const std::vector<std::string> words = text::WhitespaceWords(also);
    lines.push_back("  and any file the game makes that matches " + words[0] +
                    (TakesASavedGame(words[0]) ? " (such as a new saved game)" : "") + " goes to " + words[1]);
  }
  return lines;
}

}  // namespace td
