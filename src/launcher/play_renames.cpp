#include "launcher/play_renames.h"

#include <algorithm>
#include <vector>

#include "install/engine_wrappers.h"
#include "launcher/launch_script.h"
#include "platform/interpreter/script_preview.h"
#include "platform/text/shown_text.h"
#include "platform/text/text.h"
#include "program/engine_files.h"
#include "toolkit/dos_services.h"
#include "toolkit/layout.h"

namespace td {
namespace {

constexpr int kFirstRow = 3;
constexpr int kPageRows = 20;  // rows 3 to 22
constexpr int kPromptRow = 24;
constexpr int kColumn = 3;
constexpr std::size_t kWidth = 76;

// A line cut into rows of the screen's width, at a blank where there is
// one; the indent of the line starts each row it runs on to.
std::vector<std::string> Wrapped(const std::string& line) {
  const std::string lead(std::min(line.find_first_not_of(' '), kWidth / 2) + 2, ' ');
  std::vector<std::string> rows;
  std::string rest = line;
  while (rest.size() > kWidth) {
    // A cut inside the lead would give the next row back as long as this one.
    std::size_t cut = rest.rfind(' ', kWidth);
    if (cut == std::string::npos || cut <= lead.size()) cut = kWidth;
    rows.push_back(rest.substr(0, cut));
    rest = lead + rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
  }
  rows.push_back(rest);
  return rows;
}

// The lines tarn play --dry-run prints for the game as it stands: the
// script is built from the run's values where the play would write it,
// from the program's folder, and walked there.
std::vector<std::string> PreviewOfPlay(Run& run) {
  MakeCurrent(run.screen.toolkit, run.start.startDrive, run.start.startDirectory);
  const std::string id = text::RightTrimmed(run.launch.currentId);
  const std::vector<install::EngineChoice> engines = ReadGameEngines(run.screen.toolkit, run.start, id);
  // "Play the game" plays the first engine: a staged one renames nothing.
  const std::vector<std::string> script =
      ScriptLinesFor(run.start, run.launch, ActiveExtension(run.tables.levels, run.positions, run.launch),
                     engines.empty() ? nullptr : &engines.front());
  DosDisk& disk = run.screen.machine.disk;
  auto wrapperOf = [&](const std::string& word) -> std::optional<WrapperRun> {
    const std::optional<std::size_t> position = install::WrapperPositionOf(id, word, engines.size());
    if (!position) return std::nullopt;
    const install::EngineChoice& engine = engines[*position];
    const bool port = engine.kind != install::EngineKind::kCommand && !install::IsDosBox(engine.kind);
    const std::string program = port ? disk.toDosPath(engine.command).value_or(engine.command) : "";
    return WrapperRun{std::string(install::EngineOfKind(engine.kind).title),
                      install::EngineCommandLine(engine, id, program)};
  };
  return PreviewLines(PreviewLaunch(script, disk, wrapperOf));
}

std::vector<std::string> ScreenRows(const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  for (const std::string& line : lines)
    for (std::string& row : Wrapped(ShownName(line))) rows.push_back(std::move(row));
  return rows;
}

std::string Prompt(int first, int count) {
  if (count <= kPageRows) return "Press any key to return to the menu.";
  const int last = std::min(first + kPageRows - 1, count);
  return "Rows " + std::to_string(first) + "-" + std::to_string(last) + " of " + std::to_string(count) +
         ": PgDn, PgUp, arrows for more, any other key back.";
}

void DrawPage(RunScreen& screen, const std::string& title, const std::vector<std::string>& rows, int first) {
  ClearInBackground(screen);
  ShowTitle(screen, title);
  const int count = static_cast<int>(rows.size());
  for (int row = 0; row < kPageRows && first - 1 + row < count; ++row)
    WriteAt(screen, kFirstRow + row, kColumn, rows[first - 1 + row]);
  WriteAt(screen, kPromptRow, kColumn, Prompt(first, count));
}

// The first row shown after a paging key; 0 for a key that leaves.
int Paged(KeyCode key, int first, int count) {
  const int lastFirst = std::max(1, count - kPageRows + 1);
  switch (key) {
    case key::kDown: return std::min(first + 1, lastFirst);
    case key::kUp: return std::max(first - 1, 1);
    case key::kPgDn: return std::min(first + kPageRows, lastFirst);
    case key::kPgUp: return std::max(first - kPageRows, 1);
    case key::kHome: return 1;
    case key::kEnd: return lastFirst;
    default: return 0;
  }
}

}  // namespace

void ShowPlayRenames(Run& run, const std::string& refusal) {
  RunScreen& screen = run.screen;
  const MainMenuItem* item = run.tables.firstMainItem(run.launch.currentId);
  const std::string title = "What playing " + (item ? RightTrimmed(item->title) : std::string("the game")) + " renames";
  const std::vector<std::string> rows =
      refusal.empty() ? ScreenRows(PreviewOfPlay(run))
                      : ScreenRows({"The play would be refused, so nothing is renamed:", "  " + refusal});
  const int count = static_cast<int>(rows.size());
  for (int first = 1; first != 0;) {
    DrawPage(screen, title, rows, first);
    const KeyCode key = WaitForKey(screen.toolkit);
    first = count > kPageRows ? Paged(key, first, count) : 0;
  }
}

}  // namespace td
