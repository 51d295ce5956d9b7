/*
 * Carries out the commands that need no row-specific room: writing a demo installation, starting
 * the menus and playing one game. The last two both end in RunWith, which settles the program
 * folder and the menu program before it hands the options to RunTarn. A play differs only in the
 * request its options carry, and its IDs are checked first, so a refusal is told on stderr with
 * status 1 before RunTarn is reached.
 */
#include "tarn/cli/start_command.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "install/game_ids.h"
#include "install/patch_ids.h"
#include "platform/process/executables.h"
#include "platform/text/shown_text.h"
#include "platform/text/text.h"
#include "tarn/demo/demo_installation.h"
#include "tarn/loop/outer_loop.h"
#include "tarn/setup/program_home.h"

namespace td {

namespace {

std::string Environment(const char* name) {
  // A variable that is unset and one set to nothing both come back as "", so callers test for
  // empty alone.
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

bool IsExecutableFile(const std::filesystem::path& path) { return executables::IsExecutableFile(path.string()); }

// How the user starts this tarn: by its name where the shell would find
// this very program by it, else by its own path.
std::string StartCommandName() {
  namespace fs = std::filesystem;
  std::error_code error;
  const std::string ownPath = executables::OwnPath();
  if (ownPath.empty()) return "tarn";
  const fs::path self = ownPath;
  const std::string path = Environment("PATH");
  // An empty entry in PATH means the current folder, hence the ".". The <= lets an entry after a
  // trailing colon count: "/bin:" gives /bin/tarn and then ./tarn.
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find(':', start), path.size());
    const fs::path candidate = fs::path(end > start ? path.substr(start, end - start) : ".") / "tarn";
    start = end + 1;
    if (!IsExecutableFile(candidate)) continue;
    // The first executable found decides, as in the shell: if it is another tarn, the bare name
    // would start that one, so the full path is given. With `error` passed, a failed comparison
    // answers false instead of throwing.
    return fs::equivalent(candidate, self, error) ? "tarn" : ShellQuoted(self.string());
  }
  return ShellQuoted(self.string());
}

}  // namespace

int RunWith(TarnOptions options, const std::string& folder, LinkedMain menu);

std::string ProgramFolder(const std::string& given) { return setup::ProgramFolderFor(given); }

int MakeDemo(const std::string& folder) {
  std::error_code error;
  // Made absolute so that the printed start command works from another folder too: in /home,
  // "a/../demo/" becomes /home/demo/, and the loop below takes off the last slash but leaves "/"
  // itself alone.
  std::string absolute = std::filesystem::absolute(folder, error).lexically_normal().string();
  if (error) absolute = folder;
  while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
  if (const tarn::Outcome written = WriteDemoInstallation(absolute); !written.ok()) {
    std::fprintf(stderr, "tarn: %s\n", ShownName(written.message()).c_str());
    return 1;
  }
  std::printf("tarn: wrote a demo installation into %s\nStart it with: %s %s\n", ShownName(absolute).c_str(),
              StartCommandName().c_str(), ShellQuoted(absolute + "/TARNDECK").c_str());
  return 0;
}

namespace {

// An ID the game menu would refuse to play, said before anything is touched.
std::string RefusedId(const std::string& kind, const std::string& id) {
  if (id.empty() || !install::IsRefusedPatchId(id)) return "";
  return "tarn: " + id + " is no " + kind +
         " patch ID that can be played (a wildcard, blank, dot, ORG or a game's "
         "or program's extension); `tarn check` lists the IDs to change";
}

}  // namespace

int PlayGame(const std::string& game, const std::string& graphicsId, const std::string& levelsId, bool dryRun,
             const std::string& folder, LinkedMain menu, const std::string& engine) {
  // Both refusals are worked out before the loop looks at them, graphics first, so two bad IDs
  // give one message, about the graphics.
  for (const std::string& refusal : {RefusedId("graphics", graphicsId), RefusedId("levels", levelsId)})
    if (!refusal.empty()) {
      std::fprintf(stderr, "%s\n", ShownName(refusal).c_str());
      return 1;
    }
  if (game.size() > 3 || graphicsId.size() > 3 || levelsId.size() > 3 || !install::IsGameId(text::UpperCased(game))) {
    std::fprintf(stderr, "tarn: %s is no game ID\n", ShownName(game).c_str());
    return 1;
  }
  TarnOptions options;
  options.play = TarnOptions::Play{text::UpperCased(game), text::UpperCased(graphicsId), text::UpperCased(levelsId),
                                   dryRun, engine};
  return RunWith(options, folder, std::move(menu));
}

int StartTheMenus(const std::string& folder, LinkedMain menu) { return RunWith({}, folder, std::move(menu)); }

int RunWith(TarnOptions options, const std::string& folder, LinkedMain menu) {
  options.programFolder = ProgramFolder(folder);
  // The menus run linked into tarn, in a child of their own; a menu program
  // named by TARNDECK_PROGRAM is started instead.
  options.menuProgram = Environment("TARNDECK_PROGRAM");
  if (options.menuProgram.empty()) {
    options.menuProgram = "tarndeck";
    options.linkedMenu = std::move(menu);
  }
  return RunTarn(options);
}

}  // namespace td
