// R on a game's menu in the real tarn, in a pseudo-terminal: the list it
// shows, page by page, is the one `tarn play --dry-run` prints for the same
// game, and looking at it moves no file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/folder_snapshot.h"
#include "e2e/pty_keys.h"
#include "e2e/pty_terminal.h"
#include "support/syscall_faults.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

const std::string kMainTitle = "TarnDeck demo shelf";
const std::string kWolfTitle = "Wolfenstein 3-D (registered v1.4)";
const std::string kRenamesTitle = "What playing " + kWolfTitle + " renames";

class RenamesE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    const CapturedRun maker =
        RunCaptured({BuiltProgram("tarn"), "--make-demo", folder.at("demo")}, folder.path(), environment());
    ASSERT_EQ(maker.status, 0) << maker.err;
    // A save the active levels patch carries, and one of the game's own.
    folder.write(wolf() + "/savegam3.b01", "saved in B01\n");
    folder.write(wolf() + "/savegam0.wl6", "saved in the game\n");
  }

  std::string wolf() const { return "demo/GAMES/WOLF3D"; }
  std::string program() const { return folder.at("demo/TARNDECK"); }

  // HOME and the XDG folders inside the test's own folder; nothing of the
  // caller's installation settings.
  std::map<std::string, std::optional<std::string>> environment() const {
    std::map<std::string, std::optional<std::string>> values = {
        {"HOME", folder.at("home")},     {"TARNDECK_DEMO_NOWAIT", "1"},      {"TARNDECK_DRIVES", std::nullopt},
        {"TARNDECK_HOME", std::nullopt}, {"TARNDECK_PROGRAM", std::nullopt}, {"NO_COLOR", std::nullopt}};
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
      values[name] = folder.at(std::string("home/") + name);
    return values;
  }

  std::unique_ptr<PtyTerminal> startTarn() const {
    PtyOptions options;
    options.argv = {BuiltProgram("tarn"), program()};
    options.workingDirectory = folder.path();
    for (const auto& [name, value] : environment()) {
      if (value) {
        options.environment.emplace_back(name, *value);
      } else {
        options.unset.push_back(name);
      }
    }
    options.unset.insert(options.unset.end(), {"TARNDECK_SHELL", "TARNDECK_DOS_RUNNER", "TARNDECK_PARENT_PID"});
    return std::make_unique<PtyTerminal>(options);
  }

  TempFolder folder;
};

// The row numbers of a page of the list, from its prompt ("Rows 21-40 of
// 43: ..."); a list of one page has no numbers and starts at 1.
struct PageSpan {
  int first = 1;
  int last = 0;
  int count = 0;
};

std::optional<PageSpan> SpanOf(const std::string& prompt) {
  PageSpan span;
  if (std::sscanf(prompt.c_str(), " Rows %d-%d of %d:", &span.first, &span.last, &span.count) == 3) return span;
  return std::nullopt;
}

// The rows the renames screen lists on rows 3 to 22, from column 3.
std::vector<std::string> PageRows(const PtyTerminal& term, int rows) {
  std::vector<std::string> listed;
  for (int row = 3; row < 3 + rows; ++row) listed.push_back(term.trimmedRow(row).substr(2));
  return listed;
}

// "OLD NEW" of each "ren OLD NEW" line, from the screen's rows or tarn's output.
std::vector<std::string> Renames(const std::vector<std::string>& lines) {
  std::vector<std::string> renames;
  for (const std::string& line : lines)
    if (line.rfind("  ren ", 0) == 0) renames.push_back(line.substr(6));
  return renames;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(RenamesE2e, RListsWhatTheDryRunPrintsPageByPageAndMovesNothing) {
  const Snapshot before = TakeSnapshot(folder.at(wolf()));
  // The folder is tarn's alone while the menus run: the dry run goes first.
  const CapturedRun dry = RunCaptured({BuiltProgram("tarn"), "play", "WL6", "--dry-run", "--program", program()},
                                      folder.path(), environment());
  ASSERT_EQ(dry.status, 0) << dry.err;
  const std::vector<std::string> printed = LinesOf(dry.out);
  const std::string scriptOfTheDryRun = folder.read("demo/TARNDECK/TARNDECK.BAT");
  auto term = startTarn();
  ASSERT_TRUE(MenuLitOn(*term, kMainTitle, {kWolfTitle}, kWolfTitle));
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(MenuLitOn(*term, kWolfTitle, {"Graphics", "Levels", "Play the game"}, "Graphics"));
  EXPECT_NE(term->trimmedRow(25).find("R Renames"), std::string::npos) << term->dump();

  term->sendKeys("r");
  std::vector<std::string> shown;
  int count = 0;
  for (int page = 1; page <= 10; ++page) {
    const int expectedFirst = static_cast<int>(shown.size()) + 1;
    ASSERT_TRUE(term->waitFor(
        [&] {
          const std::optional<PageSpan> span = SpanOf(term->trimmedRow(24));
          return term->screenHolds(kRenamesTitle) && span && span->last == std::min(expectedFirst + 19, span->count);
        },
        "page " + std::to_string(page) + " of the renames"));
    const PageSpan span = *SpanOf(term->trimmedRow(24));
    const std::vector<std::string> rows = PageRows(*term, span.last - span.first + 1);
    // The last page may start before the rows not shown yet, so that it is full.
    shown.insert(shown.end(), rows.begin() + (expectedFirst - span.first), rows.end());
    count = span.count;
    if (span.last == span.count) break;
    term->sendKeys(pty_key::kPgDn);
  }

  EXPECT_GT(count, 40) << "the demo's list takes three pages";
  EXPECT_EQ(static_cast<int>(shown.size()), count);
  EXPECT_EQ(Renames(shown), Renames(printed)) << dry.out << term->dump();
  EXPECT_NE(std::find(printed.begin(), printed.end(), "  ren savegam3.b01 savegam3.wl6"), printed.end()) << dry.out;
  // The lines that are not renames are tarn's too, wrapped at the screen's width.
  for (const std::string& line : printed) {
    const std::string head = line.substr(0, 60);
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const std::string& row) {
      return row.rfind(head, 0) == 0;
    })) << head;
  }

  term->sendKeys(pty_key::kEsc);
  ASSERT_TRUE(MenuLitOn(*term, kWolfTitle, {"Graphics", "Levels", "Play the game"}, "Graphics"));
  EXPECT_EQ(TakeSnapshot(folder.at(wolf())), before);
  EXPECT_EQ(folder.read("demo/TARNDECK/TARNDECK.BAT"), scriptOfTheDryRun) << "R writes no script";
  term->sendKeys(pty_key::kEsc);
  ASSERT_TRUE(MenuLitOn(*term, kMainTitle, {kWolfTitle}, kWolfTitle));
  term->sendKeys(pty_key::kEsc);
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
}

}  // namespace
}  // namespace td::test
