// The menu file editor with the real binaries: on the demo, a new add-on is
// added to ADDON.CFG through the editor, saved, and launched through tarn
// from the add-on menu.
#include <cctype>
#include <filesystem>
#include <memory>

#include "e2e/pty_keys.h"
#include "e2e/pty_terminal.h"
#include "support/temp_folder.h"

namespace td::test {
namespace {

class FileEditorE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    PtyOptions options;
    options.argv = {BuiltProgram("tarn"), "--make-demo", folder.at("demo")};
    PtyTerminal maker(options);
    ASSERT_EQ(maker.waitForExit(), std::optional<int>(0)) << maker.dump();
  }
  std::unique_ptr<PtyTerminal> startTarn() const {
    PtyOptions options;
    options.argv = {BuiltProgram("tarn"), folder.at("demo/TARNDECK")};
    options.workingDirectory = folder.path();
    options.unset = {"NO_COLOR",         "TARNDECK_DRIVES", "TARNDECK_HOME",
                     "TARNDECK_PROGRAM", "TARNDECK_SHELL",  "TARNDECK_DEMO_NOWAIT"};
    return std::make_unique<PtyTerminal>(options);
  }
  // Sends keys, then waits for a text on the screen.
  static void Press(PtyTerminal& term, const std::string& keys, const std::string& text) {
    term.sendKeys(keys);
    ASSERT_TRUE(term.waitForText(text)) << term.dump();
  }
  // From the demo's main menu to the first step of adding an add-on.
  static void AddToTheAddonMenu(PtyTerminal& term) {
    ASSERT_TRUE(MoveToEntry(term, "Edit menus and colours"));
    Press(term, pty_key::kEnter, "TarnDeck Editor");
    ASSERT_TRUE(MoveToEntry(term, "Standalone addons"));
    Press(term, pty_key::kEnter, "Editing addon menu...");
    ASSERT_TRUE(MoveToEntry(term, "Add entries"));
    Press(term, pty_key::kEnter, "Enter the title of your new entry to the addon menu...");
  }
  // The DOS spelling of a host folder on drive C: (the host root).
  std::string DosFolder(const std::string& relative) const {
    std::string path = "C:" + folder.at(relative);
    for (char& c : path)
      if (c == '/') c = '\\';
    return path;
  }

  TempFolder folder;
};

TEST_F(FileEditorE2e, AnAddonAddedAndSavedIsLaunchedThroughTarn) {
  auto term = startTarn();
  ASSERT_TRUE(term->waitForText("TarnDeck demo shelf")) << term->dump();
  AddToTheAddonMenu(*term);
  Press(*term, Entered("My castle"), "Enter");
  term->sendKeys(Entered(DosFolder("demo/ADDONS/CASTLE")));
  ASSERT_TRUE(
      term->waitFor([&] { return term->screenHolds("C:") && term->screenHolds("command"); }, "the command step"))
      << term->dump();
  term->sendKeys(Entered("CASTLE"));
  ASSERT_TRUE(term->waitFor([&] { return term->screenHolds("seconds"); }, "the delay step")) << term->dump();
  // The confirmation takes any key (typed ahead keys are dropped there);
  // then "Save changes".
  Press(*term, pty_key::kEnter, "Press any key to continue.");
  term->sendKeys(pty_key::kSpace);
  ASSERT_TRUE(term->waitForText("Editing addon menu...")) << term->dump();
  ASSERT_TRUE(MoveToEntry(*term, "Save changes"));
  Press(*term, pty_key::kEnter, "Changes saved in ADDON.CFG");
  const std::string saved = folder.read("demo/TARNDECK/ADDON.CFG");
  EXPECT_NE(saved.find("My castle"), std::string::npos);
  EXPECT_EQ(saved.size() % 258, 0u) << "every line 256 characters and CR LF";

  Press(*term, pty_key::kEsc, "TarnDeck Editor");
  Press(*term, pty_key::kEsc, "TarnDeck demo shelf");
  // The new add-on is the add-on menu's last entry.
  ASSERT_TRUE(MoveToEntry(*term, "Stand-alone add-ons"));
  Press(*term, pty_key::kEnter, "My castle");
  term->sendKeys(pty_key::kEnd);
  ASSERT_TRUE(term->waitFor([&] { return term->screenHolds("My castle"); }, "the new add-on")) << term->dump();
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term->waitForText("stand-in for")) << term->dump();
  EXPECT_TRUE(folder.exists("demo/TARNDECK/MENUFLAG.ADD"));
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term->waitFor([&] { return term->screenHolds("Last selection :  My castle"); }, "the add-on menu again"))
      << term->dump();
  term->sendKeys(pty_key::kEsc);
  ASSERT_TRUE(term->waitForText("TarnDeck demo shelf"));
  term->sendKeys(pty_key::kEsc);
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
}

// Titles typed on a UTF-8 terminal: what the PC's character set has goes
// into ADDON.CFG as its byte, what it lacks as its stand-in or not at all,
// and the next screen of the dialog says what was typed for it.
TEST_F(FileEditorE2e, TypedTitlesTakeThePcsCharactersAndSayWhatWasTypedForTheOthers) {
  const struct {
    std::string typed;  // UTF-8
    std::string saved;  // CP437
    std::string note;   // on the path step's status row; "" for none
  } cases[] = {
      {"Caf\xC3\xA9 castle", "Caf\x82 castle", ""},
      {"Die Stra\xC3\x9F"
       "e",
       "Die Stra\xE1"
       "e",
       ""},
      {"Part 1 \xE2\x80\x93 2", "Part 1 - 2", "Characters the PC lacks were typed as: -"},
      {"\xE2\x80\x9C"
       "Big\xE2\x80\x9D mod",
       "\"Big\" mod", "Characters the PC lacks were typed as: \""},
      {"Boss \xF0\x9F\x98\x80 rush", "Boss  rush", "1 character the PC lacks was left out"},
  };
  auto term = startTarn();
  ASSERT_TRUE(term->waitForText("TarnDeck demo shelf")) << term->dump();
  AddToTheAddonMenu(*term);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Press(*term, Entered(c.typed), "Enter the full path to your new entry");
    const std::string note = term->trimmedRow(3);
    EXPECT_EQ(note.substr(std::min(note.size(), note.find_first_not_of(' '))), c.note) << term->dump();
    Press(*term, Entered(DosFolder("demo/ADDONS/CASTLE")), "Enter the command");
    EXPECT_EQ(term->trimmedRow(3), "") << "said once";
    Press(*term, Entered("CASTLE"), "seconds");
    Press(*term, pty_key::kEnter, "Press any key to continue.");
    term->sendKeys(pty_key::kSpace);
    ASSERT_TRUE(term->waitForText("Editing addon menu...")) << term->dump();
    if (&c == &cases[std::size(cases) - 1]) break;
    ASSERT_TRUE(MoveToEntry(*term, "Add entries"));
    Press(*term, pty_key::kEnter, "Enter the title of your new entry to the addon menu...");
  }
  ASSERT_TRUE(MoveToEntry(*term, "Save changes"));
  Press(*term, pty_key::kEnter, "Changes saved in ADDON.CFG");
  const std::string saved = folder.read("demo/TARNDECK/ADDON.CFG");
  for (const auto& c : cases) EXPECT_NE(saved.find("\r\n" + c.saved + "   "), std::string::npos) << c.saved;
  term->sendKeys(pty_key::kEsc);
  ASSERT_TRUE(term->waitForText("TarnDeck Editor")) << term->dump();
}

// A Linux path typed as it is, with blanks, long names and mixed case, is
// stored as typed and the add-on starts in that folder.
TEST_F(FileEditorE2e, AnAddonInALinuxFolderWithBlanksIsLaunched) {
  std::filesystem::copy(folder.at("demo/ADDONS/CASTLE"), folder.at("demo/ADDONS/My Castle Folder"),
                        std::filesystem::copy_options::recursive);
  auto term = startTarn();
  ASSERT_TRUE(term->waitForText("TarnDeck demo shelf")) << term->dump();
  AddToTheAddonMenu(*term);
  Press(*term, Entered("Linux castle"), "A Linux path works as typed");
  term->sendKeys(Entered(folder.at("demo/ADDONS/My Castle Folder")));
  ASSERT_TRUE(term->waitForText("Enter the command for your new entry")) << term->dump();
  EXPECT_FALSE(term->screenHolds("does not exist yet")) << term->dump();
  Press(*term, Entered("CASTLE"), "seconds");
  Press(*term, pty_key::kEnter, "Press any key to continue.");
  term->sendKeys(pty_key::kSpace);
  ASSERT_TRUE(term->waitForText("Editing addon menu...")) << term->dump();
  ASSERT_TRUE(MoveToEntry(*term, "Save changes"));
  Press(*term, pty_key::kEnter, "Changes saved in ADDON.CFG");
  Press(*term, pty_key::kEsc, "TarnDeck Editor");
  Press(*term, pty_key::kEsc, "TarnDeck demo shelf");
  ASSERT_TRUE(MoveToEntry(*term, "Stand-alone add-ons"));
  Press(*term, pty_key::kEnter, "Linux castle");
  term->sendKeys(pty_key::kEnd);
  ASSERT_TRUE(term->waitFor([&] { return term->screenHolds("Linux castle"); }, "the new add-on")) << term->dump();
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term->waitForText("stand-in for")) << term->dump();
  const std::string typed = folder.at("demo/ADDONS/My Castle Folder");
  EXPECT_NE(folder.read("demo/TARNDECK/ADDON.CFG").find(typed + "  "), std::string::npos);
  const std::string script = folder.read("demo/TARNDECK/TARNDECK.BAT");
  EXPECT_NE(script.find("cd " + typed + "\r\nCASTLE\r\n"), std::string::npos) << script;
  term->sendKeys(pty_key::kEnter);
  ASSERT_TRUE(term->waitFor([&] { return term->screenHolds("Last selection :  Linux castle"); }, "the add-on menu"))
      << term->dump();
  term->sendKeys(pty_key::kEsc);
  ASSERT_TRUE(term->waitForText("TarnDeck demo shelf"));
  term->sendKeys(pty_key::kEsc);
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
}

}  // namespace
}  // namespace td::test
