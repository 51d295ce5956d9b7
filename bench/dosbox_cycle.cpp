// (i) A real DOS program played through tarn with DOSBox as the runner:
// Enter on "Play the game" until the game menu is back, next to the same
// .COM started by a plain DOSBox with the same -c commands. The two are
// taken in turns, so that what DOSBox itself costs cancels out in their
// difference: TarnDeck's own share of a play (the menu program ending and
// starting again, the batch, its renames and journal).
//
// DOSBox 0.74 ends after -c commands only with a -c exit of its own (its
// -exit switch acts only on a program given in place of the -c commands).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/measure.h"
#include "e2e/pty_terminal.h"
#include "support/dos_game_shelf.h"
#include "support/temp_folder.h"

extern char** environ;

namespace td::bench {
namespace {

using test::DosGameShelf;
using test::PtyTerminal;

constexpr int kDosBoxWaitMs = 30000;

bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  std::size_t start = 0;
  while (start <= folders.size()) {
    std::size_t end = std::min(folders.find(':', start), folders.size());
    std::string folder = folders.substr(start, end - start);
    if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Headless, with DOSBox's configuration and log in the benchmark's folder.
std::map<std::string, std::string> DosBoxSettings(const test::TempFolder& folder) {
  return {{"SDL_VIDEODRIVER", "dummy"},
          {"SDL_AUDIODRIVER", "dummy"},
          {"HOME", folder.at("home")},
          {"XDG_STATE_HOME", folder.at("state")}};
}

// This process's environment with `settings` in place of its own values.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& settings) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry; ++entry) {
    std::string text = *entry;
    if (settings.count(text.substr(0, text.find('='))) == 0) result.push_back(text);
  }
  for (const auto& [name, value] : settings) result.push_back(name + "=" + value);
  return result;
}

// The plain DOSBox: mount, change drive, the program with its tail, exit;
// its messages to /dev/null. Answers the milliseconds, or nothing.
std::optional<double> PlainDosBox(const DosGameShelf& shelf, const std::vector<std::string>& environment) {
  std::vector<std::string> argv = {"dosbox", "-c", "mount c \"" + shelf.gameFolder() + "\"",      "-c",
                                   "c:",     "-c", std::string("TAIL.COM") + DosGameShelf::kTail, "-c",
                                   "exit"};
  std::vector<char*> args, envp;
  for (std::string& word : argv) args.push_back(word.data());
  args.push_back(nullptr);
  for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  auto begin = Clock::now();
  pid_t child = 0;
  int spawned = posix_spawnp(&child, "dosbox", &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return std::nullopt;
  return MillisecondsSince(begin);
}

bool Lit(const PtyTerminal& term, int row) { return term.cell(row, 4).background == 7; }

bool InGameMenu(const PtyTerminal& term, int litRow) {
  return term.rowText(1).find(DosGameShelf::kGameTitle) != std::string::npos &&
         term.rowText(7).find("Play the game") != std::string::npos && Lit(term, litRow);
}

std::unique_ptr<PtyTerminal> StartTarn(const DosGameShelf& shelf, const test::TempFolder& folder) {
  test::PtyOptions options;
  options.argv = {test::BuiltProgram("tarn"), shelf.programFolder()};
  options.unset = {"NO_COLOR", "TARNDECK_DRIVES", "TARNDECK_HOME", "TARNDECK_PROGRAM", "TARNDECK_DOS_RUNNER",
                   "DISPLAY",  "WAYLAND_DISPLAY"};
  for (const auto& setting : DosBoxSettings(folder)) options.environment.push_back(setting);
  return std::make_unique<PtyTerminal>(options);
}

// Main menu, the game, down to "Play the game".
bool ToPlay(PtyTerminal& term) {
  if (!term.waitFor([&] { return term.rowText(5).find(DosGameShelf::kGameTitle) != std::string::npos; }, "main"))
    return false;
  term.sendKeys("\r");
  if (!term.waitFor([&] { return InGameMenu(term, 5); }, "game menu")) return false;
  term.sendKeys("\x1b[B\x1b[B");
  return static_cast<bool>(term.waitFor([&] { return InGameMenu(term, 7) && !Lit(term, 5); }, "Play the game"));
}

// One play: Enter until the game menu is drawn again after the launch
// cleared the screen and the program wrote its file.
std::optional<double> PlayOnce(PtyTerminal& term, const std::string& written) {
  std::filesystem::remove(written);
  bool left = false;
  auto back = [&] {
    left = left || !InGameMenu(term, 7);
    return left && InGameMenu(term, 7) && std::filesystem::exists(written);
  };
  auto begin = Clock::now();
  term.sendKeys("\r");
  if (!term.waitForFirst(back, "the game menu after the game", kDosBoxWaitMs)) return std::nullopt;
  double elapsed = MillisecondsSince(begin);
  term.settle(100);
  return elapsed;
}

}  // namespace

void AddDosBoxCycle(std::vector<Measure>& measures, int runs) {
  Measure cycle{"(i) DOS game in DOSBox through tarn", "ms", "", {}, "Enter on Play to the game menu"};
  Measure plain{"(i) the same .COM by plain dosbox -c", "ms", "", {}, "DOSBox alone"};
  Measure share{"(i) TarnDeck's share of it", "ms", "< 50", {}, "each play less the plain run after it"};
  auto done = [&](const std::string& note) {
    cycle.note = plain.note = share.note = note;
    cycle.values.clear();
    plain.values.clear();
    share.values.clear();
    measures.insert(measures.end(), {cycle, plain, share});
  };
  if (!OnPath("dosbox")) return done("dosbox is not installed");
  test::TempFolder folder;
  DosGameShelf shelf(folder);
  const std::string written = shelf.gameFolder() + "/" + DosGameShelf::kWritten;
  const std::vector<std::string> environment = EnvironmentWith(DosBoxSettings(folder));
  auto term = StartTarn(shelf, folder);
  if (!ToPlay(*term)) return done("no game menu");
  for (int run = 0; run < runs; ++run) {
    std::optional<double> played = PlayOnce(*term, written);
    if (!played) return done("the play did not come back");
    std::filesystem::remove(written);
    std::optional<double> alone = PlainDosBox(shelf, environment);
    if (!alone || !std::filesystem::exists(written)) return done("the plain DOSBox did not run the program");
    cycle.values.push_back(*played);
    plain.values.push_back(*alone);
    share.values.push_back(*played - *alone);
  }
  std::filesystem::remove(written);
  term->sendKeys("\x1b");
  term->waitFor([&] { return term->rowText(1).find(DosGameShelf::kMainTitle) != std::string::npos; }, "main");
  term->sendKeys("\x1b");
  term->waitForExit();
  measures.insert(measures.end(), {cycle, plain, share});
}

}  // namespace td::bench
