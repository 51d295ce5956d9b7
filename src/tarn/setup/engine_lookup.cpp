/*
 * Resolves an engine, a command line or a DOSBox runner to the program file on the host that would
 * run. Each Find function tries its places in a fixed order and answers a FoundProgram holding
 * either the path and how it was found, or an empty path and lookedFor, a phrase callers put after
 * "looked for". PATH's folders, the game folder and the two callbacks come in through
 * EngineSearch, so nothing but FromEnvironment reads the environment here.
 */
#include "tarn/setup/engine_lookup.h"

#include <cstdlib>

#include "platform/dos/host_folder.h"
#include "platform/process/executables.h"
#include "platform/text/text.h"
#include "tarn/loop/dosbox_engine.h"

namespace td::setup {
namespace {

std::string EnvironmentSetting(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  return value == nullptr ? "" : value;
}

std::vector<std::string> PathFolders(const std::string& searchPath) {
  std::vector<std::string> folders;
  // Empty pieces are skipped rather than taken as the current folder: "/a::/b" gives "/a" and
  // "/b". The min turns "not found" into the end of the string, and start then passes size() and
  // ends the loop.
  for (std::size_t start = 0; start <= searchPath.size();) {
    const std::size_t end = std::min(searchPath.find(':', start), searchPath.size());
    if (end > start) folders.push_back(searchPath.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

std::string OnPath(const std::vector<std::string>& path, const std::string& name) {
  for (const std::string& folder : path) {
    const std::string candidate = host_folder::Join(folder, name);
    if (executables::IsExecutableFile(candidate)) return candidate;
  }
  return {};
}

std::string FolderList(const std::vector<std::string>& path) {
  std::string list;
  for (const std::string& folder : path) list += (list.empty() ? "" : ":") + folder;
  return list.empty() ? "(empty)" : list;
}

std::string Extension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  // The dot is part of the answer and the case is folded: "wolf3d.exe" gives ".EXE", and a name
  // without a dot gives "".
  return dot == std::string::npos ? "" : text::UpperCased(name.substr(dot));
}

bool IsDosName(const std::string& name) { return Extension(name) == ".EXE" || Extension(name) == ".COM"; }

// `word` in the game folder, any case: the file itself when executable,
// else as a DOS program (with .EXE or .COM when it has no extension).
FoundProgram InGameFolder(const std::string& word, const std::string& gameFolder) {
  std::vector<std::string> names = {word};
  // For WOLF3D the order is WOLF3D, WOLF3D.COM, WOLF3D.EXE; .COM goes before .EXE as at a DOS
  // prompt. A word that already has an extension is tried only as typed.
  if (Extension(word).empty()) names.insert(names.end(), {word + ".COM", word + ".EXE"});
  for (const std::string& name : names) {
    const std::string hostPath = host_folder::Join(gameFolder, host_folder::FindEntry(gameFolder, name));
    if (!host_folder::IsOrdinaryFile(hostPath)) continue;
    // A DOS program needs no execute permission on the host, since DOSBox loads it; any other file
    // does.
    if (IsDosName(name)) return {hostPath, true, FoundBy::kGameFolder, "", ""};
    if (executables::IsExecutableFile(hostPath)) return {hostPath, false, FoundBy::kGameFolder, "", ""};
  }
  return {};
}

std::string FirstWord(std::string_view line) {
  // The min keeps substr in range when the line is empty or all blanks, which gives an empty word.
  line = line.substr(std::min(line.find_first_not_of(' '), line.size()));
  if (!line.empty() && line.front() == '"') {
    const std::size_t close = line.find('"', 1);
    // The word starts at 1, after the opening quote, so its length is close - 1: in "a b" -x the
    // closing quote is at 4 and the word is the 3 characters a b. Without a closing quote the rest
    // of the line is the word.
    return std::string(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
  }
  return std::string(line.substr(0, line.find(' ')));
}

bool HoldsPath(const std::string& word) { return word.find('/') != std::string::npos; }

bool IsDosPath(const std::string& word) {
  return word.find('\\') != std::string::npos || (word.size() >= 2 && word[1] == ':');
}

// A setting names a program by its path, or by a name on PATH.
FoundProgram BySetting(const std::string& value, std::string_view setting, const EngineSearch& search) {
  const std::string program = FirstWord(value);
  // A value with a slash is taken as a path and not searched for on PATH. Words after the first
  // are dropped, so arguments in the setting do not reach hostPath.
  const std::string hostPath = HoldsPath(program) ? program : OnPath(search.path, program);
  if (!hostPath.empty() && executables::IsExecutableFile(hostPath))
    return {hostPath, false, FoundBy::kSetting, std::string(setting), ""};
  return {"", false, FoundBy::kNone, "",
          std::string(setting) + " names " + program + ", which is no program" +
              (HoldsPath(program) ? "" : " on PATH (" + FolderList(search.path) + ")")};
}

}  // namespace

std::string FoundProgram::how() const {
  switch (by) {
    case FoundBy::kPath: return "on PATH";
    case FoundBy::kGameFolder: return "in the game folder";
    case FoundBy::kSetting: return "by " + setting;
    case FoundBy::kNone:
    case FoundBy::kItsPath: break;
  }
  return {};
}

EngineSearch EngineSearch::FromEnvironment(const std::string& gameFolder) {
  // hostPathOf is left null. A caller that expects DOS paths in commands must set it, or
  // FindCommandProgram finds none of them.
  return {PathFolders(EnvironmentSetting("PATH")), gameFolder, &EnvironmentSetting, nullptr};
}

FoundProgram FindEngineProgram(const install::Engine& engine, const EngineSearch& search) {
  // A setting that is not empty decides alone: when it names no program, the failure is returned
  // rather than another program from PATH being used in its place. An empty value counts as unset.
  if (!engine.setting.empty() && search.setting != nullptr)
    if (const std::string value = search.setting(engine.setting); !value.empty())
      return BySetting(value, engine.setting, search);
  std::string names;
  for (std::string_view name : engine.programs) {
    // The order of engine.programs outranks the order of the folders: the first name is looked for
    // in every folder before the second is tried.
    if (const std::string hostPath = OnPath(search.path, std::string(name)); !hostPath.empty())
      return {hostPath, false, FoundBy::kPath, "", ""};
    names += (names.empty() ? "" : ", ") + std::string(name);
  }
  return {"", false, FoundBy::kNone, "",
          names + " on PATH (" + FolderList(search.path) + ")" +
              (engine.setting.empty() ? "" : ", or the program " + std::string(engine.setting) + " names")};
}

FoundProgram FindCommandProgram(std::string_view commandLine, const EngineSearch& search) {
  const std::string word = FirstWord(commandLine);
  if (word.empty()) return {"", false, FoundBy::kNone, "", "a command"};
  // A word that is a path stands for that one file, with no fallback to the game folder or PATH. A
  // DOS path that cannot be mapped leaves hostPath empty and ends as not found.
  if (IsDosPath(word) || HoldsPath(word)) {
    std::string hostPath = word;
    if (IsDosPath(word)) hostPath = search.hostPathOf ? search.hostPathOf(word) : "";
    // A relative path runs from the game folder, where the launch runs it.
    if (!hostPath.empty() && hostPath.front() != '/') hostPath = host_folder::Join(search.gameFolder, hostPath);
    if (IsDosName(hostPath) && host_folder::IsOrdinaryFile(hostPath))
      return {hostPath, true, FoundBy::kItsPath, "", ""};
    if (executables::IsExecutableFile(hostPath)) return {hostPath, false, FoundBy::kItsPath, "", ""};
    return {"", false, FoundBy::kNone, "",
            "the program " + word + (hostPath.empty() || hostPath == word ? "" : " (" + hostPath + ")")};
  }
  // The game folder goes before PATH, so a game's own program wins over a host program of the same
  // name.
  if (FoundProgram inFolder = InGameFolder(word, search.gameFolder); inFolder.found()) return inFolder;
  if (const std::string hostPath = OnPath(search.path, word); !hostPath.empty())
    return {hostPath, false, FoundBy::kPath, "", ""};
  return {"", false, FoundBy::kNone, "",
          word + " in the game folder " + search.gameFolder + " (also as " + word + ".EXE or " + word +
              ".COM) and on PATH (" + FolderList(search.path) + ")"};
}

FoundProgram FindDosRunner(const EngineSearch& search, install::EngineKind wanted, install::EngineKind& kind) {
  // Set at once so that every return leaves kind filled in. Only a DOSBox found on PATH changes
  // it; a runner named by the setting stays kDosBox.
  kind = wanted;
  const std::string_view setting = install::EngineOfKind(install::EngineKind::kDosBox).setting;
  // The runner setting counts only for plain kDosBox. A request for one particular DOSBox goes
  // straight to PATH, so the setting cannot put another in its place.
  if (wanted == install::EngineKind::kDosBox && search.setting != nullptr)
    if (const std::string value = search.setting(setting); !value.empty()) return BySetting(value, setting, search);
  const DosBoxEngine found = FindDosBoxEngine(search.path, wanted);
  if (!found.program.empty()) {
    kind = found.kind;
    return {found.program, false, FoundBy::kPath, "", ""};
  }
  if (wanted != install::EngineKind::kDosBox)
    return {"", false, FoundBy::kNone, "",
            std::string(install::EngineOfKind(wanted).programs.front()) + " on PATH (" + FolderList(search.path) + ")"};
  return {"", false, FoundBy::kNone, "",
          "dosbox-staging, dosbox or dosbox-x on PATH (" + FolderList(search.path) + "), or the runner " +
              std::string(setting) + " names"};
}

}  // namespace td::setup
