// What tarn check says about a new or hand-made installation, one row a
// finding with its exact line, each on the demo with one thing changed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>

#include "support/temp_folder.h"
#include "tarn/demo/demo_installation.h"
#include "tarn/run_cli.h"

namespace td {
namespace {

namespace fs = std::filesystem;

// Runs a table of rows, each spoiling one thing in a freshly written demo, and compares the whole
// output of the check command with the single finding expected. A row's change function edits
// files under the temporary folder; the loop then runs check on the program folder and builds the
// expected text from the row's heading and line. As the comparison is for equality, a second
// finding, a missing one or one changed word fails the row. TARNDECK_DRIVES is shared by the whole
// process: it is set before the demo is written and cleared after the run.
TEST(SetupFindings, EachIsOneLineThatSaysWhatToDo) {
  struct Case {
    const char* name;
    // Called once the demo is written; its paths are relative to the temporary folder, so they
    // begin with SHELF/.
    std::function<void(const test::TempFolder&)> change;
    std::string heading;  // "" for the program folder's
    // The finding alone: the loop adds the indent of two spaces and the line end.
    std::string line;
  };
  // A game's heading gives its DOS path. Drive D is the temporary folder, so this is
  // SHELF/GAMES/WOLF3D beneath it.
  const std::string wolf = "WL6 (D:\\SHELF\\GAMES\\WOLF3D)";
  // Replaces every occurrence. Text that is not found leaves the file as it was, and the row then
  // fails for want of its finding. An empty search text would never end the loop.
  const auto replaceInFile = [](const test::TempFolder& t, const std::string& file, const std::string& from,
                                const std::string& to) {
    std::string bytes = t.read(file);
    // The search goes on behind the text just put in, so a replacement is not matched again: CR LF
    // found at 5 becomes an LF there, and the next search starts at 6.
    for (std::size_t at = 0; (at = bytes.find(from, at)) != std::string::npos; at += to.size())
      bytes.replace(at, from.size(), to);
    t.write(file, bytes);
  };
  const std::vector<Case> cases = {
      {"no COLOR.CFG", [](const test::TempFolder& t) { fs::remove(t.at("SHELF/TARNDECK/COLOR.CFG")); }, "",
       "COLOR.CFG is missing: TarnDeck starts in its default colours and writes them there; change them in the "
       "colour editor (Edit menus and colours, Colors)"},
      {"menu text hidden", [](const test::TempFolder& t) { t.write("SHELF/TARNDECK/COLOR.CFG", "17,27,112,2,23\r\n"); },
       "",
       "COLOR.CFG hides the text: the menu colour 17 draws it in the colour of its background; choose other colours "
       "in the colour editor (Edit menus and colours, Colors)"},
      {"highlight hidden", [](const test::TempFolder& t) { t.write("SHELF/TARNDECK/COLOR.CFG", "31,27,0,2,23\r\n"); },
       "",
       "COLOR.CFG hides the text: the highlight colour 0 draws it in the colour of its background; choose other "
       "colours in the colour editor (Edit menus and colours, Colors)"},
      {"background hidden",
       [](const test::TempFolder& t) { t.write("SHELF/TARNDECK/COLOR.CFG", "31,27,112,2\r\n119\r\n"); }, "",
       "COLOR.CFG hides the text: the background colour 119 draws it in the colour of its background; choose other "
       "colours in the colour editor (Edit menus and colours, Colors)"},
      // The menu program's field input ends no number at an LF alone: it reads one number and stops.
      {"colours on LF lines",
       [](const test::TempFolder& t) { t.write("SHELF/TARNDECK/COLOR.CFG", "31\n27\n112\n2\n23\n"); }, "",
       "COLOR.CFG holds fewer than five numbers; choose other colours in the colour editor (Edit menus and colours, "
       "Colors) and save them"},
      {"LF line ends", [&](const test::TempFolder& t) { replaceInFile(t, "SHELF/TARNDECK/LEVELS.SOD", "\r\n", "\n"); },
       "",
       "LEVELS.SOD has LF line ends (a Linux editor's): TarnDeck reads them, and its editor writes the file back "
       "with CR LF"},
      {"no text viewer",
       [&](const test::TempFolder& t) { replaceInFile(t, "SHELF/TARNDECK/TARNDECK.CFG", "TXT ", "REM "); }, "",
       "TARNDECK.CFG has no TXT line, so ? and the document items open no text viewer: add one with the viewer "
       "(less) in columns 80 to 125, as tarn init writes it"},
      {"an engines line of no engine",
       [](const test::TempFolder& t) { t.write("SHELF/TARNDECK/ENGINES.WL6", "dosbox\tWOLF3D\r\nnoengine\tx\r\n"); },
       "",
       "ENGINES.WL6 line 2 is no engine (an engine's name, a tab and its command): it is skipped; delete it, or add "
       "the engine again with tarn add-game FOLDER --engine NAME"},
      {"an engine's program gone",
       [](const test::TempFolder& t) {
         // The engine at fault stands second, so the finding has to count lines to say engine 2,
         // and the first must give no finding of its own.
         t.write("SHELF/TARNDECK/ENGINES.SOD", "dosbox\tSPEAR\r\necwolf\t/no/ecwolf\r\n");
       },
       "", "ENGINES.SOD engine 2: ECWolf's program /no/ecwolf is not there, so that engine cannot be played"},
      {"the DOSBox an engines line names gone",
       [](const test::TempFolder& t) {
         // The two tabs leave the third column, the game's own settings, empty, so the program's
         // path lands in the fourth.
         t.write("SHELF/TARNDECK/ENGINES.WL6", "dosbox-staging\tWOLF3D\t\t/no/dosbox-staging\r\n");
       },
       "",
       "ENGINES.WL6 engine 1: DOSBox Staging /no/dosbox-staging is not there, so that engine cannot be played; put "
       "it back, or add the game's DOSBox again with tarn add-game FOLDER --engine dosbox"},
      {"a game's DOSBox settings gone",
       [](const test::TempFolder& t) { t.write("SHELF/TARNDECK/ENGINES.WL6", "dosbox\tWOLF3D\t/no/wolf3d.conf\r\n"); },
       "",
       "ENGINES.WL6 engine 1: the game's own DOSBox settings /no/wolf3d.conf are not there, so DOSBox does not start "
       "the game; put the file back, or give its new place in the third column of ENGINES.WL6"},
      {"no ACTIVE file", [](const test::TempFolder& t) { fs::remove(t.at("SHELF/GAMES/WOLF3D/ACTIVE.WL6")); }, wolf,
       "ACTIVE.WL6 is missing: the game menu takes the lists' 000 entries as active, or asks for a patch; choosing "
       "one in the game's lists writes it"},
      {"a patch whose files are nowhere",
       [&](const test::TempFolder& t) { replaceInFile(t, "SHELF/TARNDECK/GRAPHICS.WL6", "A02 Brick", "A07 Brick"); },
       wolf,
       "GRAPHICS.WL6 line 3, A07 \"Brick walls only\": no file in the game folder carries A07, so it plays the "
       "game's own files; import its files again, or delete the entry in the editor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each row, so no change reaches the next one.
    test::TempFolder temp;
    // Resolved to an absolute path without symbolic links, since the expected text repeats it
    // letter for letter.
    const std::string root = fs::canonical(temp.path()).string();
    setenv("TARNDECK_DRIVES", ("D=" + root).c_str(), 1);
    ASSERT_TRUE(WriteDemoInstallation(root + "/SHELF").ok());
    c.change(temp);
    const std::string program = root + "/SHELF/TARNDECK";
    const test::CliResult result = test::RunCli({"check", program});
    unsetenv("TARNDECK_DRIVES");
    // This heading holds the temporary path, which differs from row to row, so the table leaves it
    // empty.
    const std::string heading = c.heading.empty() ? "Program folder " + program : c.heading;
    EXPECT_EQ(result.status, 1);
    // The totals are the same for every row: a missing or spoiled file takes no game or add-on out
    // of the count.
    EXPECT_EQ(result.out,
              heading + ":\n  " + c.line + "\ntarn check: 1 finding in " + program + " (3 games, 2 add-ons)\n");
  }
}

}  // namespace
}  // namespace td
