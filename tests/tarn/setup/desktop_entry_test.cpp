// tarn desktop: the entry it writes is valid by desktop-file-validate, and
// its Exec line read back by a desktop's rules gives exactly the argv of the
// play, whatever the program folder and the title hold; refusals write
// nothing; --remove and tarn remove take away only the entries they name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "install/menu_columns.h"
#include "support/desktop_entry_reader.h"
#include "support/syscall_faults.h"
#include "support/temp_folder.h"
#include "tarn/config_line.h"
#include "tarn/demo/demo_installation.h"
#include "tarn/run_cli.h"
#include "tarn/setup/desktop_command.h"

namespace td::setup {
namespace {

namespace fs = std::filesystem;
using install::MenuField;
using install::MenuFileKind;

// Makes demo installations below a temporary root, has tarn desktop write, refuse or remove
// entries there, and compares the resulting files, messages and exit statuses with exact texts.
// The tests reach the command in two ways: RunDesktop with options filled in by hand, or RunCli
// with a command line, as a user would type it. A command line names no applications folder, so
// the fixture's environment variables lead it to the same folder that applications() gives. File
// names hold just the game and the patches, so tests with two installations also show how entries
// of equal name are kept apart by the program folder recorded inside them.
std::string Read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  // A file that cannot be opened yields no characters, so the answer is then an empty string.
  bytes << file.rdbuf();
  return bytes.str();
}

// A folder that does not exist counts as empty, so a check that nothing was written holds whether
// or not the command got as far as making the folder. The names are sorted because directory
// iteration has no fixed order.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  if (!fs::is_directory(folder)) return names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The first match in PATH order, or an empty string when there is none, which the caller takes as
// a reason to leave out the validation.
std::string Validator() {
  const char* path = std::getenv("PATH");
  // A string cannot be built from a null pointer, so an unset PATH is searched as an empty one.
  std::istringstream folders(path == nullptr ? "" : path);
  for (std::string folder; std::getline(folders, folder, ':');)
    if (fs::exists(folder + "/desktop-file-validate")) return folder + "/desktop-file-validate";
  return "";
}

// Gives the game WL6 of a program folder the title `title`.
void Retitle(const std::string& programFolder, const std::string& title) {
  const std::string path = programFolder + "/TARNDECK.CFG";
  // The whole file is in memory before the end of the function opens the same path again and
  // truncates it.
  std::istringstream lines(Read(path));
  std::string written;
  for (std::string line; std::getline(lines, line);) {
    // getline cuts at the line feed and leaves the carriage return, which must not end up in the
    // last field read. Lines that are not WL6's get the full ending back below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The command and the path are read from the old line and passed on, so the title alone
    // changes. No ending is added in this branch: ConfigLine's text has to bring its own.
    if (install::ReadField(line, MenuFileKind::kMainMenu, MenuField::kId) == "WL6")
      line = test::ConfigLine("WL6", title, install::ReadField(line, MenuFileKind::kMainMenu, MenuField::kCommand),
                              install::ReadField(line, MenuFileKind::kMainMenu, MenuField::kPath));
    else
      line += "\r\n";
    written += line;
  }
  // The stream is a temporary, closed at the end of this statement, so the command run next reads
  // the complete file.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << written;
}

// The variables belong to the whole process, so they are set for one test and unset after it;
// otherwise a later test would be led to a folder that is gone.
class DesktopTest : public ::testing::Test {
 protected:
  // The tests compare whole paths as text, so symbolic links in the temporary path are resolved
  // once, here.
  DesktopTest() : root_(fs::canonical(temp_.path()).string()) {
    setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
    // No test here hands drives to the command. This gives it the same D: that installation() used
    // when it wrote the demo's files.
    setenv("TARNDECK_DRIVES", ("D=" + root_).c_str(), 1);
  }
  ~DesktopTest() override {
    unsetenv("XDG_DATA_HOME");
    unsetenv("TARNDECK_DRIVES");
  }

  // A demo installation below `folder` of the temporary root; its program folder.
  std::string installation(const std::string& folder) const {
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and cannot stand
    // in a function that returns a string.
    EXPECT_TRUE(WriteDemoInstallation(root_ + "/" + folder, {{'C', "/"}, {'D', root_}}).ok());
    return root_ + "/" + folder + "/TARNDECK";
  }
  std::string applications() const { return root_ + "/data/applications"; }

  // Must stay declared before root_, whose initializer asks it for its path.
  test::TempFolder temp_;
  std::string root_;
};

// Both values are arguments, so these cases need no change of the environment.
TEST(DesktopApplicationsFolder, XdgDataHomeElseHome) {
  EXPECT_EQ(ApplicationsFolder("/x/data", "/home/u"), "/x/data/applications");
  EXPECT_EQ(ApplicationsFolder(nullptr, "/home/u"), "/home/u/.local/share/applications");
  // A relative XDG_DATA_HOME is to be ignored.
  EXPECT_EQ(ApplicationsFolder("data", "/home/u"), "/home/u/.local/share/applications");
  EXPECT_EQ(ApplicationsFolder("", "/home/u"), "/home/u/.local/share/applications");
  EXPECT_EQ(ApplicationsFolder(nullptr, nullptr), "");
  // A relative home is no use either: the answer is empty, not a path that depends on the current
  // folder.
  EXPECT_EQ(ApplicationsFolder("rel", "rel"), "");
}

TEST_F(DesktopTest, ExecReadBackIsTheArgvForAnyFolderAndTitle) {
  const struct {
    std::string folder;
    std::string title;
  } cases[] = {
      {"plain", "Wolfenstein"},
      {"with blanks  here", "Two  blanks"},
      {"quote\"d and apo'strophe", "Say \"hi\" it's"},
      {"dollar$HOME and $(x)", "Costs $5"},
      {"back\\slash\\\\two", "Back\\slash \\s"},
      {"per%cent %f %% %", "100% %u %%"},
      {"tick`s ~tilde #hash ;&|<>*?", "Tick`s & more; <yes>"},
  };
  // Looked up once for the loop; the read-back checks run without it too.
  const std::string validator = Validator();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string program = installation(c.folder);
    Retitle(program, c.title);
    DesktopOptions options;
    options.programFolder = program;
    options.applicationsFolder = applications();
    // The awkward name goes into the program's path as well as into --program, and "bin dir" puts
    // a blank there even in the plain case. Nothing is created at this path, so the command must
    // not need it to exist.
    options.tarn = root_ + "/bin dir/" + c.folder + "/tarn";
    // The IDs are given in mixed case on purpose: the file name below has them in lower case, the
    // argv in upper case.
    options.gameId = "wl6";
    options.graphics = "a02";
    options.levels = "B02";
    std::ostringstream out, err;
    ASSERT_EQ(RunDesktop(options, out, err), 0) << err.str();
    const std::string path = applications() + "/tarndeck-wl6-a02-b02.desktop";
    EXPECT_EQ(out.str(), "wrote " + path + "\n");
    const std::optional<std::string> exec = test::EntryValue(path, "Exec");
    // Stops the test here, as the next line dereferences the value.
    ASSERT_TRUE(exec);
    // Equality with the plain strings is the point: a folder with %f in it must come back as %f
    // and not as a field code, and one with $HOME must come back unexpanded and as a single
    // argument.
    EXPECT_EQ(test::ExecArguments(*exec), (std::vector<std::string>{options.tarn, "play", "WL6", "--graphics", "A02",
                                                                    "--levels", "B02", "--program", program}));
    EXPECT_EQ(test::UnescapedString(test::EntryValue(path, "Name").value_or("")),
              "TarnDeck: " + c.title + " (graphics A02, levels B02)");
    EXPECT_EQ(test::EntryValue(path, "Terminal"), "true");
    if (!validator.empty()) {
      const test::CapturedRun check = test::RunCaptured({validator, path}, root_);
      EXPECT_TRUE(check.exited && check.status == 0) << check.out << check.err << Read(path);
      // The validator can print warnings and still exit with 0, so its silence is checked
      // separately.
      EXPECT_EQ(check.out + check.err, "") << Read(path);
    }
    // Each case writes the same file name. Left in place, this entry would belong to another
    // program folder, and the next case's would be written as tarndeck-wl6-a02-b02-2.desktop.
    fs::remove(path);
  }
  // Comes after the loop, so a machine without the validator still checks every case before the
  // test is reported as skipped.
  if (validator.empty()) GTEST_SKIP() << "desktop-file-validate is not installed (Debian: desktop-file-utils)";
}

TEST_F(DesktopTest, NoPatchesGivenPlaysTheActiveOnes) {
  const std::string program = installation("demo");
  DesktopOptions options{program, applications(), "/bin/tarn", "WL6", "", "", false};
  std::ostringstream out, err;
  ASSERT_EQ(RunDesktop(options, out, err), 0) << err.str();
  // With both patches empty, neither the argv nor the file name mentions one, so the choice is
  // left to the time of play.
  EXPECT_EQ(test::ExecArguments(test::EntryValue(applications() + "/tarndeck-wl6.desktop", "Exec").value_or("")),
            (std::vector<std::string>{"/bin/tarn", "play", "WL6", "--program", program}));
  options.levels = "b02";
  ASSERT_EQ(RunDesktop(options, out, err), 0) << err.str();
  // With one patch given, "active" fills the other's place in the file name, while the argv still
  // leaves that option out.
  EXPECT_EQ(
      test::ExecArguments(test::EntryValue(applications() + "/tarndeck-wl6-active-b02.desktop", "Exec").value_or("")),
      (std::vector<std::string>{"/bin/tarn", "play", "WL6", "--levels", "B02", "--program", program}));
}

TEST_F(DesktopTest, ControlCharactersInTheFolderAreRefused) {
  const std::string program = installation("line\nbreak");
  DesktopOptions options{program, applications(), "/bin/tarn", "WL6", "", "", false};
  std::ostringstream out, err;
  EXPECT_EQ(RunDesktop(options, out, err), 1);
  const std::string said = err.str();
  EXPECT_NE(said.find("holds a control character, which a desktop entry cannot hold\n"), std::string::npos) << said;
  // The folder's own name holds a line feed, so a message that printed it raw would have two.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(Entries(applications()), std::vector<std::string>{});
}

TEST_F(DesktopTest, RefusalsSayOneLineAndWriteNothing) {
  const std::string program = installation("demo");
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"desktop", "XYZ"}, "tarn desktop: XYZ is no game ID; the games are WL6, WL1, WL0, SOD, SDM, BS6 and VSI\n"},
      {{"desktop", "SDM"},
       "tarn desktop: TARNDECK.CFG in " + program +
           " has no line for the game SDM; tarn add-game FOLDER adds the "
           "game in FOLDER\n"},
      {{"desktop", "WL6", "--graphics", "Q01"}, "tarn desktop: GRAPHICS.WL6 does not list Q01\n"},
      {{"desktop", "WL6", "--levels", "A01"}, "tarn desktop: LEVELS.WL6 does not list A01\n"},
      {{"desktop", "WL6", "--levels", "B0"}, "tarn desktop: LEVELS.WL6 does not list B0\n"},
      {{"desktop", "WL6", "--graphics", "A0?"}, "tarn desktop: A0? is no patch ID\n"},
      {{"desktop", "WL6", "--graphics", "A01", "--levels", "B0*"}, "tarn desktop: B0* is no patch ID\n"},
      {{"desktop", "WL6", "--remove"},
       "tarn desktop: there is no desktop entry " + applications() + "/tarndeck-wl6.desktop\n"},
  };
  // The cases share one installation and one applications folder. A01 is a graphics patch and so
  // is refused as levels, B0 shows that the start of a listed ID is not enough, and IDs with ? or
  // * are refused as such without a list being named.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--program", program});
    const test::CliResult result = test::RunCli(arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(Entries(applications()), std::vector<std::string>{});
  }
}

// An entry of the same name that plays the game of another program folder,
// or that is no entry of tarn's, is neither written over nor removed: the
// new entry takes the next free name, and a removal finds only its own.
TEST_F(DesktopTest, AnEntryOfAnotherProgramFolderIsKept) {
  const std::string program = installation("demo");
  const std::string other = installation("other");
  DesktopOptions first{program, applications(), "/bin/tarn", "WL6", "", "", false};
  std::ostringstream out, err;
  ASSERT_EQ(RunDesktop(first, out, err), 0) << err.str();
  const std::string path = applications() + "/tarndeck-wl6.desktop";
  const std::string next = applications() + "/tarndeck-wl6-2.desktop";
  // The text of a genuine entry of the first installation, which the cases put in the second one's
  // way.
  const std::string made = Read(path);
  const struct {
    const char* name;
    std::string before;  // the text under the plain name
    bool remove;
    int status;
    std::string out, err;
  } cases[] = {
      {"written for another folder", made, false, 0, "wrote " + next + "\n", ""},
      {"removed for another folder", made, true, 1, "",
       "tarn desktop: there is no desktop entry " + path + " of " + other + "\n"},
      {"written where it is none of tarn's", "[Desktop Entry]\nName=Mine\n", false, 0, "wrote " + next + "\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the removal case would find the entry that the case before it wrote for this
    // folder, and succeed.
    fs::remove(next);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.before;
    DesktopOptions second{other, applications(), "/bin/tarn", "WL6", "", "", c.remove};
    std::ostringstream secondOut, secondErr;
    EXPECT_EQ(RunDesktop(second, secondOut, secondErr), c.status);
    EXPECT_EQ(secondErr.str(), c.err);
    EXPECT_EQ(secondOut.str(), c.out);
    EXPECT_EQ(Read(path), c.before);
    if (c.status == 0) {
      // This key records whose entry it is; the file name cannot tell.
      EXPECT_EQ(test::EntryValue(next, "X-TarnDeck-Program"), other);
    }
  }
  // The folder's own entry is written anew and removed as before.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << made;
  EXPECT_EQ(RunDesktop(first, out, err), 0) << err.str();
  first.remove = true;
  EXPECT_EQ(RunDesktop(first, out, err), 0) << err.str();
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(DesktopTest, RemoveTakesAwayOnlyTheEntryItNames) {
  const std::string program = installation("demo");
  for (const char* levels : {"B01", "B02"})
    ASSERT_EQ(test::RunCli({"desktop", "WL6", "--levels", levels, "--program", program}).status, 0);
  // IDs in lower case must find the entry that was made with upper case ones.
  const test::CliResult removed = test::RunCli({"desktop", "wl6", "--levels", "b01", "--remove", "--program", program});
  EXPECT_EQ(removed.status, 0) << removed.err;
  EXPECT_EQ(removed.out, "removed " + applications() + "/tarndeck-wl6-active-b01.desktop\n");
  EXPECT_EQ(Entries(applications()), std::vector<std::string>{"tarndeck-wl6-active-b02.desktop"});
}

// Two installations' entries for the same game and patches: each has a
// file of its own, and each --remove takes away only its own.
TEST_F(DesktopTest, TwoInstallationsEntriesForTheSamePlayKeepApart) {
  const std::string program = installation("demo");
  const std::string other = installation("other");
  // The order matters: the first folder gets the plain name, the second the one with -2.
  for (const std::string& folder : {program, other})
    ASSERT_EQ(test::RunCli({"desktop", "WL6", "--levels", "B01", "--program", folder}).status, 0);
  const std::string first = applications() + "/tarndeck-wl6-active-b01.desktop";
  const std::string second = applications() + "/tarndeck-wl6-active-b01-2.desktop";
  EXPECT_EQ(test::EntryValue(first, "X-TarnDeck-Program"), program);
  EXPECT_EQ(test::EntryValue(second, "X-TarnDeck-Program"), other);

  const test::CliResult removed = test::RunCli({"desktop", "WL6", "--levels", "B01", "--remove", "--program", other});
  EXPECT_EQ(removed.status, 0) << removed.err;
  EXPECT_EQ(removed.out, "removed " + second + "\n");
  EXPECT_EQ(Entries(applications()), std::vector<std::string>{"tarndeck-wl6-active-b01.desktop"});
  // The plain name still exists but belongs to the other installation, so this is refused, and the
  // message adds whose entry was sought.
  const test::CliResult again = test::RunCli({"desktop", "WL6", "--levels", "B01", "--remove", "--program", other});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "tarn desktop: there is no desktop entry " + first + " of " + other + "\n");
  EXPECT_EQ(Entries(applications()), std::vector<std::string>{"tarndeck-wl6-active-b01.desktop"});
}

TEST_F(DesktopTest, RemovingAPatchTakesAwayTheEntriesThatNameIt) {
  const std::string program = installation("demo");
  const std::string other = installation("other");
  const std::vector<std::vector<std::string>> entries = {
      {"--graphics", "A02", "--levels", "B01"},
      {"--graphics", "A01", "--levels", "B02"},
      {"--graphics", "A02"},
      {"--graphics", "A01"},
      {},
  };
  // A copy, as the command's words go in before the options and the program folder after them.
  for (std::vector<std::string> arguments : entries) {
    arguments.insert(arguments.begin(), {"desktop", "WL6"});
    arguments.insert(arguments.end(), {"--program", program});
    ASSERT_EQ(test::RunCli(arguments).status, 0) << ::testing::PrintToString(arguments);
  }
  // Another installation's entry for the same game and patch takes the
  // next name and stays; writing this installation's again keeps its own.
  const test::CliResult second = test::RunCli({"desktop", "WL6", "--graphics", "A02", "--program", other});
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out, "wrote " + applications() + "/tarndeck-wl6-a02-active-2.desktop\n");
  ASSERT_EQ(test::RunCli({"desktop", "WL6", "--graphics", "A02", "--program", program}).out,
            "wrote " + applications() + "/tarndeck-wl6-a02-active.desktop\n");
  // Six names: the five entries above and the other installation's one.
  const std::vector<std::string> before = Entries(applications());

  const test::CliResult dry = test::RunCli({"remove", "WL6", "A02", "--dry-run", "--program", program});
  EXPECT_EQ(dry.status, 0) << dry.err;
  for (const char* name : {"tarndeck-wl6-a02-b01.desktop", "tarndeck-wl6-a02-active.desktop"})
    EXPECT_NE(dry.out.find("would remove desktop entry " + applications() + "/" + name + "\n"), std::string::npos)
        << dry.out;
  EXPECT_EQ(Entries(applications()), before);

  const test::CliResult removed = test::RunCli({"remove", "wl6", "a02", "--program", program});
  EXPECT_EQ(removed.status, 0) << removed.err;
  EXPECT_NE(removed.out.find("removed desktop entry " + applications() + "/tarndeck-wl6-a02-b01.desktop\n"),
            std::string::npos)
      << removed.out;
  // Both A02 entries of this installation are gone; its entries that name A01 or no patch stay.
  // The plain name sorts last because '-' comes before '.'.
  EXPECT_EQ(Entries(applications()),
            (std::vector<std::string>{"tarndeck-wl6-a01-active.desktop", "tarndeck-wl6-a01-b02.desktop",
                                      "tarndeck-wl6-a02-active-2.desktop", "tarndeck-wl6.desktop"}));

  // A levels patch's entries go the same way.
  const test::CliResult levels = test::RunCli({"remove", "WL6", "B02", "--program", program});
  EXPECT_EQ(levels.status, 0) << levels.err;
  // The entry for A01 with B02 goes although A01 is still there: one removed patch is enough.
  EXPECT_EQ(Entries(applications()),
            (std::vector<std::string>{"tarndeck-wl6-a01-active.desktop", "tarndeck-wl6-a02-active-2.desktop",
                                      "tarndeck-wl6.desktop"}));
}

}  // namespace
}  // namespace td::setup
