// Titles given to tarn in UTF-8 (add-game --title, import --title) go into
// the menu files in code page 437: what the code page has stays, what it
// lacks takes its stand-in, and tarn says which characters it changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "install/menu_file_text.h"
#include "platform/terminal/cp437.h"
#include "tarn/demo/demo_installation.h"
#include "tarn/run_cli.h"
#include "tarn/setup/setup_fixture.h"

namespace td::setup {
namespace {

namespace fs = std::filesystem;
using test::RunCli;

struct TitleCase {
  // Becomes the end of the gtest name once its blanks are underscores, so it must be unique in the
  // table and otherwise hold only letters and digits.
  const char* name;
  std::string given;  // UTF-8
  std::string kept;   // CP437, as the file holds it
  std::string note;   // the changes as tarn names them; "" for none
};

// Some literals are broken after a hex escape because C++ takes every hex digit that follows into
// it: in "\x9Fe" the e would join the escape, and so would the B of Big after \x9C.
const TitleCase kTitles[] = {
    {"e acute", "Caf\xC3\xA9 Wolf", "Caf\x82 Wolf", ""},
    {"sharp s",
     "Die Stra\xC3\x9F"
     "e",
     "Die Stra\xE1"
     "e",
     ""},
    {"en dash", "Episode 1 \xE2\x80\x93 3", "Episode 1 - 3", "\"\xE2\x80\x93\" as \"-\""},
    {"curly quotes",
     "\xE2\x80\x9C"
     "Big\xE2\x80\x9D Castle",
     "\"Big\" Castle", "\"\xE2\x80\x9C\" as '\"', \"\xE2\x80\x9D\" as '\"'"},
    {"emoji", "Boss \xF0\x9F\x98\x80 Rush", "Boss ? Rush", "\"\xF0\x9F\x98\x80\" as \"?\""},
};

// Gives the whole line tarn should print, up to its line end, or "" when nothing was changed.
// Callers skip the search on "", since finding an empty string succeeds in any output.
std::string Noted(const std::string& command, const std::string& note) {
  return note.empty() ? ""
                      : "tarn " + command +
                            ": the title's characters that the PC's character set lacks were changed: " + note + "\n";
}

class TitlesTest : public ::testing::TestWithParam<TitleCase> {
 protected:
  // Reads temp_, so temp_ must stay declared before root_: members are built in the order they are
  // declared.
  TitlesTest() : root_(fs::canonical(temp_.path()).string()) {}

  test::TempFolder temp_;
  std::string root_;
};

TEST_P(TitlesTest, AddGameKeepsWhatTheCodePageHasAndNamesWhatItChanged) {
  const TitleCase& c = GetParam();
  // The program folder must exist first, as add-game writes the title into the TARNDECK.CFG found
  // there.
  ASSERT_EQ(RunCli({"init", root_ + "/TD"}).status, 0);
  test::WriteGameFiles(temp_, "wolf", "WL6");
  temp_.write("wolf/WOLF3D.EXE", "MZ");
  const test::CliResult added = RunCli({"add-game", root_ + "/wolf", "--title", c.given, "--program", root_ + "/TD"});
  ASSERT_EQ(added.status, 0) << added.err;
  const std::string config = temp_.read("TD/TARNDECK.CFG");
  // The two blanks after the title show that it ends where expected; without them a title with
  // leftover bytes behind it would pass too.
  EXPECT_NE(config.find("WL6 " + c.kept + "  "), std::string::npos) << config;
  const std::string note = Noted("add-game", c.note);
  // Checked in both directions: a title the code page holds in full, such as the one with the e
  // acute, must bring no note at all.
  EXPECT_EQ(added.out.find("the title's characters") != std::string::npos, !c.note.empty()) << added.out;
  if (!note.empty()) {
    EXPECT_NE(added.out.find(note), std::string::npos) << added.out;
  }
  // What tarn says it wrote is the title as the menus will show it.
  const std::string shown = cp437::TextToUtf8(c.kept);
  // Built from the kept bytes and not from the given title, so the en dash case must report
  // "Episode 1 - 3" here.
  EXPECT_NE(added.out.find("wrote TARNDECK.CFG: WL6 \"" + shown + "\""), std::string::npos) << added.out;
  EXPECT_NE(added.out.find("Start TarnDeck and choose \"" + shown + "\""), std::string::npos) << added.out;
}

TEST_P(TitlesTest, ImportKeepsWhatTheCodePageHasAndNamesWhatItChanged) {
  const TitleCase& c = GetParam();
  ASSERT_TRUE(WriteDemoInstallation(root_ + "/demo").ok());
  temp_.write("patch/VSWAP.WL6", "walls");
  const std::string program = root_ + "/demo/TARNDECK";
  const test::CliResult imported =
      RunCli({"import", "WL6", root_ + "/patch", "--title", c.given, "--program", program});
  ASSERT_EQ(imported.status, 0) << imported.err;
  const std::vector<std::string> lines = install::ReaderLines(temp_.read("demo/TARNDECK/GRAPHICS.WL6"));
  // Stops the test before lines.back(), which is undefined on an empty vector.
  ASSERT_FALSE(lines.empty());
  // The title starts at offset 4 of the last line. One character more than its length is compared,
  // so "Boss ? Rush" takes 12 and the last must be a blank.
  EXPECT_EQ(lines.back().substr(4, c.kept.size() + 1), c.kept + " ");
  EXPECT_EQ(imported.out.find("the title's characters") != std::string::npos, !c.note.empty()) << imported.out;
  const std::string note = Noted("import", c.note);
  if (!note.empty()) {
    EXPECT_NE(imported.out.find(note), std::string::npos) << imported.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Titles, TitlesTest, ::testing::ValuesIn(kTitles),
                         [](const ::testing::TestParamInfo<TitleCase>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace td::setup
