/*
 * Checks the toolkit's file, folder, drive and key calls on a headless machine, both for what they
 * answer and for the error numbers they raise. The fixture's handler appends every number to a
 * list instead of stopping, so a test can make several failing calls in a row and compare the
 * whole sequence at the end. Tests begin in \TD on drive C, with one file waiting under
 * GAMES\WOLF3D.
 */
#include "toolkit/dos_services.h"

#include <gtest/gtest.h>

#include "support/headless_program.h"

namespace td::test {
namespace {

// The toolkit is built from program.machine, so program has to stay declared ahead of it.
struct DosServicesTest : ::testing::Test {
  HeadlessProgram program;
  Toolkit toolkit{program.machine};
  std::vector<int> errors;
  DosServicesTest() {
    toolkit.installErrorHandler([this](int n) { errors.push_back(n); });
    program.folder.write("GAMES/WOLF3D/vswap.wl6", "v");
  }
};

// -1 means found and 0 means not. A folder's own name answers 0, but the same folder with \NUL
// appended answers -1, which is how a caller tests for a folder. Letter case and trailing blanks
// make no difference.
TEST_F(DosServicesTest, FileExistsAnswersForFilesFoldersAndWildcards) {
  const struct {
    std::string name;
    int expected;
  } cases[] = {
      {"C:\\GAMES\\WOLF3D\\VSWAP.WL6", -1},
      {"c:\\games\\wolf3d\\v*.*", -1},
      {"C:\\GAMES\\WOLF3D", 0},
      {"C:\\GAMES\\WOLF3D\\NUL", -1},
      {"C:\\GAMES\\NOWHERE\\NUL", 0},
      {"\\NUL", -1},
      {"", 0},
      {std::string(65, 'A'), 0},
      {"Q:\\X", 0},
      {"C:\\GAMES\\WOLF3D\\VSWAP.WL6   ", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(FileExists(toolkit, c.name), c.expected) << c.name;
  // Even the empty name, the 65-character name and the absent drive are answered with 0 and raise
  // nothing.
  EXPECT_TRUE(errors.empty());
}

TEST_F(DosServicesTest, CurrentDirectoryOfAnyCaseOfTheDrive) {
  EXPECT_EQ(CurrentDirectoryOf(toolkit, "c"), "\\TD");
  EXPECT_EQ(CurrentDirectoryOf(toolkit, "C:"), "\\TD");
  // An empty drive stands for the current one, while a drive that does not exist gives an empty
  // text.
  EXPECT_EQ(CurrentDirectoryOf(toolkit, ""), "\\TD");
  EXPECT_EQ(CurrentDirectoryOf(toolkit, "Q"), "");
  ChangeDirectory(toolkit, "\\");
  EXPECT_EQ(CurrentDirectoryOf(toolkit, ""), "\\");
  EXPECT_EQ(CurrentDriveLetter(toolkit), 'C');
}

TEST_F(DosServicesTest, ChangeDirectoryToAMissingFolderRaisesSeventySix) {
  ChangeDirectory(toolkit, "C:\\GAMES\\NOWHERE");
  // An empty path is an error here, not a request to stay put; after both failures the current
  // folder is still \TD.
  ChangeDirectory(toolkit, "");
  EXPECT_EQ(errors, (std::vector<int>{76, 76}));
  EXPECT_EQ(CurrentDirectoryOf(toolkit, ""), "\\TD");
}

TEST_F(DosServicesTest, MakeCurrentRunsOnlyRealDriveLines) {
  // The first two characters of a path without a drive are no drive line:
  // they must neither open a shell nor run as a program.
  for (const std::string drive : {"", "  ", "GA", "C:"}) {
    MakeCurrent(toolkit, drive, "C:\\GAMES\\WOLF3D");
    EXPECT_TRUE(program.processes.calls.empty()) << drive;
    EXPECT_EQ(program.console.output, "") << drive;
    EXPECT_EQ(CurrentDirectoryOf(toolkit, ""), "\\GAMES\\WOLF3D");
    // Going back to \TD makes the next round's folder check prove a real move.
    ChangeDirectory(toolkit, "\\TD");
  }
}

TEST_F(DosServicesTest, WaitForKeyDiscardsTypedAheadKeys) {
  // Keys typed ahead are dropped, so the answer is the F1 pushed separately and not 'a'.
  program.keys.typeAhead({'a', 'b', 'c'});
  program.keys.push(key::kF1);
  EXPECT_EQ(WaitForKey(toolkit), key::kF1);
}

TEST_F(DosServicesTest, RenameReportsMissingAndExistingNames) {
  program.writeProgramFile("MENUFLAG.TRN", {"1,1"});
  program.writeProgramFile("MENUFLAG.END", {"2,2"});
  // In order: the source is missing (53), the target already exists (58), then a wildcard stands
  // in the source and in the target (64 each). The contents checked below show that neither file
  // was replaced.
  RenameFile(toolkit, "MENUFLAG.ADD", "MENUFLAG.TRN");
  RenameFile(toolkit, "MENUFLAG.TRN", "MENUFLAG.END");
  // A wildcard names no single file: nothing else may be renamed.
  RenameFile(toolkit, "MENUFLAG.???", "MENUFLAG.TRN");
  RenameFile(toolkit, "MENUFLAG.TRN", "MENUFLAG.*");
  EXPECT_EQ(errors, (std::vector<int>{53, 58, 64, 64}));
  EXPECT_EQ(program.programFile("MENUFLAG.TRN"), "1,1\r\n");
  EXPECT_EQ(program.programFile("MENUFLAG.END"), "2,2\r\n");
}

TEST_F(DosServicesTest, FolderPathsDosCouldNotHoldAreRefusedWith76) {
  const struct {
    std::string path;
    bool usable;
  } cases[] = {
      {"C:\\GAMES\\WOLF3D", true}, {"", true},     {"C:\\MY GAMES\\A-B_C!", true}, {"C:\\GAMES\\A<B", false},
      {"C:\\A>B", false},          {"A|B", false}, {"C:\\\"GAMES\"", false},
  };
  for (const auto& c : cases) {
    // The list grows across calls, so each case needs it empty. Note that the empty path passes
    // this check although ChangeDirectory refuses it.
    errors.clear();
    EXPECT_EQ(CheckFolderPath(toolkit, c.path), c.usable) << c.path;
    EXPECT_EQ(errors, c.usable ? std::vector<int>{} : std::vector<int>{76}) << c.path;
  }
}

// The error screen names the folder of a failed folder step; an error whose
// step named none (a file in a missing folder) leaves the choice to it.
TEST_F(DosServicesTest, AFailedFolderStepNamesItsFolderToTheHandler) {
  std::vector<std::optional<std::string>> named;
  // The folder has to be read inside the handler, because it is unset again once the failing call
  // is over. An empty text means the step named an empty path; nullopt means it named no folder.
  toolkit.installErrorHandler([&](int) { named.push_back(toolkit.missingFolder()); });
  CheckFolderPath(toolkit, "C:\\GAMES\\A<B");
  ChangeDirectory(toolkit, "C:\\GAMES\\NOWHERE");
  ChangeDirectory(toolkit, "");
  RenameFile(toolkit, "NOWHERE\\MENUFLAG.ADD", "MENUFLAG.TRN");
  EXPECT_EQ(named, (std::vector<std::optional<std::string>>{"C:\\GAMES\\A<B", "C:\\GAMES\\NOWHERE", "", std::nullopt}));
  EXPECT_EQ(toolkit.missingFolder(), std::nullopt);
}

TEST_F(DosServicesTest, RemoveFileIfPresentReportsOnlyRealFailures) {
  program.writeProgramBytes("TARNDECK.BAT", "old");
  RemoveFileIfPresent(toolkit, "tarndeck.bat");
  EXPECT_FALSE(program.hasProgramFile("TARNDECK.BAT"));
  // The file is already gone, and removing it a second time is no error.
  RemoveFileIfPresent(toolkit, "TARNDECK.BAT");
  EXPECT_TRUE(errors.empty());
  program.writeProgramBytes("A.BAT", "a");
  RemoveFileIfPresent(toolkit, "*.BAT");
  EXPECT_EQ(errors, std::vector<int>{64});
  EXPECT_TRUE(program.hasProgramFile("A.BAT"));
}

}  // namespace
}  // namespace td::test
