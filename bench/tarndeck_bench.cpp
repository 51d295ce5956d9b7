// Benchmarks of the real programs in a pseudo-terminal: what one highlight
// move costs on the wire, how fast the menus answer and start (also through
// tarn, next to dialog and whiptail showing as many items), a 600-entry
// patch list, one whole launch cycle through tarn against plain mv, a DOS
// program played in DOSBox through tarn against a plain DOSBox, what
// replacing TARNDECK.BAT whole costs next to writing it in place, what the
// rename journal adds to a play's renames, the colour choice screens, the
// editor's 600-entry list, tarn import of a 3 MB patch next to cp, a game
// folder's release told next to md5sum, and a click in the main menu next
// to the arrow key.
// Prints medians over several runs. Usage: tarndeck_bench [--runs N] [--only c]
// (--only c: just the start through tarn next to dialog and whiptail;
// --only l: just the identification of a game folder next to md5sum;
// --only n: just tarn scan of 100,000 folders next to find)
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/measure.h"
#include "e2e/pty_terminal.h"
#include "install/swap_families.h"
#include "launcher/launch_script.h"
#include "platform/dos/dos_disk.h"
#include "support/temp_folder.h"
#include "support/zip_archive.h"
#include "tarn/loop/rename_journal.h"

namespace td::bench {
namespace {

using test::PtyOptions;
using test::PtyTerminal;
using test::TempFolder;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintTable(const std::vector<Measure>& measures) {
  std::printf("\n%-44s %10s %10s %10s %5s  %s\n", "measure", "median", "min", "max", "runs", "target");
  std::printf("%s\n", std::string(96, '-').c_str());
  for (const auto& m : measures) {
    if (m.values.empty()) {
      std::printf("%-44s %10s %10s %10s %5d  %s  (%s)\n", m.name.c_str(), "-", "-", "-", 0, m.target.c_str(),
                  m.note.c_str());
      continue;
    }
    auto [lo, hi] = std::minmax_element(m.values.begin(), m.values.end());
    std::printf("%-44s %7.1f %-2s %7.1f %-2s %7.1f %-2s %5zu  %s%s%s\n", m.name.c_str(), Median(m.values),
                m.unit.c_str(), *lo, m.unit.c_str(), *hi, m.unit.c_str(), m.values.size(), m.target.c_str(),
                m.note.empty() ? "" : "  ", m.note.c_str());
  }
}

std::string DosSpelling(const std::string& hostPath) {
  std::string dos = "C:" + hostPath;
  std::replace(dos.begin(), dos.end(), '/', '\\');
  return dos;
}

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, '.');
  return text;
}

// A menu file line: fields at their columns, nothing after the last one.
std::string Line(const std::string& id, const std::string& title, const std::string& command = "",
                 const std::string& path = "") {
  std::string line = id;
  auto placeAt = [&line](std::size_t column, const std::string& text) {
    if (text.empty()) return;
    line.resize(column - 1, ' ');
    line += text;
  };
  placeAt(5, title);
  placeAt(80, command);
  placeAt(127, path);
  return line + "\r\n";
}

constexpr int kMainItems = 19;
constexpr int kPatches = 600;
constexpr int kNeedleEntry = 587;  // on the page of 571-589, row 21

std::string MainItemTitle(int item) {
  return Padded("Main menu item " + std::to_string(item) + " with a title of full width ", 74);
}

std::string PatchId(int entry) {
  char id[4];
  std::snprintf(id, sizeof id, "%03d", entry);
  return id;
}

std::string PatchTitle(int entry) {
  std::string title = "Graphics patch " + PatchId(entry) + (entry == kNeedleEntry ? " NEEDLE" : " ordinary");
  return Padded(title + " ", 60);
}

// A program folder with a main menu of 19 full-width items, one game (WL6)
// whose graphics list has 600 entries.
struct Installation {
  TempFolder folder;

  Installation() {
    std::string config =
        Line("BAT", "TarnDeck Benchmark") + Line("WL6", MainItemTitle(1), "game", DosSpelling(folder.at("GAME")));
    // The last item opens the editor menu, for the file editor's measures.
    for (int item = 2; item < kMainItems; ++item) config += Line("TD1", MainItemTitle(item));
    config += Line("MEN", MainItemTitle(kMainItems));
    folder.write("TD/TARNDECK.CFG", config);
    std::string graphics;
    for (int entry = 1; entry <= kPatches; ++entry) graphics += Line(PatchId(entry), PatchTitle(entry));
    folder.write("TD/GRAPHICS.WL6", graphics);
    folder.write("TD/LEVELS.WL6", Line("L01", "Original levels"));
    folder.write("TD/COLOR.CFG", "23,31,112,2,113\r\n");
    reset();
    for (const char* where : {"TD/ACTIVE.WL6", "GAME/ACTIVE.WL6"}) folder.write(where, "\"001\",\"L01\"\r\n");
    folder.write("GAME/vswap.wl6", "original\n");
  }

  // Flag files as a fresh main menu start expects them.
  void reset() const {
    for (const auto& name : folder.list("TD"))
      if (name.rfind("MENUFLAG.", 0) == 0) std::filesystem::remove(folder.at("TD/" + name));
    folder.write("TD/MENUFLAG.TRN", "1,1\r\n");
  }

  std::unique_ptr<PtyTerminal> start(const std::string& argument, bool keyboardProtocol = false) const {
    PtyOptions options;
    options.keyboardProtocol = keyboardProtocol;
    options.argv = {test::BuiltProgram("tarndeck"), argument};
    options.workingDirectory = folder.at("TD");
    options.unset = {"NO_COLOR", "TARNDECK_DRIVES", "TARNDECK_HOME"};
    return std::make_unique<PtyTerminal>(options);
  }
};

bool Lit(const PtyTerminal& term, int row) { return term.cell(row, 4).background == 7; }

bool MainMenuComplete(const PtyTerminal& term) {
  return term.rowText(1).find("TarnDeck Benchmark") != std::string::npos &&
         term.rowText(24).find("╝") != std::string::npos &&
         term.rowText(23).find("Main menu item 19") != std::string::npos && Lit(term, 5);
}

bool MainMenuCompleteDemo(const PtyTerminal& term) {
  return term.rowText(1).find("TarnDeck demo shelf") != std::string::npos &&
         term.rowText(24).find("╝") != std::string::npos && term.rowText(14).find("Exit TarnDeck") != std::string::npos;
}

struct MainMenuRun {
  std::optional<double> startMs, downBytes, escapeMs;
  std::string downSample;
};

// (a) (b) (c) on one start of the main menu.
MainMenuRun RunMainMenu(const Installation& install) {
  MainMenuRun result;
  install.reset();
  auto begin = Clock::now();
  auto term = install.start("\xffMAIN");
  if (!term->waitForFirst([&] { return MainMenuComplete(*term); }, "main menu")) return result;
  result.startMs = MillisecondsSince(begin);

  term->settle(150);
  auto before = term->bytesReceived();
  term->clearRawOutput();
  term->sendKeys("\x1b[B");
  if (!term->waitFor([&] { return Lit(*term, 6) && !Lit(*term, 5); }, "highlight on row 6")) return result;
  term->settle(150);
  result.downBytes = static_cast<double>(term->bytesReceived() - before);
  result.downSample = term->rawOutput();

  begin = Clock::now();
  term->sendKeys("\x1b");
  if (term->waitForExit()) result.escapeMs = MillisecondsSince(begin);
  return result;
}

struct PatchListRun {
  std::optional<double> openMs, findMs, backMs;
  std::string failure;
};

// (d): the 600-entry graphics list of WL6, opened from its game menu.
PatchListRun RunPatchList(const Installation& install) {
  PatchListRun result;
  install.reset();
  install.folder.write("TD/MENUFLAG.WL6", "1,1\r\n");
  std::filesystem::remove(install.folder.at("TD/MENUFLAG.TRN"));
  auto term = install.start("\xffWL6");
  auto fail = [&](const ::testing::AssertionResult& r) {
    result.failure = r.message();
    return result;
  };
  if (auto r = term->waitFor([&] { return term->screenHolds("Play the game") && Lit(*term, 7); }, "game menu"); !r)
    return fail(r);
  term->sendKeys("\x1b[H");  // Home: Graphics
  if (auto r = term->waitFor([&] { return Lit(*term, 5); }, "Graphics highlighted"); !r) return fail(r);
  term->settle(50);

  auto begin = Clock::now();
  term->sendKeys("\r");
  auto firstPage = [&] {
    return term->rowText(5).find(PatchTitle(1).substr(0, 30)) != std::string::npos &&
           term->rowText(23).find(PatchTitle(19).substr(0, 30)) != std::string::npos && Lit(*term, 5);
  };
  if (auto r = term->waitForFirst(firstPage, "first page of the graphics list"); !r) return fail(r);
  result.openMs = MillisecondsSince(begin);

  term->settle(50);
  term->sendKeys("f");
  if (auto r = term->waitForText("What would you like to find ?"); !r) return fail(r);
  term->settle(50);
  begin = Clock::now();
  term->sendKeys("needle\r");
  int row = 5 + (kNeedleEntry - 1) % 19;
  if (auto r =
          term->waitForFirst([&] { return Lit(*term, row) && term->rowText(row).find("NEEDLE") != std::string::npos; },
                             "the found entry highlighted");
      !r)
    return fail(r);
  result.findMs = MillisecondsSince(begin);

  // Esc in the list, then in the game menu: time to the main menu.
  term->settle(50);
  term->sendKeys("\x1b");
  if (auto r = term->waitFor([&] { return term->screenHolds("Play the game") && Lit(*term, 5); }, "game menu again");
      !r)
    return fail(r);
  term->settle(50);
  begin = Clock::now();
  term->sendKeys("\x1b");
  if (auto r = term->waitForFirst([&] { return MainMenuComplete(*term); }, "main menu after the game menu"); !r)
    return fail(r);
  result.backMs = MillisecondsSince(begin);
  return result;
}

std::string Escaped(const std::string& bytes, std::size_t limit) {
  std::string out;
  for (unsigned char c : bytes.substr(0, limit)) {
    if (c == 0x1b) {
      out += "\\e";
    } else if (c < 0x20 || c == 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", c);
      out += code;
    } else {
      out += static_cast<char>(c);
    }
  }
  return bytes.size() > limit ? out + "..." : out;
}

// The renames TARNDECK.BAT makes for WL6 with the patches A01 and B01, as
// "from to" pairs: in, then back.
std::vector<std::pair<std::string, std::string>> LaunchRenames(const std::string& gameFolder) {
  struct Family {
    std::function<bool(const std::string&)> holds;
    std::string patch;
  };
  const Family families[] = {
      {[](const std::string& stem) { return stem.size() >= 6 && stem[1] == 'a' && stem[5] == 'a'; }, "b01"},
      {[](const std::string& stem) { return stem == "maptemp"; }, "b01"},
      {[](const std::string& stem) { return stem.rfind("aud", 0) == 0; }, "a01"},
      {[](const std::string& stem) { return stem.rfind("vga", 0) == 0; }, "a01"},
      {[](const std::string& stem) { return stem == "vswap"; }, "a01"},
  };
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(gameFolder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  auto withExtension = [&](const Family& family, const std::string& extension) {
    std::vector<std::string> stems;
    for (const auto& name : names) {
      auto dot = name.rfind('.');
      if (dot != std::string::npos && name.substr(dot + 1) == extension && family.holds(name.substr(0, dot)))
        stems.push_back(name.substr(0, dot));
    }
    return stems;
  };
  std::vector<std::pair<std::string, std::string>> in, back;
  for (const auto& family : families) {
    if (withExtension(family, family.patch).empty()) continue;
    for (const auto& stem : withExtension(family, "wl6")) in.push_back({stem + ".wl6", stem + ".org"});
    for (const auto& stem : withExtension(family, family.patch))
      in.push_back({stem + "." + family.patch, stem + ".wl6"});
    for (const auto& stem : withExtension(family, family.patch))
      back.push_back({stem + ".wl6", stem + "." + family.patch});
    for (const auto& stem : withExtension(family, "wl6")) back.push_back({stem + ".org", stem + ".wl6"});
  }
  in.insert(in.end(), back.begin(), back.end());
  return in;
}

std::vector<std::string> TakeListing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

double TimeShell(const std::string& command) {
  auto begin = Clock::now();
  int status = std::system(command.c_str());
  return status == 0 ? MillisecondsSince(begin) : -1;
}

void AddLaunchCycle(std::vector<Measure>& measures, int runs) {
  Measure cycle{"(e) launch cycle through tarn, Enter to menu",
                "ms",
                "",
                {},
                "tarndeck ends, TARNDECK.BAT swaps, plays, swaps back, tarndeck redraws"};
  Measure shellGame{"(e) the same renames and game by sh and mv", "ms", "", {}, "no menu program"};
  Measure shellOnly{"(e) the same renames alone by sh and mv", "ms", "", {}, ""};
  TempFolder folder;
  const std::string demo = folder.at("demo");
  auto done = [&](const std::string& note) {
    cycle.values.clear();
    cycle.note = shellGame.note = shellOnly.note = note;
    measures.insert(measures.end(), {cycle, shellGame, shellOnly});
  };
  {
    PtyOptions options;
    options.argv = {test::BuiltProgram("tarn"), "--make-demo", demo};
    PtyTerminal maker(options);
    if (maker.waitForExit() != std::optional<int>(0)) return done("tarn --make-demo failed");
  }
  const std::string game = demo + "/GAMES/WOLF3D";
  const auto renames = LaunchRenames(game);
  const auto listingBefore = TakeListing(game);

  PtyOptions options;
  options.argv = {test::BuiltProgram("tarn"), demo + "/TARNDECK"};
  options.unset = {"NO_COLOR", "TARNDECK_DRIVES", "TARNDECK_HOME", "TARNDECK_PROGRAM"};
  options.environment = {{"TARNDECK_DEMO_NOWAIT", "1"}};
  PtyTerminal term(options);
  auto inWolfMenu = [&](int litRow) {
    return term.rowText(1).find("Wolfenstein 3-D (registered v1.4)") != std::string::npos &&
           term.rowText(7).find("Play the game") != std::string::npos &&
           term.rowText(24).find("╝") != std::string::npos && Lit(term, litRow);
  };
  if (!term.waitFor([&] { return MainMenuCompleteDemo(term); }, "demo main menu")) return done("no main menu");
  term.sendKeys("\r");
  if (!term.waitFor([&] { return inWolfMenu(5); }, "game menu")) return done("no game menu");
  term.sendKeys("\x1b[B\x1b[B");
  if (!term.waitFor([&] { return inWolfMenu(7) && !Lit(term, 5); }, "Play the game")) return done("no Play item");
  for (int run = 0; run < runs; ++run) {
    term.clearRawOutput();
    auto begin = Clock::now();
    term.sendKeys("\r");
    auto back = [&] { return term.rawOutput().find("stand-in for") != std::string::npos && inWolfMenu(7); };
    if (!term.waitForFirst(back, "the game menu after the game")) return done("the cycle did not come back");
    cycle.values.push_back(MillisecondsSince(begin));
    term.settle(100);
  }
  term.sendKeys("\x1b");
  term.waitFor([&] { return MainMenuCompleteDemo(term); }, "main menu");
  term.sendKeys("\x1b");
  term.waitForExit();

  std::string moves = "cd '" + game + "'";
  std::string movesIn, movesBack;
  for (std::size_t i = 0; i < renames.size(); ++i)
    (i < renames.size() / 2 ? movesIn : movesBack) += " && mv " + renames[i].first + " " + renames[i].second;
  for (int run = 0; run < runs; ++run) {
    double t = TimeShell(moves + movesIn + " && TARNDECK_DEMO_NOWAIT=1 ./wolf3d >/dev/null" + movesBack);
    if (t >= 0) shellGame.values.push_back(t);
    t = TimeShell(moves + movesIn + movesBack);
    if (t >= 0) shellOnly.values.push_back(t);
  }
  if (TakeListing(game) != listingBefore) cycle.note = "the game folder was not put back!";
  shellOnly.note = std::to_string(renames.size()) + " mv processes";
  measures.insert(measures.end(), {cycle, shellGame, shellOnly});
}

// The demo's main menu as titles, in order, for dialog and whiptail to show
// the same menu: as many items, each its own title.
std::vector<std::string> DemoMainMenuTitles(const std::string& programFolder) {
  std::vector<std::string> titles;
  std::FILE* file = std::fopen((programFolder + "/TARNDECK.CFG").c_str(), "r");
  if (file == nullptr) return titles;
  char line[512];
  for (bool first = true; std::fgets(line, sizeof line, file) != nullptr; first = false) {
    std::string text(line);
    if (first || text.size() < 5 || text.substr(0, 3) == "TXT") continue;
    std::string title = text.substr(4, 75);
    title.erase(title.find_last_not_of(" \r\n") + 1);
    titles.push_back(title);
  }
  std::fclose(file);
  return titles;
}

// Where the shell finds a program by its name; "" when it does not.
std::string FoundOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  const std::string folders = path ? path : "";
  for (std::size_t start = 0; start <= folders.size();) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string candidate = folders.substr(start, end - start) + "/" + name;
    start = end + 1;
    if (candidate.size() > name.size() + 1 && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// (c) what a user waits for: tarn started on the demo to its main menu drawn
// in full, next to dialog --menu and whiptail --menu with the same items on
// the same terminal (80 x 25, xterm-256color), each started as a new process
// and taken in turns, so that the machine's moods fall on all of them alike.
// A menu tool counts as drawn once its last item and its Cancel button show.
void AddStartThroughTarn(std::vector<Measure>& measures, int runs) {
  Measure tarn{"(c) tarn start to the demo's main menu", "ms", "<= dialog", {}, ""};
  Measure alone{"(c) the menu program alone, the same menu", "ms", "", {}, "tarn's share is the difference"};
  Measure dialog{"(c) dialog --menu of as many items", "ms", "", {}, ""};
  Measure whiptail{"(c) whiptail --menu of as many items", "ms", "", {}, ""};
  auto done = [&](const std::string& note) {
    tarn.note = note;
    measures.insert(measures.end(), {tarn, alone, dialog, whiptail});
  };
  TempFolder folder;
  const std::string demo = folder.at("demo");
  {
    PtyOptions options;
    options.argv = {test::BuiltProgram("tarn"), "--make-demo", demo};
    PtyTerminal maker(options);
    if (maker.waitForExit() != std::optional<int>(0)) return done("tarn --make-demo failed");
  }
  const std::vector<std::string> titles = DemoMainMenuTitles(demo + "/TARNDECK");
  if (titles.empty()) return done("no items in the demo's TARNDECK.CFG");
  const std::string lastTitle = titles.back();
  auto menuTool = [&](const std::string& program) {
    std::vector<std::string> argv = {program, "--menu", "TarnDeck demo shelf",
                                     "25",    "80",     std::to_string(titles.size())};
    for (std::size_t item = 0; item < titles.size(); ++item) {
      argv.push_back(std::to_string(item + 1));
      argv.push_back(titles[item]);
    }
    return argv;
  };
  struct Contender {
    Measure* measure;
    std::vector<std::string> argv;
    std::function<bool(const PtyTerminal&)> drawn;
  };
  std::vector<Contender> contenders = {{&tarn, {test::BuiltProgram("tarn"), demo + "/TARNDECK"}, MainMenuCompleteDemo},
                                       {&alone, {test::BuiltProgram("tarndeck"), "\xffMAIN"}, MainMenuCompleteDemo}};
  for (auto [measure, tool] : {std::pair{&dialog, "dialog"}, std::pair{&whiptail, "whiptail"}}) {
    const std::string program = FoundOnPath(tool);
    if (program.empty()) {
      measure->note = std::string("no ") + tool + " here (apt-get install " + tool + ")";
      continue;
    }
    contenders.push_back({measure, menuTool(program), [&lastTitle](const PtyTerminal& term) {
                            return term.screenHolds(lastTitle) && term.screenHolds("Cancel");
                          }});
  }
  for (int run = 0; run < runs; ++run) {
    for (const Contender& contender : contenders) {
      PtyOptions options;
      options.argv = contender.argv;
      options.unset = {"NO_COLOR", "TARNDECK_DRIVES", "TARNDECK_HOME", "TARNDECK_PROGRAM", "DIALOGRC", "NEWT_COLORS"};
      if (contender.measure == &alone) options.workingDirectory = demo + "/TARNDECK";
      const auto begin = Clock::now();
      PtyTerminal term(options);
      if (!term.waitForFirst([&] { return contender.drawn(term); }, contender.argv[0])) {
        contender.measure->note = "its screen was not drawn";
        continue;
      }
      contender.measure->values.push_back(MillisecondsSince(begin));
      // tarn leaves as a user does, so that the next start finds the demo as
      // this one did, and the menu program alone as well, its flag put back
      // as tarn would; the others are ended with the terminal.
      if (contender.measure == &tarn || contender.measure == &alone) {
        term.settle(30);
        term.sendKeys("\x1b");
        term.waitForExit();
      }
      if (contender.measure == &alone)
        std::filesystem::rename(demo + "/TARNDECK/MENUFLAG.END", demo + "/TARNDECK/MENUFLAG.TRN");
    }
  }
  if (!tarn.values.empty()) {
    std::string ratios;
    for (const Measure* other : {&dialog, &whiptail}) {
      if (other->values.empty()) continue;
      char ratio[48];
      std::snprintf(ratio, sizeof ratio, "%s%.2f x %s", ratios.empty() ? "" : ", ",
                    Median(tarn.values) / Median(other->values), other == &dialog ? "dialog" : "whiptail");
      ratios += ratio;
    }
    tarn.note = ratios.empty() ? "neither dialog nor whiptail here" : ratios;
  }
  measures.insert(measures.end(), {tarn, alone, dialog, whiptail});
}

// The renames of a play with both patches (every family in, then back), as
// the launch batch does them through the DOS disk, with and without the
// journal tarn keeps of them; the difference is what the journal costs.
void AddJournalCost(std::vector<Measure>& measures, int runs) {
  Measure plain{"(h) a play's renames, no journal", "ms", "", {}, ""};
  Measure journalled{"(h) a play's renames with the journal", "ms", "plain + < 5", {}, ""};
  TempFolder folder;
  folder.makeFolder("TD");
  for (const char* stem :
       {"vswap", "vgahead", "vgagraph", "vgadict", "audiohed", "audiot", "maphead", "gamemaps", "maptemp"})
    for (const char* extension : {"wl6", "a01", "b01"})
      folder.write(std::string("GAME/") + stem + "." + extension, stem);
  DosDisk disk({{'C', folder.path()}}, folder.at("GAME"));
  auto play = [&disk] {
    int renames = 0;
    for (bool back : {false, true}) {
      for (const install::SwapFamily& family : install::kSwapFamilies) {
        const std::string base(family.pattern);
        const std::string patch = family.supplier == install::PatchKind::kLevels ? ".B01" : ".A01";
        if (!back) {
          renames += disk.rename(base + ".WL6", base + ".ORG") == 0;
          renames += disk.rename(base + patch, base + ".WL6") == 0;
        } else {
          renames += disk.rename(base + ".WL6", base + patch) == 0;
          renames += disk.rename(base + ".ORG", base + ".WL6") == 0;
        }
      }
    }
    return renames;
  };
  for (int run = 0; run < runs; ++run) {
    auto begin = Clock::now();
    if (play() != 20) return measures.insert(measures.end(), {plain, journalled}), void();
    plain.values.push_back(MillisecondsSince(begin));

    begin = Clock::now();
    RenameJournal journal(folder.at("TD"));
    disk.setRenameObserver(&journal);
    play();
    disk.setRenameObserver(nullptr);
    journal.finish();
    journalled.values.push_back(MillisecondsSince(begin));
  }
  journalled.note = "one flushed append a ren, the folder flushed once";
  measures.insert(measures.end(), {plain, journalled});
}

// The colour editor's choice screens on the demo: the 255 border types
// drawn in full, a choice applied (the whole screen drawn again), and the
// bytes of one arrow move on the 127 colours.
void AddChoiceScreens(std::vector<Measure>& measures, int runs) {
  Measure open{"(g) 255-entry choice screen to complete", "ms", "< 10", {}, ""};
  Measure apply{"(g) a choice applied, screen drawn again", "ms", "< 10", {}, ""};
  Measure move{"(g) bytes sent for one Down on 127 colours", "B", "two entries", {}, ""};
  TempFolder folder;
  const std::string demo = folder.at("demo");
  auto done = [&](const std::string& note) {
    open.note = apply.note = move.note = note;
    measures.insert(measures.end(), {open, apply, move});
  };
  {
    PtyOptions options;
    options.argv = {test::BuiltProgram("tarn"), "--make-demo", demo};
    PtyTerminal maker(options);
    if (maker.waitForExit() != std::optional<int>(0)) return done("tarn --make-demo failed");
  }
  PtyOptions options;
  options.argv = {test::BuiltProgram("tarndeck"), "\xffMAIN"};
  options.workingDirectory = demo + "/TARNDECK";
  options.unset = {"NO_COLOR", "TARNDECK_DRIVES", "TARNDECK_HOME"};
  PtyTerminal term(options);
  if (!term.waitFor([&] { return MainMenuCompleteDemo(term); }, "demo main menu")) return done("no main menu");
  for (int i = 0; i < 8; ++i) term.sendKeys("\x1b[B");
  term.sendKeys("\r");
  if (!term.waitForText("TarnDeck Editor")) return done("no editor menu");
  term.sendKeys("\r");
  if (!term.waitForText("Save current settings")) return done("no colour editor");
  term.sendKeys("\x1b[B\x1b[B\x1b[B\x1b[B");
  if (!term.waitFor([&] { return Lit(term, 9); }, "Border type")) return done("no Border type entry");
  for (int run = 0; run < runs; ++run) {
    term.settle(50);
    auto begin = Clock::now();
    term.sendKeys("\r");
    auto complete = [&] {
      return term.rowText(3).find("Border type 2 ") != std::string::npos &&
             term.rowText(12).find(" 255") != std::string::npos && term.rowText(24).find("╝") != std::string::npos;
    };
    if (!term.waitForFirst(complete, "the border types")) return done("no border-type screen");
    open.values.push_back(MillisecondsSince(begin));
    term.settle(50);
    term.sendKeys("\x1b[B");
    term.settle(50);
    begin = Clock::now();
    term.sendKeys("\r");
    auto applied = [&] {
      return term.rowText(3).find("Border type 3 ") != std::string::npos &&
             term.rowText(12).find(" 255") != std::string::npos;
    };
    if (!term.waitForFirst(applied, "border type 3 applied")) return done("the choice was not applied");
    apply.values.push_back(MillisecondsSince(begin));
    // Back to 2 for the next run, then out to the colour editor.
    term.sendKeys("\x1b[A\r");
    if (!term.waitFor([&] { return term.rowText(3).find("Border type 2 ") != std::string::npos; }, "type 2"))
      return done("could not set the border type back");
    term.sendKeys("\x1b");
    if (!term.waitFor([&] { return term.screenHolds("Save current settings") && Lit(term, 9); }, "colour editor"))
      return done("no colour editor after the choice");
  }
  term.sendKeys("\x1b[H\r");
  if (!term.waitForText("Menu color 31")) return done("no menu colour screen");
  // Color 31 and 32 stand in the second column, rows 16 and 17: Down, then
  // Up again for the next run.
  auto litAt = [&term](int row) { return term.cell(row, 15).background == 7; };
  for (int run = 0; run < runs; ++run) {
    term.settle(100);
    auto before = term.bytesReceived();
    term.sendKeys("\x1b[B");
    if (!term.waitFor([&] { return litAt(17) && !litAt(16); }, "the highlight on Color 32"))
      return done("the highlight did not move");
    term.settle(100);
    move.values.push_back(static_cast<double>(term.bytesReceived() - before));
    term.sendKeys("\x1b[A");
    if (!term.waitFor([&] { return litAt(16); }, "the highlight back on Color 31")) return done("no way back");
  }
  measures.insert(measures.end(), {open, apply, move});
}

// The editor's entry list over the 600 graphics patches of WL6 ("Delete
// entries" on GRAPHICS.WL6): End and Home, each drawing the whole screen
// again on another page, and the bytes of one Down in the list.
void AddEntryList(std::vector<Measure>& measures, int runs) {
  Measure redraw{"(i) 600-entry editor list drawn again", "ms", "< 10", {}, ""};
  Measure move{"(i) bytes sent for one Down in that list", "B", "two entries", {}, ""};
  auto done = [&](const std::string& note) {
    redraw.note = move.note = note;
    measures.insert(measures.end(), {redraw, move});
  };
  TempFolder folder;
  folder.write("TD/TARNDECK.CFG", Line("BAT", "TarnDeck Benchmark") + Line("MEN", "Edit menus"));
  std::string graphics;
  for (int entry = 1; entry <= kPatches; ++entry) graphics += Line(PatchId(entry), PatchTitle(entry));
  folder.write("TD/GRAPHICS.WL6", graphics);
  folder.write("TD/COLOR.CFG", "23,31,112,2,113\r\n");
  folder.write("TD/MENUFLAG.TRN", "1,1\r\n");
  PtyOptions options;
  options.argv = {test::BuiltProgram("tarndeck"), "\xffMAIN"};
  options.workingDirectory = folder.at("TD");
  options.unset = {"NO_COLOR", "TARNDECK_DRIVES", "TARNDECK_HOME"};
  PtyTerminal term(options);
  if (!term.waitFor([&] { return term.screenHolds("Edit menus") && Lit(term, 5); }, "main menu"))
    return done("no main menu");
  term.sendKeys("\r");
  if (!term.waitForText("TarnDeck Editor")) return done("no editor menu");
  // Registered graphics, then "Delete entries".
  term.sendKeys("\x1b[B\x1b[B\x1b[B\r");
  if (!term.waitForText("Editing registered graphics menu...")) return done("no edit menu");
  term.sendKeys("\x1b[B\x1b[B\x1b[B\r");
  auto page = [&](int first, int marked) {
    return term.rowText(5).find(PatchTitle(first).substr(0, 30)) != std::string::npos &&
           term.rowText(1).find("Delete an entry from registered graphics menu...") != std::string::npos &&
           term.rowText(24).find("╝") != std::string::npos && Lit(term, 4 + marked);
  };
  if (!term.waitFor([&] { return page(1, 1); }, "the delete list")) return done("no entry list");
  // End shows the page of entries 590-600 with 600 marked on its 11th row.
  const std::pair<const char*, std::pair<int, int>> keys[] = {{"\x1b[F", {590, 11}}, {"\x1b[H", {1, 1}}};
  for (int run = 0; run < runs; ++run) {
    for (const auto& [bytes, target] : keys) {
      term.settle(50);
      const auto begin = Clock::now();
      term.sendKeys(bytes);
      if (!term.waitForFirst([&] { return page(target.first, target.second); }, "the page drawn"))
        return done("the list was not drawn again");
      redraw.values.push_back(MillisecondsSince(begin));
    }
    term.settle(100);
    const auto before = term.bytesReceived();
    term.sendKeys("\x1b[B");
    if (!term.waitFor([&] { return Lit(term, 6) && !Lit(term, 5); }, "the highlight on entry 2"))
      return done("the highlight did not move");
    term.settle(100);
    move.values.push_back(static_cast<double>(term.bytesReceived() - before));
    term.sendKeys("\x1b[A");
    if (!term.waitFor([&] { return Lit(term, 5); }, "the highlight back on entry 1")) return done("no way back");
  }
  measures.insert(measures.end(), {redraw, move});
}

// (l) A click next to the arrow key in the main menu: Down from item 1 to
// item 2, then a click on item 1; bytes sent and time to the redrawn
// highlight of each.
void AddClickMove(const Installation& install, std::vector<Measure>& measures, int runs) {
  Measure arrowMs{"(l) Down to the highlight redrawn", "ms", "", {}, ""};
  Measure clickMs{"(l) a click to the highlight redrawn", "ms", "~ Down", {}, ""};
  Measure arrowBytes{"(l) bytes sent for that Down", "B", "", {}, ""};
  Measure clickBytes{"(l) bytes sent for that click", "B", "= Down", {}, ""};
  auto done = [&](const std::string& note) {
    arrowMs.note = clickMs.note = arrowBytes.note = clickBytes.note = note;
    measures.insert(measures.end(), {arrowMs, clickMs, arrowBytes, clickBytes});
  };
  install.reset();
  auto term = install.start("\xffMAIN");
  if (!term->waitFor([&] { return MainMenuComplete(*term); }, "main menu")) return done("no main menu");
  auto move = [&](const std::string& bytes, int to, int from, Measure& time, Measure& sent) {
    term->settle(100);
    const auto before = term->bytesReceived();
    const auto begin = Clock::now();
    term->sendKeys(bytes);
    if (!term->waitForFirst([&] { return Lit(*term, to) && !Lit(*term, from); }, "the highlight moved")) return false;
    time.values.push_back(MillisecondsSince(begin));
    term->settle(100);
    sent.values.push_back(static_cast<double>(term->bytesReceived() - before));
    return true;
  };
  for (int run = 0; run < runs; ++run) {
    if (!move("\x1b[B", 6, 5, arrowMs, arrowBytes)) return done("Down did not move the highlight");
    if (!move("\x1b[<0;20;5M\x1b[<0;20;5m", 5, 6, clickMs, clickBytes)) return done("the click did not move it");
  }
  measures.insert(measures.end(), {arrowMs, clickMs, arrowBytes, clickBytes});
}

// (m) Esc in a game menu back to the main menu, in a terminal that speaks
// the keyboard protocol (Esc arrives as CSI 27 u and acts at once) and in
// one that does not (a lone ESC waits out the escape delay).
void AddProtocolEscape(const Installation& install, std::vector<Measure>& measures, int runs) {
  Measure plain{"(m) Esc to the main menu, no keyboard protocol", "ms", "escape delay", {}, ""};
  Measure protocol{"(m) Esc to the main menu, keyboard protocol", "ms", "<= 2", {}, ""};
  for (const bool speaks : {false, true}) {
    Measure& measure = speaks ? protocol : plain;
    for (int run = 0; run < runs; ++run) {
      install.reset();
      auto term = install.start("\xffMAIN", speaks);
      if (!term->waitFor([&] { return MainMenuComplete(*term); }, "main menu")) break;
      term->sendKeys("\r");
      if (!term->waitFor([&] { return term->screenHolds("Play the game"); }, "game menu")) break;
      term->settle(100);
      const auto begin = Clock::now();
      term->sendKeys(speaks ? "\x1b[27u" : "\x1b");
      if (!term->waitForFirst([&] { return MainMenuComplete(*term); }, "main menu again")) break;
      measure.values.push_back(MillisecondsSince(begin));
    }
    if (measure.values.empty()) measure.note = "the game menu did not go back";
  }
  if (!plain.values.empty() && !protocol.values.empty()) {
    char ratio[64];
    std::snprintf(ratio, sizeof ratio, "%.1f ms sooner", Median(plain.values) - Median(protocol.values));
    protocol.note = ratio;
  }
  measures.insert(measures.end(), {plain, protocol});
}

// (f) TARNDECK.BAT for WL6 as the game menu writes it, one write per line,
// into a program folder of a usual size: replaced whole (a new file, flushed
// with its folder, renamed over the old one) or emptied and written in place.
void AddScriptWrites(std::vector<Measure>& measures, int runs) {
  constexpr int kWritesPerRun = 50;
  const StartFolder start{"C:", "C:\\TARNDECK"};
  LaunchState state;
  state.launchDrive = "C:";
  state.launchPath = "C:\\GAMES\\WOLF3D";
  state.launchCommand = "WOLF3D";
  state.dataId = "WL6";
  state.activeGraphicsId = "A01";
  state.activeLevelsId = "B01";
  const std::vector<std::string> lines = GameScriptLines(start, state, "-nowait");
  TempFolder folder;
  for (const char* name : {"TARNDECK.CFG", "ADDON.CFG", "COLOR.CFG", "MENUFLAG.WL6", "GRAPHICS.WL6", "LEVELS.WL6",
                           "GRAPHICS.SOD", "LEVELS.SOD", "TARNDEC1.TXT", "TARNDEC2.TXT", "WOLF3D.FAQ", "TARNDECK.BAT"})
    folder.write(name, "x\r\n");
  DosDisk disk({{'C', "/"}}, folder.path());
  Measure whole{"(f) TARNDECK.BAT replaced whole", "us", "", {}, "file and folder flushed"};
  Measure inPlace{"(f) TARNDECK.BAT written in place", "us", "", {}, "as before, nothing flushed"};
  using Open = int (DosDisk::*)(const std::string&, DosFileWriter&) const;
  auto time = [&](Measure& measure, Open open) {
    const auto begin = Clock::now();
    for (int write = 0; write < kWritesPerRun; ++write) {
      DosFileWriter writer;
      int error = (disk.*open)("TARNDECK.BAT", writer);
      for (const std::string& line : lines) error = error ? error : writer.write(line + "\r\n");
      if ((error ? error : writer.close()) != 0) {
        measure.note = "the write failed (DOS error " + std::to_string(error) + ")";
        return;
      }
    }
    measure.values.push_back(MillisecondsSince(begin) * 1000 / kWritesPerRun);
  };
  for (int run = 0; run < runs; ++run) {
    time(whole, &DosDisk::openReplacement);
    time(inPlace, &DosDisk::openForWriting);
  }
  measures.insert(measures.end(), {whole, inPlace});
}

// The file editor on the 600-line graphics list: loading it (Enter on its
// editor-menu entry to the edit menu drawn) and saving it whole.
void AddFileEditorLoadAndSave(const Installation& install, std::vector<Measure>& measures, int runs) {
  Measure load{"(j) 600-line file loaded to its edit menu", "ms", "< 20", {}, ""};
  Measure save{"(j) 600-line file saved", "ms", "< 20", {}, ""};
  auto done = [&](const std::string& note) {
    load.note = save.note = note;
    measures.insert(measures.end(), {load, save});
  };
  install.reset();
  auto term = install.start("\xffMAIN");
  if (!term->waitFor([&] { return MainMenuComplete(*term); }, "main menu")) return done("no main menu");
  term->sendKeys("\x1b[F\r");
  if (!term->waitForText("TarnDeck Editor")) return done("no editor menu");
  term->sendKeys("\x1b[B\x1b[B\x1b[B");
  if (!term->waitFor([&] { return Lit(*term, 8); }, "Registered graphics")) return done("no Registered graphics entry");
  for (int run = 0; run < runs; ++run) {
    term->settle(50);
    auto begin = Clock::now();
    term->sendKeys("\r");
    auto menuShown = [&] {
      return term->screenHolds("Editing registered graphics menu...") &&
             term->rowText(12).find("Exit to DOS") != std::string::npos && Lit(*term, 5);
    };
    if (!term->waitForFirst(menuShown, "the edit menu")) return done("no edit menu");
    load.values.push_back(MillisecondsSince(begin));
    term->sendKeys("\x1b[B\x1b[B\x1b[B\x1b[B\x1b[B");
    if (!term->waitFor([&] { return Lit(*term, 10); }, "Save changes")) return done("no Save changes entry");
    term->settle(50);
    begin = Clock::now();
    term->sendKeys("\r");
    if (!term->waitForFirst([&] { return term->screenHolds("Changes saved in GRAPHICS.WL6"); }, "the save"))
      return done("no saved message");
    save.values.push_back(MillisecondsSince(begin));
    term->sendKeys("\x1b");
    if (!term->waitFor([&] { return term->screenHolds("TarnDeck Editor") && Lit(*term, 8); }, "editor menu"))
      return done("no way back to the editor menu");
  }
  measures.insert(measures.end(), {load, save});
}

// A patch's files of 3 MB together: nine files as a patch for both halves
// brings them, the data repetitive enough to be deflated as game data is.
std::vector<std::pair<std::string, std::string>> ThreeMegabytePatch() {
  const std::pair<const char*, std::size_t> sizes[] = {
      {"VGAHEAD.WL6", 450},     {"VGAGRAPH.WL6", 700000}, {"VGADICT.WL6", 1024},
      {"AUDIOHED.WL6", 1156},   {"AUDIOT.WL6", 320000},   {"MAPHEAD.WL6", 402},
      {"GAMEMAPS.WL6", 150000}, {"README.TXT", 2968},     {"VSWAP.WL6", 0}};
  std::vector<std::pair<std::string, std::string>> files;
  std::size_t total = 0;
  unsigned state = 12345;
  for (const auto& [name, given] : sizes) {
    const std::size_t size = given != 0 ? given : 3000000 - total;
    std::string bytes(size, '\0');
    for (std::size_t at = 0; at < size; ++at) {
      state = state * 1103515245 + 12345;
      bytes[at] = static_cast<char>((state >> 16) % 4 == 0 ? (state >> 8) & 0xff : at / 64 & 0x3f);
    }
    files.push_back({std::string(std::string_view(name) == "README.TXT" ? "castle/" : "castle/data/") + name, bytes});
    total += size;
  }
  return files;
}

// (k) tarn import of that patch from a folder and from a .zip into a game
// folder, next to cp of the same files in one process, cp followed by sync
// of them (import flushes what it writes, cp does not), and unzip of the
// archive where there is one: each a process started by sh, the game folder
// and the lists put back after every run.
void AddImport(std::vector<Measure>& measures, int runs) {
  Measure fromFolder{"(k) tarn import of a 3 MB patch, a folder", "ms", "< 2 x cp", {}, ""};
  Measure fromZip{"(k) tarn import of the same patch, a .zip", "ms", "< 2 x cp", {}, ""};
  Measure copy{"(k) cp of the same 9 files", "ms", "", {}, ""};
  Measure copySync{"(k) cp and sync of the same 9 files", "ms", "", {}, ""};
  Measure unzip{"(k) unzip of the same .zip", "ms", "", {}, ""};
  TempFolder folder;
  folder.write("TD/TARNDECK.CFG", Line("WL6", "Wolfenstein 3-D", "WOLF3D", DosSpelling(folder.at("GAME"))));
  const std::string graphics = Line("A01", "Blue stone castle"), levels = Line("B01", "Castle of shadows");
  std::string sources;
  std::vector<test::ZipEntry> entries;
  for (const auto& [path, bytes] : ThreeMegabytePatch()) {
    folder.write(path, bytes);
    entries.push_back({path, bytes});
    sources += " '" + folder.at(path) + "'";
  }
  test::WriteZip(folder.at("castle.zip"), entries);
  auto reset = [&] {
    std::filesystem::remove_all(folder.at("GAME"));
    std::filesystem::remove_all(folder.at("COPY"));
    folder.write("GAME/vswap.wl6", "own walls\n");
    folder.makeFolder("COPY");
    folder.write("TD/GRAPHICS.WL6", graphics);
    folder.write("TD/LEVELS.WL6", levels);
  };
  const std::string tarn = "'" + test::BuiltProgram("tarn") + "' import WL6 ";
  const std::string program = " --id K01 --program '" + folder.at("TD") + "' >/dev/null";
  const std::string copied = "cp" + sources + " '" + folder.at("COPY") + "'";
  const bool hasUnzip = std::system("command -v unzip >/dev/null") == 0;
  for (int run = 0; run < runs; ++run) {
    const std::pair<Measure*, std::string> commands[] = {
        {&fromFolder, tarn + "'" + folder.at("castle") + "'" + program},
        {&fromZip, tarn + "'" + folder.at("castle.zip") + "'" + program},
        {&copy, copied},
        {&copySync, copied + " && sync '" + folder.at("COPY") + "'/*"},
        {&unzip, hasUnzip ? "unzip -q '" + folder.at("castle.zip") + "' -d '" + folder.at("COPY") + "'" : ""}};
    for (const auto& [measure, command] : commands) {
      if (command.empty()) continue;
      reset();
      // What an earlier run left to write back is not this run's cost.
      sync();
      const double ms = TimeShell(command);
      if (ms >= 0) measure->values.push_back(ms);
    }
  }
  reset();
  if (!hasUnzip) unzip.note = "no unzip here";
  for (Measure* import : {&fromFolder, &fromZip}) {
    if (import->values.empty() || copy.values.empty() || copySync.values.empty()) {
      import->note = "tarn import failed";
      continue;
    }
    char ratio[64];
    std::snprintf(ratio, sizeof ratio, "%.1f x cp, %.1f x cp and sync", Median(import->values) / Median(copy.values),
                  Median(import->values) / Median(copySync.values));
    import->note = ratio;
  }
  measures.insert(measures.end(), {fromFolder, fromZip, copy, copySync, unzip});
}

int Main(int runs, const std::string& only) {
  if (only == "l") {
    std::vector<Measure> measures;
    AddReleaseIdentification(measures, runs);
    PrintTable(measures);
    return 0;
  }
  if (only == "c") {
    std::vector<Measure> measures;
    AddStartThroughTarn(measures, runs);
    PrintTable(measures);
    return 0;
  }
  if (only == "n") {
    std::vector<Measure> measures;
    AddScanWalk(measures, runs);
    PrintTable(measures);
    return 0;
  }
  Installation install;
  Measure down{"(a) bytes sent for one Down in the main menu", "B", "~180 (two rows)", {}, ""};
  Measure escape{"(b) Esc in the main menu to process exit", "ms", "< 50", {}, ""};
  Measure back{"(b) Esc in a game menu to the main menu", "ms", "< 50", {}, ""};
  Measure start{"(c) start to first complete screen", "ms", "< 20", {}, ""};
  Measure open{"(d) 600-entry patch list to first page", "ms", "", {}, ""};
  Measure find{"(d) find over 600 titles to highlight", "ms", "", {}, ""};
  std::string sample;
  for (int run = 0; run < runs; ++run) {
    MainMenuRun m = RunMainMenu(install);
    if (m.startMs) start.values.push_back(*m.startMs);
    if (m.downBytes) down.values.push_back(*m.downBytes);
    if (m.escapeMs) escape.values.push_back(*m.escapeMs);
    if (sample.empty()) sample = m.downSample;
  }
  for (int run = 0; run < runs; ++run) {
    PatchListRun p = RunPatchList(install);
    if (!p.failure.empty()) {
      std::string first = p.failure.substr(0, p.failure.find('\n'));
      open.note = find.note = back.note = "launcher not usable: " + first;
      std::fprintf(stderr, "patch list run failed:\n%s\n", p.failure.c_str());
      break;
    }
    if (p.openMs) open.values.push_back(*p.openMs);
    if (p.findMs) find.values.push_back(*p.findMs);
    if (p.backMs) back.values.push_back(*p.backMs);
  }
  std::vector<Measure> measures = {down, escape, back, start, open, find};
  AddStartThroughTarn(measures, runs);
  AddLaunchCycle(measures, runs);
  AddDosBoxCycle(measures, runs);
  AddScriptWrites(measures, runs);
  AddJournalCost(measures, runs);
  AddChoiceScreens(measures, runs);
  AddFileEditorLoadAndSave(install, measures, runs);
  AddEntryList(measures, runs);
  AddImport(measures, runs);
  AddReleaseIdentification(measures, runs);
  AddScanWalk(measures, runs);
  AddClickMove(install, measures, runs);
  AddProtocolEscape(install, measures, runs);
  PrintTable(measures);
  std::printf("\nbytes of one Down move: %s\n", Escaped(sample, 400).c_str());
  return 0;
}

}  // namespace
}  // namespace td::bench

int main(int argc, char** argv) {
  int runs = 9;
  std::string only;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::string(argv[i]) == "--only") only = argv[i + 1];
  }
  return td::bench::Main(runs, only);
}
