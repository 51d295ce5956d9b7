// Imports and saves cut off by SIGKILL, in a forked child, and what the next
// tarn makes of them: an import killed after each of its steps leaves the
// game folder and the lists whole, as before the import or as after it, once
// tarn has started (or imported again), with no hidden file anywhere; a save
// killed half-way leaves a temporary file that tarn check reports and tarn's
// start removes, while a live writer's stays; a patch journal that tarn did
// not write moves nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <functional>
#include <vector>

#include "platform/dos/dos_disk.h"
#include "platform/dos/file_replacement.h"
#include "platform/interpreter/interpreter_fixture.h"
#include "support/child_process.h"
#include "tarn/check/installation_check.h"
#include "tarn/import/import_shelf.h"
#include "tarn/loop/outer_loop.h"
#include "tarn/settle/cut_off_work.h"

namespace td::test {
namespace {

const std::string kMenuProgram = "/opt/td/tarndeck";

// Stands in for tarndeck: it leaves at once, as a user pressing Esc would.
class LeavingMenuProgram : public ProcessRunner {
 public:
  explicit LeavingMenuProgram(std::string programFolder) : folder_(std::move(programFolder)) {}
  int run(const std::vector<std::string>& argv, const std::string&) override {
    ++starts;
    if (argv.empty() || argv[0] != kMenuProgram) return 127;
    fs::rename(folder_ + "/MENUFLAG.TRN", folder_ + "/MENUFLAG.END");
    return 0;
  }
  int starts = 0;

 private:
  std::string folder_;
};

// One start of tarn in the program folder; answers what it said.
std::vector<std::string> StartTarn(const Shelf& shelf) {
  LeavingMenuProgram menu(shelf.folder.at("TD"));
  interpreter_test::ScriptedConsole console;
  std::vector<std::string> said;
  TarnOptions options;
  options.programFolder = shelf.folder.at("TD");
  options.menuProgram = kMenuProgram;
  options.processes = &menu;
  options.console = &console;
  options.drives = std::map<char, std::string>{{'C', shelf.folder.path()}};
  options.interpreterSettings = InterpreterSettings{.shell = "/bin/false"};
  options.report = [&said](const std::string& line) { said.push_back(line); };
  EXPECT_EQ(RunTarn(options), 0);
  EXPECT_EQ(menu.starts, 1);
  return said;
}

std::vector<std::string> ProgramFindings(const Shelf& shelf) {
  const CheckReport report = CheckInstallation(shelf.folder.at("TD"), {{'C', shelf.folder.path()}});
  for (const CheckGroup& group : report.groups)
    if (group.heading.rfind("Program folder", 0) == 0) return group.findings;
  return {};
}

bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// The program folder and the game folder, without the flag file (a start of
// tarn writes one) and the hidden files (HiddenFiles).
Files Installation(const Shelf& shelf) {
  Files files;
  for (const auto& [path, bytes] : shelf.program())
    if (path.rfind("MENUFLAG.", 0) != 0 && path[0] != '.') files["TD/" + path] = bytes;
  for (const auto& [path, bytes] : shelf.game())
    if (path[0] != '.') files["GAME/" + path] = bytes;
  return files;
}

// A kill after every step of an import, from a folder and from a zip: the
// steps are each file written, the journal, each file placed, each list
// saved, the lists marked saved and the journal removed.
TEST(CutOffImportTest, AnImportKilledAfterAnyStepIsUndoneOrCompletedByTheNextTarn) {
  for (const bool zipped : {false, true}) {
    const Files patch = kGraphicsPatch + kLevelsPatch;
    Files before, after;
    {
      const Shelf shelf;
      before = Installation(shelf);
      ASSERT_EQ(shelf.import(shelf.patch(patch, zipped)).status, 0);
      after = Installation(shelf);
    }
    bool finished = false;
    bool sawUndone = false, sawCompleted = false;
    for (int step = 1; !finished && step < 40; ++step) {
      SCOPED_TRACE("killed after step " + std::to_string(step) + (zipped ? " from a zip" : " from a folder"));
      const Shelf shelf;
      const std::string source = shelf.patch(patch, zipped);
      ImportOptions options = shelf.options(source);
      options.afterStep = [step](int done) {
        if (done == step) kill(getpid(), SIGKILL);
      };
      const ChildResult child = RunInChild([&] { return std::to_string(shelf.import(options).status); });
      if (child.exited) {
        // The import ran to its end before the step came: all steps are seen.
        EXPECT_EQ(child.report, "0");
        finished = true;
        continue;
      }
      ASSERT_EQ(child.signal, SIGKILL) << child.report;
      const Files cut = Installation(shelf);
      const bool journal = fs::exists(shelf.folder.at("TD/PATCHES.JNL"));
      // Whatever is not whole has the journal beside it.
      if (cut != before && cut != after) {
        EXPECT_TRUE(journal);
      }
      EXPECT_EQ(ProgramFindings(shelf).empty(), !journal && HiddenFiles(shelf).empty())
          << "tarn check sees nothing of the cut-off import, or something of a whole one";
      const std::vector<std::string> said = StartTarn(shelf);
      const Files settled = Installation(shelf);
      EXPECT_TRUE(settled == before || settled == after) << "the installation is neither as before nor as after";
      EXPECT_EQ(HiddenFiles(shelf), std::vector<std::string>{});
      EXPECT_FALSE(fs::exists(shelf.folder.at("TD/PATCHES.JNL")));
      EXPECT_TRUE(ProgramFindings(shelf).empty());
      if (settled == before) {
        sawUndone = true;
        // The next import takes the same ID, as if there had been none.
        const Outcome again = shelf.import(source);
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(Installation(shelf), after);
      } else if (journal) {
        sawCompleted = true;
        EXPECT_TRUE(Mentions(said, "completed")) << "tarn said nothing of the completed import";
      }
    }
    EXPECT_TRUE(finished) << "the import never ran to its end";
    EXPECT_TRUE(sawUndone);
    EXPECT_TRUE(sawCompleted);
  }
}

// The import command itself settles a cut-off import before its own.
TEST(CutOffImportTest, TheNextImportSettlesACutOffOneFirst) {
  const Shelf shelf;
  const std::string source = shelf.patch(kGraphicsPatch, false);
  ImportOptions options = shelf.options(source);
  // Five files written, the journal, five placed: killed with every file
  // in place, before the lists are saved, so it is undone.
  options.afterStep = [](int done) {
    if (done == 11) kill(getpid(), SIGKILL);
  };
  ASSERT_EQ(RunInChild([&] { return std::to_string(shelf.import(options).status); }).signal, SIGKILL);
  ASSERT_TRUE(fs::exists(shelf.folder.at("GAME/vswap.c01")));
  const Outcome again = shelf.import(source);
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.err.find("tarn: a change of the patches of WL6 was cut off before its lists were saved: undone"),
            std::string::npos)
      << again.err;
  EXPECT_NE(again.out.find("patch ID C01"), std::string::npos) << again.out;
  EXPECT_EQ(shelf.folder.read("TD/GRAPHICS.WL6"), install::MenuFileText({"A01 Blue stone castle", "C01 castle"}));
  EXPECT_EQ(HiddenFiles(shelf), std::vector<std::string>{});
}

// A journal written by hand (or by anything but tarn) names a folder that
// is no game folder, a name with a path, or a list of another game: nothing
// is moved or removed, and it stays for the user to read.
TEST(CutOffImportTest, AJournalTarnDidNotWriteMovesNothing) {
  const std::string header = "# TarnDeck patch journal\n";
  const struct {
    const char* what;
    std::string game, file, list;
    std::string victim;  // the file whose inode number the journal gives
  } cases[] = {
      {"a folder outside", "game\tWL6\t{root}/ELSEWHERE\n", "add\tvictim.txt\t.victim.txt.~td1\t{inode}\n", "",
       "ELSEWHERE/victim.txt"},
      {"a name with a path", "game\tWL6\t{root}/GAME\n", "add\t../ELSEWHERE/victim.txt\t.x.~td1\t{inode}\n", "",
       "ELSEWHERE/victim.txt"},
      {"another game's list", "game\tWL6\t{root}/GAME\n", "", "list\tLEVELS.SOD\t-\t=x\n", "TD/LEVELS.SOD"},
      {"not whole", "game\tWL6\t{root}/GAME\n", "add\tvictim.txt\t.victim.txt.~td1\t{inode}\n", "list\tLEV",
       "GAME/victim.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Shelf shelf;
    shelf.folder.write("ELSEWHERE/victim.txt", "keep me");
    shelf.folder.write("GAME/victim.txt", "keep me too");
    shelf.folder.write("TD/LEVELS.SOD", "x");
    struct stat victim;
    ASSERT_EQ(stat(shelf.folder.at(c.victim).c_str(), &victim), 0);
    auto filled = [&](std::string text) {
      for (const auto& [key, value] : {std::pair<std::string, std::string>{"{root}", shelf.folder.path()},
                                       {"{inode}", std::to_string(victim.st_ino)}})
        for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
      return text;
    };
    const std::string journal = filled(header + c.game + c.file + c.list + (c.list == "list\tLEV" ? "" : "end\n"));
    shelf.folder.write("TD/PATCHES.JNL", journal);
    const Files everything = Snapshot(shelf.folder.path());
    const std::vector<std::string> said = StartTarn(shelf);
    EXPECT_TRUE(Mentions(said, "PATCHES.JNL")) << "the journal was not reported";
    Files now = Snapshot(shelf.folder.path());
    now.erase("TD/MENUFLAG.TRN");
    Files expected = everything;
    expected.erase("TD/MENUFLAG.TRN");
    EXPECT_EQ(now, expected);
  }
}

// A save killed half-way (the editor's list, the colours, the game menu's
// ACTIVE file): tarn check names each temporary file, and tarn's start
// removes them, the old files whole.
TEST(CutOffSaveTest, ASaveKilledHalfWayLeavesNothingAfterTheNextStart) {
  const Shelf shelf;
  shelf.folder.write("TD/COLOR.CFG", "1,2,3,4,5\r\n");
  shelf.folder.write("GAME/ACTIVE.WL6", "A01,B01\r\n");
  const Files before = Installation(shelf);
  for (const std::string file : {"TD\\GRAPHICS.WL6", "TD\\COLOR.CFG", "GAME\\ACTIVE.WL6"}) {
    const ChildResult child = RunInChild([&] {
      DosDisk disk({{'C', shelf.folder.path()}}, shelf.folder.at("TD"));
      DosFileWriter writer;
      if (disk.openReplacement("C:\\" + file, writer) != 0) return std::string("not opened");
      writer.write("half a new file");
      kill(getpid(), SIGKILL);
      return std::string("not killed");
    });
    ASSERT_EQ(child.signal, SIGKILL) << child.report;
  }
  EXPECT_EQ(HiddenFiles(shelf).size(), 3u);
  const std::vector<std::string> findings = ProgramFindings(shelf);
  for (const std::string name : {"/TD/.GRAPHICS.WL6.~td", "/TD/.COLOR.CFG.~td", "/GAME/.ACTIVE.WL6.~td"})
    EXPECT_TRUE(Mentions(findings, name)) << name;
  const std::vector<std::string> said = StartTarn(shelf);
  EXPECT_TRUE(Mentions(said, "left by a writer that was cut off"));
  EXPECT_EQ(HiddenFiles(shelf), std::vector<std::string>{});
  EXPECT_EQ(Installation(shelf), before);
  EXPECT_TRUE(ProgramFindings(shelf).empty());
}

// A writer still at work keeps its temporary file, whatever its process id
// says; a leftover of a process id now someone else's (this test's own
// parent stands in for the recycled id) goes, as its lock is free.
TEST(CutOffSaveTest, ALiveWritersFileStaysAndARecycledIdsLeftoverGoes) {
  const Shelf shelf;
  int ready[2], hold[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(hold), 0);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    DosDisk disk({{'C', shelf.folder.path()}}, shelf.folder.at("TD"));
    DosFileWriter file;
    disk.openReplacement("LEVELS.WL6", file);
    file.write("being written");
    char byte = 1;
    (void)!::write(ready[1], &byte, 1);
    (void)!::read(hold[0], &byte, 1);
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  const std::string recycled = file_replacement::TemporaryName("GRAPHICS.WL6", getppid());
  shelf.folder.write("TD/" + recycled, "left long ago");
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(shelf.folder.at("TD/" + recycled), old);
  const std::string live = file_replacement::TemporaryName("LEVELS.WL6", writer);
  // Long at work: only its lock tells it from a leftover.
  fs::last_write_time(shelf.folder.at("TD/" + live), old);

  StartTarn(shelf);
  EXPECT_EQ(HiddenFiles(shelf), std::vector<std::string>{"TD/" + live});
  ASSERT_EQ(::write(hold[1], &byte, 1), 1);
  int status = 0;
  waitpid(writer, &status, 0);
}

}  // namespace
}  // namespace td::test
