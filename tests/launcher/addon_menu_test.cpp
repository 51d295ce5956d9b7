// The add-on menu of the whole program, driven by scripted keys.
#include <sys/stat.h>

#include <cstdio>

#include <gtest/gtest.h>

#include "launcher/launcher_menus.h"
#include "support/headless_program.h"
#include "support/keys.h"
#include "support/launcher_fixture.h"

namespace td::test {
namespace {

std::string AddonTitle(int number) {
  char text[80];
  std::snprintf(text, sizeof text, "Add-on %02d: a long stand-alone conversion with its own story", number);
  return text;
}

std::string AddonFolder(int number) { return "C:\\GAMES\\ADD" + std::to_string(number); }

// The main menu has the add-on item second; `count` add-ons, each with its
// own folder name (the folders themselves are made by the tests that need
// them). The one flag file is MENUFLAG.ADD, holding `stored`.
void Install(HeadlessProgram& program, int count, const std::string& stored = "1,1") {
  program.menus = LauncherMenus();
  program.install({MenuLine("BAT", "TarnDeck shelf"), MenuLine("TXT", "/S", "LIST"), MenuLine("WL6", "Wolfenstein 3-D"),
                   MenuLine("ADD", "Stand-alone add-ons"), MenuLine("END", "Leave")});
  std::vector<std::string> lines;
  for (int n = 1; n <= count; ++n)
    lines.push_back(AddonLine(AddonTitle(n), "RUN " + std::to_string(n), AddonFolder(n), n == 7 ? " 5" : "  "));
  program.writeProgramFile("ADDON.CFG", lines);
  std::remove(program.folder.at("TD/MENUFLAG.TRN").c_str());
  program.writeProgramFile("MENUFLAG.ADD", {stored});
  // A stand-in browser in the program folder, found by the interpreter.
  program.folder.write("TD/LIST", "#!/bin/sh\n");
  chmod(program.folder.at("TD/LIST").c_str(), 0755);
}

bool RunKeys(HeadlessProgram& program, const std::string& argument, const std::vector<KeyCode>& keys) {
  return program.runKeys(argument, keys);
}

// The list row in the highlight colour, counted from 1; 0 when none is.
int MarkedRow(const HeadlessProgram& program) {
  for (int r = 5; r <= 23; ++r)
    if (program.attributeAt(r, 4) == 112) return r - 4;
  return 0;
}

std::string Shown(const HeadlessProgram& program, int listRow) { return program.row(listRow + 4).substr(3, 74); }

const std::string kHeading = std::string(30, ' ') + "Stand-alone add-ons";

TEST(AddonMenuTest, RestartOpensOnTheStoredAddon) {
  const struct {
    std::string stored;
    int markedRow;
    int firstShown;
  } cases[] = {{"7,2", 7, 1}, {"25,2", 6, 20}, {"19,2", 19, 1}, {"20,2", 1, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    HeadlessProgram program;
    Install(program, 30, c.stored);
    ASSERT_FALSE(RunKeys(program, "ADD", {}));
    const int stored = std::stoi(c.stored);
    EXPECT_EQ(program.trimmedRow(1), kHeading);
    EXPECT_EQ(program.row(3), "    Last selection :  " + AddonTitle(stored).substr(0, 37) + std::string(21, ' '));
    EXPECT_EQ(MarkedRow(program), c.markedRow);
    EXPECT_EQ(Shown(program, 1), FixedText(AddonTitle(c.firstShown), 74));
    EXPECT_TRUE(program.errorsShown.empty());
  }
}

TEST(AddonMenuTest, LaunchWritesFlagAndScriptAndTheNextRunReopensOnIt) {
  HeadlessProgram program;
  Install(program, 10);
  std::remove(program.folder.at("TD/MENUFLAG.ADD").c_str());
  program.writeProgramFile("MENUFLAG.TRN", {"4,1"});
  // Main menu on its first item; the add-on item, then add-on 4 down to 7.
  program.keys.push(Then(ToEntry("Stand-alone add-ons"), {key::kEnter}, ToEntry(AddonTitle(7)), {key::kEnter}));
  EXPECT_EQ(program.run("MAIN"), 0);
  EXPECT_TRUE(program.errorsShown.empty());
  EXPECT_FALSE(program.hasProgramFile("MENUFLAG.TRN"));
  EXPECT_EQ(program.programFile("MENUFLAG.ADD"), "7,2\r\n");
  const std::vector<std::string> script = {"@echo off",
                                           "if \"%1\"==\"recover\" goto end2",
                                           "C:",
                                           "cd C:\\GAMES\\ADD7",
                                           "RUN 7",
                                           "choice /c\x1b /t:\x1b,5 /n ",
                                           "if exist \"TEXZK_EN.EXE\" mode 80,25",
                                           "cls",
                                           "goto end",
                                           ":end2",
                                           "recover C:\\GAMES\\ADD7",
                                           "goto end",
                                           ":end",
                                           "C:",
                                           "cd C:\\TD"};
  std::string bytes;
  for (const std::string& line : script) bytes += line + "\r\n";
  EXPECT_EQ(program.programFile("TARNDECK.BAT"), bytes);
  EXPECT_EQ(program.trimmedRow(1), "");
  EXPECT_EQ(program.attributeAt(1, 1), 7);

  ASSERT_FALSE(RunKeys(program, "ADD", {}));
  EXPECT_EQ(MarkedRow(program), 7);
  EXPECT_EQ(program.trimmedRow(3), "    Last selection :  " + AddonTitle(7).substr(0, 37));
}

TEST(AddonMenuTest, LeavingRenamesTheFlagAndOpensTheMainMenuOnTheAddonItem) {
  for (KeyCode leave : {key::kEsc, KeyCode{'q'}, KeyCode{'Q'}, key::kF10}) {
    SCOPED_TRACE(leave);
    HeadlessProgram program;
    Install(program, 10, "3,1");
    ASSERT_FALSE(RunKeys(program, "ADD", {key::kDown, leave}));
    EXPECT_FALSE(program.hasProgramFile("MENUFLAG.ADD"));
    EXPECT_EQ(program.programFile("MENUFLAG.TRN"), "3,1\r\n");
    EXPECT_EQ(program.trimmedRow(1), std::string(33, ' ') + "TarnDeck shelf");
    EXPECT_EQ(MarkedRow(program), 2);
    EXPECT_TRUE(program.errorsShown.empty());
  }
}

// A stored position past the end of the list starts the highlight on the
// first entry, and R (which goes back to it) too; the moves the user makes
// afterwards, End, PgDn and find included, take the highlight where they say.
TEST(AddonMenuTest, StoredSelectionPastTheListHighlightsTheFirstUntilTheUserMoves) {
  const struct {
    std::vector<KeyCode> keys;
    int markedRow;
    bool lastSelectionShown = true;
  } cases[] = {
      {{}, 1},
      {{key::kEnd}, 10},
      {{key::kPgDn}, 10},
      {{key::kDown, key::kDown, 'r'}, 1},
      {{key::kDown, key::kDown, key::kHome}, 1},
      {Answered('f', "add-on 05"), 5},
      // The arrows move inside the picker, and keys that only write the
      // status rows leave the highlight where it is.
      {{key::kDown}, 2},
      {{key::kDown, key::kDown, key::kF1, 'x', 'm'}, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    HeadlessProgram program;
    Install(program, 10, "12,1");
    ASSERT_FALSE(RunKeys(program, "ADD", c.keys));
    EXPECT_EQ(MarkedRow(program), c.markedRow);
    if (c.lastSelectionShown) {
      EXPECT_EQ(program.trimmedRow(3), "    Last selection :");
    }
  }
}

TEST(AddonMenuTest, PagingKeysMoveByPagesAndMarkTheirTop) {
  const struct {
    std::vector<KeyCode> keys;
    int selection;
  } cases[] = {
      {{key::kPgDn}, 20},
      {{key::kPgDn, key::kPgDn}, 39},
      {{key::kPgDn, key::kPgDn, key::kPgDn}, 45},  // the last entry stays marked
      {{key::kEnd}, 45},
      {{key::kEnd, key::kPgUp}, 20},
      {{key::kDown, key::kDown, key::kPgUp}, 1},
      {{key::kEnd, key::kHome}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    HeadlessProgram program;
    Install(program, 45);
    ASSERT_FALSE(RunKeys(program, "ADD", c.keys));
    EXPECT_EQ(MarkedRow(program), (c.selection - 1) % 19 + 1);
    EXPECT_EQ(Shown(program, MarkedRow(program)), FixedText(AddonTitle(c.selection), 74));
  }
}

TEST(AddonMenuTest, FindMovesTheHighlightAndFindAgainReportsTheEnd) {
  HeadlessProgram program;
  Install(program, 10);
  const std::vector<KeyCode> keys = Answered('f', "add-on 07");
  ASSERT_FALSE(RunKeys(program, "ADD", keys));
  EXPECT_EQ(MarkedRow(program), 7);
  program.keys.clear();
  program.keys.push(keys);
  program.keys.push(key::kF3);
  try {
    program.run("ADD");
  } catch (const KeysExhausted&) {
  }
  EXPECT_EQ(MarkedRow(program), 7);
  EXPECT_EQ(program.trimmedRow(2), "  There are no more occurrences of ADD-ON 07");
}

struct DocumentCase {
  std::string name;
  std::string command;
  std::vector<std::string> files;      // in the add-on's folder
  std::vector<std::string> documents;  // name parts given to the browser
};

TEST(AddonMenuTest, DocumentsByTheAddonsOwnExtensionThenTheTextFiles) {
  const std::string kSsid = "CHOKAGE.EXE   DOC -nowait";  // characters 15 to 17: DOC
  const DocumentCase cases[] = {
      {"short command: no extension",
       "CALL CHOKAGE",
       {"README", "README2", "README3", "README.TXT"},
       {"\\README.", "\\README2.", "\\README3."}},
      {"README3 only after README2",
       "CALL CHOKAGE",
       {"README", "README3", "README2.TXT", "README3.TXT"},
       {"\\README.", "\\README2.TXT /S", "\\README3.TXT /S"}},
      {"own extension",
       kSsid,
       {"README.DOC", "README2.DOC", "README.TXT", "README2.TXT"},
       {"\\README.DOC", "\\README2.DOC", "\\README2.TXT /S"}},
      {"text files", kSsid, {"README.TXT", "README3.TXT", "README2.DOC"}, {"\\README.TXT /S", "\\README3.TXT /S"}},
      {"none", kSsid, {"README2.TXT", "OTHER.DOC"}, {}},
  };
  for (const DocumentCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessProgram program;
    Install(program, 0);
    program.writeProgramFile("ADDON.CFG", {AddonLine("Chokage", c.command, "C:\\GAMES\\CHOKAGE")});
    program.folder.makeFolder("GAMES/CHOKAGE");
    for (const std::string& file : c.files) program.folder.write("GAMES/CHOKAGE/" + file, "text\r\n");
    ASSERT_FALSE(RunKeys(program, "ADD", {'?'}));
    std::vector<std::string> expected;
    for (const std::string& document : c.documents) {
      const std::string name = document.substr(1, document.find(' ') - 1);
      const std::string switches = document.find(' ') == std::string::npos ? "" : " /S";
      // The browser gets the name as the interpreter turns the DOS path
      // into a host path.
      const std::string hostName = program.disk.toHostPath("C:\\GAMES\\CHOKAGE\\" + name);
      expected.push_back(program.folder.at("TD/LIST") + " " + hostName + switches);
    }
    EXPECT_EQ(program.commandLines(), expected);
    EXPECT_EQ(program.trimmedRow(1), kHeading);  // redrawn afterwards
  }
}

// The document's path reaches the browser as one argument, whatever the
// folder's name holds: a blank, several, blanks in more than one folder.
TEST(AddonMenuTest, TheDocumentsPathIsOneArgumentBlanksAndAll) {
  const struct {
    std::string dosFolder;
    std::string hostFolder;
  } cases[] = {{"C:\\GAMES\\COOL MOD", "GAMES/COOL MOD"},
               {"C:\\GAMES\\A  B C", "GAMES/A  B C"},
               {"C:\\GAMES\\MY MOD 2\\DOCS", "GAMES/MY MOD 2/DOCS"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dosFolder);
    HeadlessProgram program;
    Install(program, 0);
    program.writeProgramFile("ADDON.CFG", {AddonLine("Cool", "GO", c.dosFolder)});
    program.folder.write(c.hostFolder + "/README.TXT", "text\r\n");
    ASSERT_FALSE(RunKeys(program, "ADD", {'?'}));
    ASSERT_EQ(program.processes.calls.size(), 1u) << program.trimmedRow(1);
    EXPECT_EQ(program.processes.calls[0].argv,
              (std::vector<std::string>{program.folder.at("TD/LIST"), program.folder.at(c.hostFolder + "/README.TXT"),
                                        "/S"}));
  }
}

TEST(AddonMenuTest, ShellOpensInTheAddonFolderWhenItExists) {
  const struct {
    std::string path;
    std::string hostFolder;
  } cases[] = {{"", "TD"}, {"C:\\NOWHERE", "TD"}, {"C:\\GAMES\\CHOKAGE", "GAMES/CHOKAGE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    HeadlessProgram program;
    Install(program, 0);
    program.writeProgramFile("ADDON.CFG", {AddonLine("Chokage", "CALL CHOKAGE", c.path)});
    program.folder.makeFolder("GAMES/CHOKAGE");
    ASSERT_FALSE(RunKeys(program, "ADD", {'s', key::kEsc}));
    ASSERT_EQ(program.processes.calls.size(), 1u);
    EXPECT_EQ(program.processes.calls[0].argv, std::vector<std::string>{"/bin/sh"});
    EXPECT_EQ(program.processes.calls[0].workingDirectory, program.folder.at(c.hostFolder));
    // Back in the program folder: leaving renames the flag file there.
    EXPECT_TRUE(program.hasProgramFile("MENUFLAG.TRN"));
    EXPECT_TRUE(program.errorsShown.empty());
  }
}

TEST(AddonMenuTest, MissingAddonFolderStillWritesTheScript) {
  HeadlessProgram program;
  Install(program, 0);
  program.writeProgramFile("ADDON.CFG", {AddonLine("Gone", "GO", "C:\\NOWHERE", " 0")});
  EXPECT_TRUE(RunKeys(program, "ADD", {key::kEnter}));
  EXPECT_TRUE(program.errorsShown.empty());
  EXPECT_EQ(program.programFile("MENUFLAG.ADD"), "1,1\r\n");
  const std::string script = program.programFile("TARNDECK.BAT");
  EXPECT_NE(script.find("\r\ncd C:\\NOWHERE\r\nGO\r\npause > temp.txt\r\ndel temp.txt\r\n"), std::string::npos);
}

// An add-on folder DOS could not hold is refused with 76 even when the host
// has it, naming the folder: no shell, no documents, no launch (the stored
// position stays), and the menu stays.
TEST(AddonMenuTest, AFolderDosCouldNotHoldIsRefused) {
  for (const char ch : {'<', '>', '|', '"'}) {
    const std::string path = std::string("C:\\GAMES\\A") + ch + "B";
    SCOPED_TRACE(path);
    HeadlessProgram program;
    Install(program, 0);
    program.writeProgramFile("ADDON.CFG",
                             {AddonLine("Chokage", "GO", "C:\\GAMES\\CHOKAGE"), AddonLine("Odd", "GO", path)});
    program.folder.write(std::string("GAMES/A") + ch + "B/README.TXT", "text\r\n");
    // On the odd add-on: shell, documents, launch, each with its error screen
    // (the last one left standing).
    ASSERT_FALSE(RunKeys(program, "ADD", Then(ToEntry("Odd"), {'s', ' ', '?', ' ', key::kEnter})));
    EXPECT_EQ(program.errorsShown, (std::vector<int>{76, 76, 76}));
    const std::string message = "Directory " + path + " not found.";
    const std::string title = program.trimmedRow(1);
    EXPECT_EQ(title.substr(title.find_first_not_of(' ')), message);
    EXPECT_TRUE(program.processes.calls.empty());
    EXPECT_FALSE(program.hasProgramFile("TARNDECK.BAT"));
    EXPECT_EQ(program.programFile("MENUFLAG.ADD"), "1,1\r\n");
    ASSERT_FALSE(RunKeys(program, "ADD", {}));
    EXPECT_EQ(MarkedRow(program), 1);
  }
}

// Nothing to launch, document or shell into: the keys are refused.
TEST(AddonMenuTest, EmptyListRefusesTheEntryKeys) {
  HeadlessProgram program;
  Install(program, 0);
  ASSERT_FALSE(RunKeys(program, "ADD", {key::kEnter, ' ', 's', '?', key::kEnd, key::kEnter}));
  EXPECT_EQ(program.speaker.beeps, 5);
  EXPECT_FALSE(program.hasProgramFile("TARNDECK.BAT"));
  EXPECT_TRUE(program.processes.calls.empty());
  EXPECT_EQ(MarkedRow(program), 0);
}

}  // namespace
}  // namespace td::test
