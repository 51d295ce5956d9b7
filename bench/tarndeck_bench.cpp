// Benchmarks of the real programs in a pseudo-terminal: what one highlight
// move costs on the wire, how fast the menus answer and start, a 600-entry
// patch list, and one whole launch cycle through tarn against plain mv.
// Prints medians over several runs. Usage: tarndeck_bench [--runs N]
#include <sys/stat.h>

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

#include "e2e/pty_terminal.h"
#include "support/temp_folder.h"

namespace td::bench {
namespace {

using Clock = std::chrono::steady_clock;
using test::PtyOptions;
using test::PtyTerminal;
using test::TempFolder;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Measure {
  std::string name;
  std::string unit;
  std::string target;
  std::vector<double> values;
  std::string note;  // why it was not measured, or what to know about it
};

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
    std::string config = Line("BAT", "TarnDeck Benchmark") + Line("WL6", MainItemTitle(1), "game", DosSpelling(folder.at("GAME")));
    for (int item = 2; item <= kMainItems; ++item) config += Line("TD1", MainItemTitle(item));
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

  std::unique_ptr<PtyTerminal> start(const std::string& argument) const {
    PtyOptions options;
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
  if (auto r = term->waitForFirst([&] { return Lit(*term, row) && term->rowText(row).find("NEEDLE") != std::string::npos; },
                             "the found entry highlighted");
      !r)
    return fail(r);
  result.findMs = MillisecondsSince(begin);

  // Esc in the list, then in the game menu: time to the main menu.
  term->settle(50);
  term->sendKeys("\x1b");
  if (auto r = term->waitFor([&] { return term->screenHolds("Play the game") && Lit(*term, 5); }, "game menu again"); !r)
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

void AddLaunchCycle(std::vector<Measure>& measures, int) {
  measures.push_back({"(e) launch cycle through tarn", "ms", "", {}, "tarn --make-demo not available yet"});
}

int Main(int runs) {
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
  AddLaunchCycle(measures, runs);
  PrintTable(measures);
  std::printf("\nbytes of one Down move: %s\n", Escaped(sample, 400).c_str());
  return 0;
}

}  // namespace
}  // namespace td::bench

int main(int argc, char** argv) {
  int runs = 9;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
  return td::bench::Main(runs);
}
