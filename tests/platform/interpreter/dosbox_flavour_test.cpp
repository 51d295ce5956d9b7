// Which DOSBox plays and what its kind and version allow: read from what
// stand-in programs on a PATH say to --version, as the real ones say it.
#include "platform/interpreter/dosbox_flavour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/interpreter/dos_runner.h"
#include "platform/interpreter/interpreter_fixture.h"

namespace td::interpreter_test {
namespace {

using dos_runner::DosBox;
using dos_runner::Flavour;

// What each DOSBox prints for --version, its first lines.
const std::string kClassicText = "\nDOSBox version 0.74-3, copyright 2002-2019 DOSBox Team.\n\n";
// Staging has named itself in two ways, "dosbox (dosbox-staging)" here and "DOSBox Staging" below,
// and both have to be recognised.
const std::string kOldStagingText =
    "dosbox (dosbox-staging), version 0.77.1\nCopyright (C) 2020 The dosbox-staging team.\n";
const std::string kStagingText = "DOSBox Staging, version 0.81.0\n\nCopyright (C) 2020-2024 The DOSBox Staging Team\n";
// The number ends at a blank here, at a comma in the classic text and at the line's end in the two
// Staging ones, so reading it has to stop at each of these.
const std::string kXText = "DOSBox-X version 2023.10.06 SDL2, copyright 2011-2023 The DOSBox-X Team.\n";

// A program that answers --version with `text`.
std::string VersionScript(const std::string& text) {
  // The quotes around END keep the shell from expanding anything in the text. The line feed before
  // the closing END is part of the output, so even an empty text prints one blank line. The script
  // does not look at its arguments and gives this answer to whatever it is asked.
  std::string script = "#!/bin/sh\ncat <<'END'\n" + text + "\nEND\n";
  return script;
}

TEST(DosBoxFlavour, IsReadFromTheVersionText) {
  const struct {
    const char* what;
    // The kind the file name suggests. A text that names its kind overrules it, as for a Staging
    // installed as dosbox; a text that says nothing leaves it standing.
    Flavour named;
    std::string text;
    Flavour flavour;
    std::string version;
  } cases[] = {
      {"Debian's DOSBox", Flavour::kClassic, kClassicText, Flavour::kClassic, "0.74-3"},
      {"an older Staging", Flavour::kClassic, kOldStagingText, Flavour::kStaging, "0.77.1"},
      {"a Staging installed as dosbox", Flavour::kClassic, kStagingText, Flavour::kStaging, "0.81.0"},
      {"DOSBox-X", Flavour::kX, kXText, Flavour::kX, "2023.10.06"},
      {"a dosbox-x that says nothing", Flavour::kX, "", Flavour::kX, ""},
      {"a dosbox that says nothing", Flavour::kClassic, "", Flavour::kClassic, ""},
      {"a text without a version", Flavour::kClassic, "usage: dosbox [options]\n", Flavour::kClassic, ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    // The text is handed in ready-made, so /bin/x does not have to exist; its path is only carried
    // through to the result.
    const DosBox dosBox = dos_runner::Identified("/bin/x", test.named, test.text);
    EXPECT_EQ(dosBox.program, "/bin/x");
    EXPECT_EQ(dosBox.flavour, test.flavour);
    EXPECT_EQ(dosBox.version, test.version);
  }
}

TEST(DosBoxFlavour, DecidesTheOverlayTheLayeringAndTheUserConfiguration) {
  using dos_runner::Layering;
  // The versions sit on both sides of each change: a classic DOSBox has the overlay at 0.75 but
  // not at 0.74, and Staging changes its layering between 0.77.1 and 0.78.0. Version 1.0 shows
  // that the major number counts first, since its minor number alone would look older than 78. An
  // unknown version is treated as an old one for the classic kind and as a recent one for Staging.
  const struct {
    Flavour flavour;
    std::string version;
    bool overlay;
    Layering layering;
    // Empty where no path is to be given: for Staging, and for a classic DOSBox of unknown
    // version, because the version is part of the file's name.
    std::string userConf;  // below HOME
  } cases[] = {
      {Flavour::kClassic, "0.74-3", false, Layering::kUserConfNamed, "/.dosbox/dosbox-0.74-3.conf"},
      {Flavour::kClassic, "0.74", false, Layering::kUserConfNamed, "/.dosbox/dosbox-0.74.conf"},
      {Flavour::kClassic, "0.75", true, Layering::kUserConfNamed, "/.dosbox/dosbox-0.75.conf"},
      {Flavour::kClassic, "", false, Layering::kUserConfNamed, ""},
      {Flavour::kStaging, "0.77.1", true, Layering::kUserConfSwitch, ""},
      {Flavour::kStaging, "0.78.0", true, Layering::kPrimaryFirst, ""},
      {Flavour::kStaging, "0.81.0", true, Layering::kPrimaryFirst, ""},
      {Flavour::kStaging, "1.0", true, Layering::kPrimaryFirst, ""},
      {Flavour::kStaging, "", true, Layering::kPrimaryFirst, ""},
      {Flavour::kX, "2023.10.06", true, Layering::kUserConfNamed, "/.config/dosbox-x/dosbox-x-2023.10.06.conf"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(test.flavour)) + " " + test.version);
    const DosBox dosBox{"/bin/x", test.flavour, test.version};
    EXPECT_EQ(dos_runner::HasOverlay(dosBox), test.overlay);
    EXPECT_EQ(dos_runner::LayeringOf(dosBox), test.layering);
    EXPECT_EQ(dos_runner::UserConfPath(dosBox, "/home/ann"), test.userConf.empty() ? "" : "/home/ann" + test.userConf);
    EXPECT_EQ(dos_runner::UserConfPath(dosBox, nullptr), "");
    // A home folder that is unset or relative gives no path at all, rather than one that depends
    // on the working directory.
    EXPECT_EQ(dos_runner::UserConfPath(dosBox, "relative"), "");
  }
}

// Each case puts these programs on the PATH (name, then what --version
// says); the one chosen is named.
TEST(DosBoxFlavour, StagingThenDosBoxXAreFoundBeforeDosBox) {
  // The kind decides, not the file name alone: a plain dosbox that says it is Staging wins over
  // dosbox-x, so dosbox has to be asked for its version before dosbox-x can be settled on.
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> programs;
    std::string chosen;  // empty: none
    Flavour flavour;
    std::string version;
  } cases[] = {
      {"dosbox alone", {{"dosbox", kClassicText}}, "dosbox", Flavour::kClassic, "0.74-3"},
      {"Staging before dosbox",
       {{"dosbox", kClassicText}, {"dosbox-staging", kStagingText}},
       "dosbox-staging",
       Flavour::kStaging,
       "0.81.0"},
      {"DOSBox-X before dosbox",
       {{"dosbox", kClassicText}, {"dosbox-x", kXText}},
       "dosbox-x",
       Flavour::kX,
       "2023.10.06"},
      {"Staging before DOSBox-X",
       {{"dosbox-x", kXText}, {"dosbox-staging", kStagingText}},
       "dosbox-staging",
       Flavour::kStaging,
       "0.81.0"},
      {"a dosbox that is Staging before DOSBox-X",
       {{"dosbox-x", kXText}, {"dosbox", kOldStagingText}},
       "dosbox",
       Flavour::kStaging,
       "0.77.1"},
      {"a dosbox-staging that does not say", {{"dosbox-staging", ""}}, "dosbox-staging", Flavour::kStaging, ""},
      {"none", {}, "", Flavour::kClassic, ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    // A new folder for each case, so that programs written for the case before cannot be found.
    TempFolder bin;
    for (const auto& [name, text] : test.programs) WriteFile(bin.at(name), VersionScript(text), true);
    // Not executable: not a program.
    WriteFile(bin.at("not-a-program/dosbox-staging"), VersionScript(kStagingText));
    // The first folder holds a dosbox-staging that cannot be run and the second does not exist.
    // Both come before the folder with the case's programs, so the search has to pass over them
    // and go on. VersionText runs the scripts for real.
    const DosBox found =
        dos_runner::FindDosBox({bin.at("not-a-program"), "/nowhere", bin.path()}, dos_runner::VersionText);
    // An empty program is how the result says that nothing was found; the kind is then the classic
    // one and tells nothing.
    EXPECT_EQ(found.program, test.chosen.empty() ? "" : bin.at(test.chosen));
    EXPECT_EQ(found.flavour, test.flavour);
    EXPECT_EQ(found.version, test.version);
  }
}

// A program that does not end after --version is not waited for: the
// answer is what it said before it was stopped.
TEST(DosBoxFlavour, VersionTextOfAProgramThatWillNotEnd) {
  TempFolder bin;
  // With exec, sleep takes the place of the shell, so stopping that one process also closes the
  // output. A sleep started as a child could outlive the shell and hold the output open for the
  // rest of its 600 seconds.
  WriteFile(bin.at("dosbox"), "#!/bin/sh\necho 'DOSBox version 0.74-3'\nexec sleep 600\n", true);
  EXPECT_EQ(dos_runner::VersionText(bin.at("dosbox")), "DOSBox version 0.74-3\n");
  // A program that cannot be started gives the same empty text as one that says nothing, and the
  // kind then rests on its name.
  EXPECT_EQ(dos_runner::VersionText(bin.at("missing")), "");
}

TEST(DosBoxFlavour, FindsTheGamesOwnSettingsBesideItsProgramInAnyCase) {
  // When two spellings fit, byte order decides: "W.conf" comes before "w.conf" because capitals
  // sort first. The order in which a folder lists its files is not fixed, so the first one met
  // would not do. That case needs a file system that tells capitals from small letters; elsewhere
  // the two names are one file.
  const struct {
    const char* what;
    // Made inside the game's folder; a name that ends in a slash is to become a folder.
    std::vector<std::string> files;
    std::string program;
    std::string found;  // empty: none
  } cases[] = {
      {"the same spelling", {"WOLF3D.EXE", "WOLF3D.conf"}, "WOLF3D.EXE", "WOLF3D.conf"},
      {"lower case", {"WOLF3D.EXE", "wolf3d.conf"}, "WOLF3D.EXE", "wolf3d.conf"},
      {"upper case extension", {"wolf3d.exe", "WOLF3D.CONF"}, "wolf3d.exe", "WOLF3D.CONF"},
      {"two spellings: the first in order", {"W.COM", "w.conf", "W.conf"}, "W.COM", "W.conf"},
      {"another program's", {"WOLF3D.EXE", "SPEAR.conf"}, "WOLF3D.EXE", ""},
      {"a folder of the name is no file", {"WOLF3D.EXE", "WOLF3D.conf/"}, "WOLF3D.EXE", ""},
      {"none", {"WOLF3D.EXE", "dosbox.conf"}, "WOLF3D.EXE", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    TempFolder game;
    InterpreterFixture::populateFolder(game.path(), test.files);
    EXPECT_EQ(dos_runner::ConfBesideProgram(game.path(), test.program), test.found.empty() ? "" : game.at(test.found));
  }
  // A folder that cannot be listed counts as having no settings, and no exception may come out.
  EXPECT_EQ(dos_runner::ConfBesideProgram("/no/such/folder", "W.EXE"), "");
}

// The command line of each kind: the game's settings over the user's, as
// it layers them, and the overlay where it has one.
TEST(DosBoxFlavour, CommandLinesLayerTheSettingsAndMountTheOverlay) {
  // The commands are kept in two parts because the overlay's mount belongs between them: it is
  // laid over a drive C that is already mounted, and has to be there before the program starts.
  const std::vector<std::string> commands = {"-c", "mount -u c", "-c", "mount c \"/g\""};
  const std::vector<std::string> overlay = {"-c", "mount c \"/saves/WL6/B01\" -t overlay"};
  const std::vector<std::string> start = {"-c", "c:", "-c", "W.EXE -x", "-c", "exit"};
  // The game's file, the user's file and the save folder, in that order. The Staging cases get the
  // user's file as well, to show that it does not turn up among their arguments.
  const dos_runner::GameSettings all{"/g/W.conf", "/home/ann/.dosbox/dosbox-0.74-3.conf", "/saves/WL6/B01"};
  const struct {
    const char* what;
    DosBox dosBox;
    dos_runner::GameSettings game;
    // What stands between the program and the first -c. The user's file goes before the game's
    // because a later -conf overrides an earlier one. Without a file of the game's, the user's is
    // not named either, and DOSBox finds it by itself.
    std::vector<std::string> confs;
    // False either because the kind has no overlay, as 0.74 even with a save folder given, or
    // because the save folder is empty.
    bool overlaid;
  } cases[] = {
      {"0.74: the user's and the game's, no overlay",
       {"/b/dosbox", Flavour::kClassic, "0.74-3"},
       all,
       {"-conf", "/home/ann/.dosbox/dosbox-0.74-3.conf", "-conf", "/g/W.conf"},
       false},
      {"0.74 without the user's own file",
       {"/b/dosbox", Flavour::kClassic, "0.74-3"},
       {"/g/W.conf", "", "/saves/WL6/B01"},
       {"-conf", "/g/W.conf"},
       false},
      {"0.74 without the game's",
       {"/b/dosbox", Flavour::kClassic, "0.74-3"},
       {"", "/home/ann/.dosbox/dosbox-0.74-3.conf", ""},
       {},
       false},
      {"DOSBox-X",
       {"/b/dosbox-x", Flavour::kX, "2023.10.06"},
       {"/g/W.conf", "/home/ann/.config/dosbox-x/dosbox-x-2023.10.06.conf", "/saves/WL6/B01"},
       {"-conf", "/home/ann/.config/dosbox-x/dosbox-x-2023.10.06.conf", "-conf", "/g/W.conf"},
       true},
      {"Staging 0.81", {"/b/dosbox-staging", Flavour::kStaging, "0.81.0"}, all, {"-conf", "/g/W.conf"}, true},
      {"Staging 0.77",
       {"/b/dosbox-staging", Flavour::kStaging, "0.77.1"},
       all,
       {"-userconf", "-conf", "/g/W.conf"},
       true},
      {"Staging without an overlay folder",
       {"/b/dosbox-staging", Flavour::kStaging, "0.81.0"},
       {"/g/W.conf", "", ""},
       {"-conf", "/g/W.conf"},
       false},
      {"a file name with blanks is one argument",
       {"/b/dosbox-staging", Flavour::kStaging, "0.81.0"},
       {"/my games/W 1.conf", "", ""},
       {"-conf", "/my games/W 1.conf"},
       false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    const dos_runner::RunnerCommand command = dos_runner::DosBoxCommand(test.dosBox, {"/g", "W.EXE", " -x"}, test.game);
    EXPECT_EQ(command.refusal, "");
    // The list is put together in the order DOSBox must get it, so the comparison also catches an
    // argument that is right but in the wrong place.
    std::vector<std::string> argv{test.dosBox.program};
    argv.insert(argv.end(), test.confs.begin(), test.confs.end());
    argv.insert(argv.end(), commands.begin(), commands.end());
    if (test.overlaid) argv.insert(argv.end(), overlay.begin(), overlay.end());
    argv.insert(argv.end(), start.begin(), start.end());
    EXPECT_EQ(command.argv, argv);
  }
  // An overlay folder DOSBox could not mount refuses the play; 0.74 mounts none.
  const dos_runner::GameSettings quoted{"", "", "/saves/\"x\""};
  // The mount command puts the folder between double quotes, so a quote inside the path would end
  // it early.
  EXPECT_EQ(dos_runner::DosBoxCommand({"/b/dosbox-x", Flavour::kX, "2023.10.06"}, {"/g", "W.EXE", ""}, quoted)
                .refusal.rfind("DOSBox cannot mount the save folder /saves/\"x\"", 0),
            0u);
  // The same save folder is no reason to refuse here, since it is not put into any command.
  EXPECT_EQ(dos_runner::DosBoxCommand({"/b/dosbox", Flavour::kClassic, "0.74-3"}, {"/g", "W.EXE", ""}, quoted).refusal,
            "");
}

}  // namespace
}  // namespace td::interpreter_test
