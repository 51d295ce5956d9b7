// Removals and imports cut off by SIGKILL, in a forked child, and what the
// next tarn command makes of them: a tarn remove killed after each of its
// steps leaves the game folder and the lists as before the removal or as
// after it, byte for byte and with no hidden file, once tarn has started or
// any command that changes an installation has run (each settles first,
// even when it then refuses); tarn add-game settles a killed import.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <ranges>
#include <sstream>

#include "install/menu_file_text.h"
#include "platform/dos/file_replacement.h"
#include "platform/interpreter/interpreter_fixture.h"
#include "platform/text/text.h"
#include "support/child_process.h"
#include "tarn/demo/demo_installation.h"
#include "tarn/import/import_command.h"
#include "tarn/loop/outer_loop.h"
#include "tarn/run_cli.h"
#include "tarn/settle/cut_off_work.h"
#include "tarn/setup/remove_command.h"
#include "tarn/setup/setup_fixture.h"

namespace td::setup {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;
using test::ChildResult;
using test::RunInChild;

const std::string kMenuProgram = "/opt/td/tarndeck";

// Stands in for tarndeck: it leaves at once, as a user pressing Esc would.
class LeavingMenuProgram : public ProcessRunner {
 public:
  explicit LeavingMenuProgram(std::string programFolder) : folder_(std::move(programFolder)) {}
  int run(const std::vector<std::string>& argv, const std::string&) override {
    if (argv.empty() || argv[0] != kMenuProgram) return 127;
    fs::rename(folder_ + "/MENUFLAG.TRN", folder_ + "/MENUFLAG.END");
    return 0;
  }

 private:
  std::string folder_;
};

bool Mentions(const std::string& said, const std::string& text) { return said.find(text) != std::string::npos; }

// The demo installation with the patch C07 (graphics, levels, a document)
// imported for WL6, the drives in TARNDECK_DRIVES for the command lines.
class Installation {
 public:
  Installation() : root_(fs::canonical(temp_.path()).string()) {
    setenv("TARNDECK_DRIVES", ("D=" + root_).c_str(), 1);
    EXPECT_TRUE(WriteDemoInstallation(root_ + "/demo", drives()).ok());
    temp_.write("patch/MAPHEAD.WL6", "head");
    temp_.write("patch/gamemaps.wl6", "maps");
    temp_.write("patch/VSWAP.WL6", "walls");
    temp_.write("patch/readme.txt", "about");
  }
  ~Installation() { unsetenv("TARNDECK_DRIVES"); }

  std::map<char, std::string> drives() const { return {{'C', "/"}, {'D', root_}}; }
  std::string program() const { return root_ + "/demo/TARNDECK"; }
  std::string game() const { return root_ + "/demo/GAMES/WOLF3D"; }
  std::string root() const { return root_; }
  const test::TempFolder& temp() const { return temp_; }

  ImportOptions importOptions() const {
    ImportOptions options;
    options.programFolder = program();
    options.gameId = "WL6";
    options.source = root_ + "/patch";
    options.id = "C07";
    options.drives = drives();
    return options;
  }
  int import(const ImportOptions& options) const {
    std::ostringstream out, err;
    return ImportPatch(options, out, err);
  }
  int remove(const std::function<void(int)>& afterStep = {}) const {
    const RemoveOptions options{program(), "WL6", "C07", false, drives()};
    std::ostringstream out, err;
    return RemovePatch(options, *JournalRemovalSteps(afterStep), out, err);
  }

  // The game folder and the program folder, without the flag file (a
  // start of tarn writes one) and the hidden files (hidden()).
  Files files() const {
    Files files;
    for (const auto& [folder, label] : {std::pair{program(), "TD"}, std::pair{game(), "GAME"}})
      for (const auto& [path, bytes] : test::TreeSnapshot(folder))
        if (path.find("/.") == std::string::npos && path.rfind("/MENUFLAG.", 0) != 0) files[label + path] = bytes;
    return files;
  }
  std::vector<std::string> hidden() const {
    std::vector<std::string> hidden;
    for (const std::string& folder : {program(), game()})
      for (const auto& [path, bytes] : test::TreeSnapshot(folder))
        if (path.find("/.") != std::string::npos) hidden.push_back(folder + path);
    return hidden;
  }
  bool journal() const { return fs::exists(program() + "/PATCHES.JNL"); }
  std::vector<std::string> cutOffWork() const { return CutOffWork(program(), DosDisk(drives(), program())); }

  // One start of tarn; answers what it said.
  std::string startTarn() const {
    LeavingMenuProgram menu(program());
    interpreter_test::ScriptedConsole console;
    std::string said;
    TarnOptions options;
    options.programFolder = program();
    options.menuProgram = kMenuProgram;
    options.processes = &menu;
    options.console = &console;
    options.drives = drives();
    options.interpreterSettings = InterpreterSettings{"/bin/false", "", {}, "", ""};
    options.report = [&said](const std::string& line) { said += line + "\n"; };
    EXPECT_EQ(RunTarn(options), 0);
    return said;
  }

 private:
  test::TempFolder temp_;
  std::string root_;
};

// The next tarn after a kill: a start, or a command that changes an
// installation (here each one refused by what it finds, after settling).
// Each answers what it said on the standard error (or tarn's report).
const struct {
  const char* name;
  std::function<std::string(const Installation&)> run;
} kNextTarns[] = {
    {"tarn's start", [](const Installation& at) { return at.startTarn(); }},
    {"tarn import",
     [](const Installation& at) {
       return test::RunCli({"import", "WL6", at.root() + "/no patch", "--program", at.program()}).err;
     }},
    {"tarn remove",
     [](const Installation& at) {
       return test::RunCli({"remove", "WL6", "Q01", "--program", at.program()}).err;
     }},
    {"tarn add-game",
     [](const Installation& at) {
       return test::RunCli({"add-game", at.game(), "--program", at.program()}).err;
     }},
    {"tarn scan --add",
     [](const Installation& at) {
       return test::RunCli({"scan", at.root() + "/demo/GAMES", "--add", "--program", at.program()}).err;
     }},
    {"tarn init",
     [](const Installation& at) {
       return test::RunCli({"init", at.program()}).err;
     }},
};

// A kill after every step of a removal (the journal written, each file
// moved, each list saved, the lists marked saved, the journal gone), then
// each kind of next tarn.
TEST(CutOffRemoveTest, ARemoveKilledAfterAnyStepIsUndoneOrCompletedByTheNextTarn) {
  Files before, after;
  {
    const Installation installation;
    ASSERT_EQ(installation.import(installation.importOptions()), 0);
    before = installation.files();
    ASSERT_EQ(installation.remove(), 0);
    after = installation.files();
    ASSERT_NE(before, after);
  }
  for (const auto& next : kNextTarns) {
    bool finished = false, sawUndone = false, sawCompleted = false;
    for (int step = 1; !finished && step < 30; ++step) {
      SCOPED_TRACE(std::string("killed after step ") + std::to_string(step) + ", then " + next.name);
      const Installation installation;
      ASSERT_EQ(installation.import(installation.importOptions()), 0);
      const ChildResult child = RunInChild([&] {
        return std::to_string(installation.remove([step](int done) {
          if (done == step) kill(getpid(), SIGKILL);
        }));
      });
      if (child.exited) {
        // The removal ran to its end before the step came: all steps are seen.
        EXPECT_EQ(child.report, "0");
        finished = true;
        continue;
      }
      ASSERT_EQ(child.signal, SIGKILL) << child.report;
      const Files cut = installation.files();
      const bool journal = installation.journal();
      // Whatever is not whole has the journal beside it, and tarn check sees it.
      if (cut != before && cut != after) {
        EXPECT_TRUE(journal);
      }
      EXPECT_EQ(installation.cutOffWork().empty(), !journal && installation.hidden().empty());
      const std::string said = next.run(installation);
      const Files settled = installation.files();
      EXPECT_TRUE(settled == before || settled == after) << "neither as before nor as after the removal\n" << said;
      EXPECT_EQ(installation.hidden(), std::vector<std::string>{}) << said;
      EXPECT_FALSE(installation.journal()) << said;
      EXPECT_EQ(installation.cutOffWork(), std::vector<std::string>{});
      if (journal && settled == before) {
        sawUndone = true;
        EXPECT_TRUE(Mentions(said, "cut off before its lists were saved: undone")) << said;
        // The same removal goes through now.
        EXPECT_EQ(installation.remove(), 0);
        EXPECT_EQ(installation.files(), after);
      } else if (journal) {
        sawCompleted = true;
        EXPECT_TRUE(Mentions(said, "cut off after its lists were saved: completed")) << said;
      }
    }
    EXPECT_TRUE(finished) << next.name << ": the removal never ran to its end";
    EXPECT_TRUE(sawUndone) << next.name;
    EXPECT_TRUE(sawCompleted) << next.name;
  }
}

// A file that cannot be moved after others were (its hidden name is taken):
// the files moved go back, the lists stay, and the removal says so.
TEST(CutOffRemoveTest, AFailedMovePutsBackWhatWasMoved) {
  const Installation installation;
  ASSERT_EQ(installation.import(installation.importOptions()), 0);
  const Files before = installation.files();
  std::string last;
  for (const std::string& name : test::TreeSnapshot(installation.game()) | std::views::keys)
    if (name.size() > 4 && text::EqualIgnoringCase(name.substr(name.size() - 4), ".c07")) last = name;
  ASSERT_FALSE(last.empty());
  const std::string blocker =
      installation.game() + "/" + file_replacement::TemporaryName(last.substr(1), file_replacement::ThisWriter());
  fs::create_directory(blocker);
  const RemoveOptions options{installation.program(), "WL6", "C07", false, installation.drives()};
  std::ostringstream out, err;
  EXPECT_EQ(RemovePatch(options, *JournalRemovalSteps(), out, err), 1);
  EXPECT_TRUE(Mentions(err.str(), "tarn remove: cannot take out " + last.substr(1) + ": ")) << err.str();
  EXPECT_TRUE(Mentions(err.str(), "Nothing was removed: the game folder and the lists are as they were.\n"))
      << err.str();
  EXPECT_EQ(out.str(), "");
  fs::remove(blocker);
  EXPECT_EQ(installation.files(), before);
  EXPECT_EQ(installation.hidden(), std::vector<std::string>{});
  EXPECT_FALSE(installation.journal());
}

// tarn add-game settles an import killed before its lists were saved (it
// is undone) and one killed after (completed), then adds its game.
TEST(CutOffRemoveTest, AddGameSettlesAKilledImportFirst) {
  Files beforeImport, afterImport;
  {
    const Installation installation;
    beforeImport = installation.files();
    ASSERT_EQ(installation.import(installation.importOptions()), 0);
    afterImport = installation.files();
  }
  // Four files written, the journal, four placed, two lists saved, marked.
  const struct {
    int step;
    const char* said;
    bool imported;
  } cases[] = {{9, "cut off before its lists were saved: undone", false},
               {10, "cut off before its lists were saved: undone", false},
               {12, "cut off after its lists were saved: completed", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("import killed after step " + std::to_string(c.step));
    const Installation installation;
    ImportOptions options = installation.importOptions();
    options.afterStep = [step = c.step](int done) {
      if (done == step) kill(getpid(), SIGKILL);
    };
    ASSERT_EQ(RunInChild([&] { return std::to_string(installation.import(options)); }).signal, SIGKILL);
    ASSERT_TRUE(installation.journal());
    test::WriteGameFiles(installation.temp(), "spear demo", "SDM");
    // The command add-game finds in the game folder.
    installation.temp().write("spear demo/spear", "#!/bin/sh\n");
    fs::permissions(installation.root() + "/spear demo/spear", fs::perms::owner_all);
    const test::CliResult added = test::RunCli(
        {"add-game", installation.root() + "/spear demo", "--command", "spear", "--program", installation.program()});
    EXPECT_EQ(added.status, 0) << added.err;
    EXPECT_TRUE(Mentions(added.err, std::string("tarn: a change of the patches of WL6 was ") + c.said)) << added.err;
    EXPECT_TRUE(Mentions(added.out, "wrote TARNDECK.CFG: SDM")) << added.out;
    Files settled = installation.files();
    const Files& expected = c.imported ? afterImport : beforeImport;
    for (const char* list : {"TD/GRAPHICS.WL6", "TD/LEVELS.WL6"}) EXPECT_EQ(settled.at(list), expected.at(list));
    for (const auto& [path, bytes] : expected) {
      if (path.rfind("GAME/", 0) == 0) {
        EXPECT_EQ(settled[path], bytes) << path;
      }
    }
    EXPECT_EQ(settled.size(), expected.size() + 3) << "GRAPHICS.SDM, LEVELS.SDM and RELEASE.SDM, nothing else, are new";
    EXPECT_EQ(installation.hidden(), std::vector<std::string>{});
    EXPECT_FALSE(installation.journal());
  }
}

}  // namespace
}  // namespace td::setup

namespace td::setup {
namespace {

// A journal's field as tarn escapes it.
std::string Escaped(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", byte);
    text += c == '\\'                     ? "\\\\"
            : c == '\t'                   ? "\\t"
            : c == '\r'                   ? "\\r"
            : c == '\n'                   ? "\\n"
            : byte < 0x20 || byte >= 0x7f ? std::string(hex)
                                          : std::string(1, c);
  }
  return text;
}

// The checksum a journal gives beside a list's contents: 64-bit FNV-1a, in
// 16 hex digits.
std::string Checksum(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string Filled(std::string text, const std::map<std::string, std::string>& values) {
  for (const auto& [key, value] : values)
    for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
  return text;
}

// Journals made by hand that name the game's own data (by inode number,
// size and time, all right) or rewrite a list: whatever the next command,
// the game folder and the lists stay byte for byte, and the journal is
// reported and left for the user.
TEST(HandMadeJournalTest, NeverTakesTheGamesDataNorRewritesAList) {
  const std::string game = "game\tWL6\t{game}\n";
  const std::string data = "\t.vswap.wl6.~td1\t{inode}";
  const std::string stamp = data + "\t{size}\t{time}\n";
  const struct {
    const char* what;
    std::string records;
  } cases[] = {
      {"an older tarn's add of the game's data", game + "add\tvswap.wl6" + data + "\nend\n"},
      {"an older tarn's removal of the game's data, saved", game + "remove\tvswap.wl6" + data + "\nend\nsaved\n"},
      {"the game's data extension as patch ID", game + "patch\tWL6\nadd\tvswap.wl6" + stamp + "end\n"},
      {"ORG as patch ID", game + "patch\tORG\nadd\tvswap.wl6" + stamp + "end\n"},
      {"a name without the patch's ID", game + "patch\tC07\nadd\tvswap.wl6" + stamp + "end\n"},
      {"an older tarn's list line, saved", game + "list\tGRAPHICS.WL6\t={graphics}\t=any text\nend\nsaved\n"},
      {"a list whose checksum is not its contents",
       game + "list\tGRAPHICS.WL6\t={graphics}\t=any text\t{sum}\t0123456789abcdef\nend\nsaved\n"},
      {"a list turned into no list", game + "list\tGRAPHICS.WL6\t={graphics}\t=a\\x1ab\t{sum}\t{nolist}\nend\nsaved\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Installation installation;
    ASSERT_EQ(installation.import(installation.importOptions()), 0);
    const std::string vswap = installation.game() + "/vswap.wl6";
    struct stat info;
    ASSERT_EQ(stat(vswap.c_str(), &info), 0);
    const std::string graphics = installation.temp().read("demo/TARNDECK/GRAPHICS.WL6");
    const std::string journal =
        "# made by hand\n" +
        Filled(c.records, {{"{game}", installation.game()},
                           {"{inode}", std::to_string(info.st_ino)},
                           {"{size}", std::to_string(info.st_size)},
                           {"{time}", std::to_string(info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec)},
                           {"{graphics}", Escaped(graphics)},
                           {"{sum}", Checksum(graphics)},
                           {"{nolist}", Checksum("a\x1a"
                                                 "b")}});
    installation.temp().write("demo/TARNDECK/PATCHES.JNL", journal);
    const Files before = installation.files();
    const test::CliResult removed = test::RunCli({"remove", "WL6", "Q01", "--program", installation.program()});
    EXPECT_TRUE(Mentions(removed.err, "tarn: PATCHES.JNL ")) << removed.err;
    EXPECT_TRUE(Mentions(removed.err, "Nothing was changed.")) << removed.err;
    EXPECT_EQ(installation.files(), before);
    installation.startTarn();
    EXPECT_EQ(installation.files(), before);
    EXPECT_EQ(installation.temp().read("demo/TARNDECK/PATCHES.JNL"), journal);
  }
}

// A file an import placed and someone rewrote in place since (the same
// inode number, another size and time) is not the import's any more: the
// undo leaves it, and says so.
TEST(HandMadeJournalTest, AFileRewrittenSinceTheJournalIsLeft) {
  const Installation installation;
  ImportOptions options = installation.importOptions();
  // Four files written, the journal, four placed: cut off before the lists.
  options.afterStep = [](int done) {
    if (done == 9) kill(getpid(), SIGKILL);
  };
  ASSERT_EQ(RunInChild([&] { return std::to_string(installation.import(options)); }).signal, SIGKILL);
  ASSERT_TRUE(installation.journal());
  std::string placed;
  for (const std::string& name : test::TreeSnapshot(installation.game()) | std::views::keys)
    if (text::EqualIgnoringCase(name, "/vswap.c07")) placed = installation.game() + name;
  ASSERT_FALSE(placed.empty());
  ASSERT_TRUE(fs::is_regular_file(placed));
  struct stat was;
  ASSERT_EQ(stat(placed.c_str(), &was), 0);
  {
    std::ofstream rewrite(placed, std::ios::binary | std::ios::app);
    rewrite << " and my own walls";
  }
  struct stat now;
  ASSERT_EQ(stat(placed.c_str(), &now), 0);
  ASSERT_EQ(now.st_ino, was.st_ino);
  const test::CliResult settled = test::RunCli({"remove", "WL6", "Q01", "--program", installation.program()});
  EXPECT_TRUE(Mentions(settled.err, "is not the file the journal recorded; it is left as it is")) << settled.err;
  ASSERT_TRUE(fs::exists(placed)) << settled.err;
  EXPECT_EQ(installation.temp().read(fs::relative(placed, installation.root()).string()), "walls and my own walls");
  EXPECT_FALSE(installation.journal());
  EXPECT_EQ(installation.hidden(), std::vector<std::string>{});
}

// A patch title with a backslash goes through the journal as it stands: an
// import killed before its lists were saved, and one killed after, are
// each settled whole by the next command.
TEST(HandMadeJournalTest, ABackslashInATitleGoesThroughTheJournal) {
  Files beforeImport, afterImport;
  ImportOptions options;
  {
    const Installation installation;
    beforeImport = installation.files();
    options = installation.importOptions();
    options.title = "Walls \\ doors \\\\ back\\slash";
    ASSERT_EQ(installation.import(options), 0);
    afterImport = installation.files();
  }
  ASSERT_TRUE(Mentions(afterImport.at("TD/GRAPHICS.WL6"), "Walls \\ doors \\\\ back\\slash"));
  for (const auto& [step, imported] : {std::pair{9, false}, std::pair{12, true}}) {
    SCOPED_TRACE("import killed after step " + std::to_string(step));
    const Installation installation;
    ImportOptions killed = installation.importOptions();
    killed.title = options.title;
    killed.afterStep = [step](int done) {
      if (done == step) kill(getpid(), SIGKILL);
    };
    ASSERT_EQ(RunInChild([&] { return std::to_string(installation.import(killed)); }).signal, SIGKILL);
    ASSERT_TRUE(installation.journal());
    const test::CliResult settled = test::RunCli({"remove", "WL6", "Q01", "--program", installation.program()});
    EXPECT_TRUE(Mentions(settled.err, imported ? "completed" : "undone")) << settled.err;
    EXPECT_EQ(installation.files(), imported ? afterImport : beforeImport);
    EXPECT_EQ(installation.hidden(), std::vector<std::string>{});
    EXPECT_FALSE(installation.journal());
  }
}

// The active patch stays, whatever the case of its ID in the lists, in
// ACTIVE and on the command line.
TEST(CutOffRemoveTest, TheActivePatchStaysInAnyCase) {
  for (const auto& [listed, active, asked] :
       {std::tuple{"c07", "c07", "C07"}, std::tuple{"c07", "C07", "c07"}, std::tuple{"C07", "c07", "C07"}}) {
    SCOPED_TRACE(std::string(listed) + " listed, " + active + " active, " + asked + " removed");
    const Installation installation;
    ASSERT_EQ(installation.import(installation.importOptions()), 0);
    for (const char* list : {"demo/TARNDECK/GRAPHICS.WL6", "demo/TARNDECK/LEVELS.WL6"}) {
      std::string bytes = installation.temp().read(list);
      for (std::size_t at = 0; (at = bytes.find("C07", at)) != std::string::npos; at += 3) bytes.replace(at, 3, listed);
      installation.temp().write(list, bytes);
    }
    installation.temp().write("demo/GAMES/WOLF3D/ACTIVE.WL6",
                              "\"" + std::string(active) + "\",\"" + std::string(active) + "\"\r\n");
    const Files before = installation.files();
    const test::CliResult removed = test::RunCli({"remove", "WL6", asked, "--program", installation.program()});
    EXPECT_EQ(removed.status, 1);
    EXPECT_TRUE(Mentions(removed.err, "as the active graphics patch")) << removed.err;
    EXPECT_EQ(installation.files(), before);
  }
}

}  // namespace
}  // namespace td::setup

namespace td::setup {
namespace {

// The journal as an older tarn wrote it: no patch line, add and remove
// lines without size and time, list lines without checksums.
std::string AsOlderTarnWrote(const std::string& journal) {
  std::istringstream lines(journal);
  std::string older;
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    if (fields[0] == "patch") continue;
    if (fields[0] == "add" || fields[0] == "remove" || fields[0] == "list") fields.resize(4);
    for (std::size_t i = 0; i < fields.size(); ++i) older += (i == 0 ? "" : "\t") + fields[i];
    older += "\n";
  }
  return older;
}

// A removal cut off with two files under their hidden names, its journal
// as an older tarn wrote it: nothing can tell those files from others, so
// nothing of the journal is done, and the files are kept as numbered
// copies where no clean-up of hidden files takes them.
TEST(HandMadeJournalTest, AnOlderTarnsJournalKeepsItsFilesAsNumberedCopies) {
  const Installation installation;
  ASSERT_EQ(installation.import(installation.importOptions()), 0);
  const Files before = installation.files();
  // The journal written, two files moved.
  ASSERT_EQ(RunInChild([&] {
              return std::to_string(installation.remove([](int done) {
                if (done == 3) kill(getpid(), SIGKILL);
              }));
            }).signal,
            SIGKILL);
  ASSERT_TRUE(installation.journal());
  // Besides the lists' replacements, which the start removes.
  std::vector<std::string> hidden = installation.hidden();
  std::erase_if(hidden, [&](const std::string& path) { return path.rfind(installation.game() + "/", 0) != 0; });
  ASSERT_EQ(hidden.size(), 2u);
  const std::string older = AsOlderTarnWrote(installation.temp().read("demo/TARNDECK/PATCHES.JNL"));
  ASSERT_FALSE(Mentions(older, "\npatch\t"));
  installation.temp().write("demo/TARNDECK/PATCHES.JNL", older);
  const std::string said = installation.startTarn();
  EXPECT_TRUE(Mentions(said, "PATCHES.JNL was written by an older tarn")) << said;
  EXPECT_EQ(installation.hidden(), std::vector<std::string>{});
  EXPECT_EQ(installation.temp().read("demo/TARNDECK/PATCHES.JNL"), older);
  Files now = installation.files();
  for (const std::string& path : hidden) {
    const std::string name = fs::path(path).filename().string();
    const std::string original = name.substr(1, name.find(".~td") - 1);
    EXPECT_TRUE(Mentions(said, name + " is kept as " + original + ".1")) << said;
    ASSERT_EQ(now.count("GAME/" + original + ".1"), 1u) << original;
    EXPECT_EQ(now.at("GAME/" + original + ".1"), before.at("GAME/" + original));
    now.erase("GAME/" + original + ".1");
  }
  // Everything else as the kill left it: the rest of the patch, the lists.
  for (const auto& [path, bytes] : now) {
    if (path != "TD/PATCHES.JNL") {
      EXPECT_EQ(before.count(path), 1u) << path;
    }
  }
  EXPECT_EQ(now.at("TD/GRAPHICS.WL6"), before.at("TD/GRAPHICS.WL6"));
}

}  // namespace
}  // namespace td::setup

namespace td::setup {
namespace {

// A removal cut off with a file under its hidden name, and a new file of
// that name since: undoing it keeps the removed file as a numbered copy
// beside the new one, and no clean-up of hidden files takes it.
TEST(CutOffRemoveTest, AFileInTheWayOfTheUndoKeepsTheOtherAsANumberedCopy) {
  const Installation installation;
  ASSERT_EQ(installation.import(installation.importOptions()), 0);
  const Files before = installation.files();
  // The journal written, one file moved.
  ASSERT_EQ(RunInChild([&] {
              return std::to_string(installation.remove([](int done) {
                if (done == 2) kill(getpid(), SIGKILL);
              }));
            }).signal,
            SIGKILL);
  std::vector<std::string> hidden = installation.hidden();
  std::erase_if(hidden, [&](const std::string& path) { return path.rfind(installation.game() + "/", 0) != 0; });
  ASSERT_EQ(hidden.size(), 1u);
  const std::string name = fs::path(hidden.front()).filename().string();
  const std::string original = name.substr(1, name.find(".~td") - 1);
  installation.temp().write("demo/GAMES/WOLF3D/" + text::UpperCased(original), "a newcomer");
  const std::string said = installation.startTarn();
  EXPECT_TRUE(Mentions(said, name + " is kept as " + original + ".1")) << said;
  const Files now = installation.files();
  ASSERT_EQ(now.count("GAME/" + original + ".1"), 1u) << said;
  EXPECT_EQ(now.at("GAME/" + original + ".1"), before.at("GAME/" + original));
  EXPECT_EQ(now.at("GAME/" + text::UpperCased(original)), "a newcomer");
  EXPECT_EQ(installation.hidden(), std::vector<std::string>{});
}

}  // namespace
}  // namespace td::setup
