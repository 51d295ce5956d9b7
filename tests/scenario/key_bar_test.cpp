// The key bar on row 25 of each kind of screen, over the demo installation:
// the keys it names are the keys that screen takes, in the background colour.
#include <gtest/gtest.h>

#include "install/games.h"
#include "support/headless_program.h"
#include "support/keys.h"
#include "support/trace_menus.h"
#include "tarn/demo/demo_installation.h"

namespace td::test {
namespace {

const std::string kListKeys = " Enter Choose  Esc Back  F1 Help  F Find  A Again  ? Docs  S Shell  R Return";
const std::string kMenuKeys = " Enter Choose  Esc Back  F1 Help  S Shell";
const std::string kGameMenuKeys = " Enter Choose  Esc Back  F1 Help  E Engine  S Shell";
const std::string kFieldKeys = " Ins Insert/Overwrite  Alt-C Clear  Alt-R Restore  Enter Accept";

// Row 25 as the user last saw it, when the program last waited for a key
// (the keys running out unwind the screen that waited).
struct DemoProgram {
  HeadlessProgram program;
  TextScreen shown;
  DemoProgram() {
    program.display.onPresent = [this](const TextScreen& screen) { shown = screen; };
    program.menus = TraceMenus();
    const tarn::Outcome made = WriteDemoInstallation(program.folder.at("DEMO"), {{'C', program.folder.path()}});
    EXPECT_TRUE(made.ok()) << made.message();
    EXPECT_EQ(program.disk.changeDirectory("C:\\DEMO\\TARNDECK"), 0);
  }
  // The main menu, then the keys until they run out on the screen to check.
  void runTo(const Keys& keys) { EXPECT_FALSE(program.runKeys("MAIN", keys)); }
  std::string bar() const { return RightTrimmed(shown.rowText(25)); }
};

const Keys kToEditor = ToEntry("Edit menus and colours");
const Keys kToMainMenuFile = Then(kToEditor, {key::kEnter, key::kDown, key::kEnter});

TEST(KeyBar, EachKindOfScreenNamesTheKeysItTakes) {
  const std::string wolf(install::GameById("WL6")->title);
  const struct {
    const char* screen;
    Keys keys;
    std::string bar;
  } cases[] = {
      {"main menu", {}, " Enter Choose  Esc Quit  F1 Help  S Shell  R Return"},
      {"game menu", Then(ToEntry(wolf), {key::kEnter}), kGameMenuKeys},
      {"graphics list", Then(ToEntry(wolf), {key::kEnter, key::kEnter}), kListKeys},
      {"add-on list", Then(ToEntry("Stand-alone add-ons"), {key::kEnter}), kListKeys},
      {"editor menu", Then(kToEditor, {key::kEnter}), kMenuKeys},
      {"colour editor", Then(kToEditor, {key::kEnter, key::kEnter}), kMenuKeys},
      {"colour choice", Then(kToEditor, {key::kEnter, key::kEnter, key::kEnter}), " Enter Choose  Esc Back"},
      {"file editor", kToMainMenuFile, kMenuKeys},
      {"entry list", Then(kToMainMenuFile, Down(2), {key::kEnter}),
       " Enter Choose  Esc Back  F1 Help  F Find  A Again  S Shell  R Return"},
      {"title field", Then(kToMainMenuFile, Down(2), {key::kEnter, key::kEnter}), kFieldKeys},
      {"dialog field", Then(kToMainMenuFile, {key::kEnter}), kFieldKeys + "  Esc Leave"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    DemoProgram demo;
    demo.runTo(c.keys);
    EXPECT_EQ(demo.bar(), c.bar);
    const std::uint8_t background = demo.shown.at(2, 1).attribute;
    for (int column = 1; column <= 80; ++column) ASSERT_EQ(demo.shown.at(25, column).attribute, background);
  }
}

// A field's bar is there only while the field is edited: the list it was
// opened from has its own again.
TEST(KeyBar, TheListsBarComesBackAfterAField) {
  DemoProgram demo;
  demo.runTo(Then(kToMainMenuFile, Down(2), {key::kEnter, key::kEnter, key::kEnter}));
  EXPECT_EQ(demo.bar(), " Enter Choose  Esc Back  F1 Help  F Find  A Again  S Shell  R Return");
}

}  // namespace
}  // namespace td::test
