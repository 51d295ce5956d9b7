// cmake --install into a new prefix, then the installed programs: tarn in
// bin/ answers --help and shows its menus (linked into it), also when it is
// reached through a link from another folder, and hands tarn import to the
// import program installed in libexec/tarndeck/; a tarn with no
// installation around it still shows its menus, and says where it looked
// for the import program. The manual pages are installed as written, gzipped.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "e2e/pty_keys.h"
#include "e2e/pty_terminal.h"
#include "support/syscall_faults.h"
#include "support/temp_folder.h"
#include "support/zip_archive.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Executable(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR) != 0;
}

// The section names of a 64-bit little-endian ELF file (what strip leaves
// or takes away); empty for anything else.
std::set<std::string> SectionNames(const std::string& path) {
  const std::string bytes = ReadAll(path);
  auto number = [&bytes](std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0 && at + i < bytes.size(); --i)
      value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  if (bytes.size() < 64 ||
      bytes.compare(0, 4,
                    "\x7f"
                    "ELF") != 0 ||
      bytes[4] != 2 || bytes[5] != 1)
    return {};
  const std::uint64_t table = number(0x28, 8), entrySize = number(0x3a, 2), count = number(0x3c, 2);
  const std::uint64_t namesEntry = number(0x3e, 2);
  if (table + count * entrySize > bytes.size() || namesEntry >= count) return {};
  const std::uint64_t names = number(table + namesEntry * entrySize + 0x18, 8);
  std::set<std::string> sections;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t at = names + number(table + i * entrySize, 4);
    if (at < bytes.size()) sections.insert(bytes.c_str() + at);
  }
  return sections;
}

class InstallE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto installer = run({TARNDECK_CMAKE_COMMAND, "--install", TARNDECK_BINARY_DIR, "--prefix", prefix()});
    ASSERT_EQ(installer->waitForExit(60000), std::optional<int>(0)) << installer->rawOutput();
  }

  std::string prefix() const { return folder.at("prefix"); }

  std::unique_ptr<PtyTerminal> run(const std::vector<std::string>& argv) const {
    PtyOptions options;
    options.argv = argv;
    options.workingDirectory = folder.path();
    options.unset = {"TARNDECK_PROGRAM", "TARNDECK_HOME", "TARNDECK_DRIVES", "TARNDECK_PARENT_PID", "NO_COLOR"};
    return std::make_unique<PtyTerminal>(options);
  }

  TempFolder folder;
};

TEST_F(InstallE2e, InstallsTheCommandTheImportProgramAndTheManualPage) {
  EXPECT_TRUE(Executable(prefix() + "/bin/tarn"));
  EXPECT_TRUE(Executable(prefix() + "/libexec/tarndeck/tarn-import"));
  EXPECT_FALSE(fs::exists(prefix() + "/bin/tarndeck")) << "the menu program is not a command of its own";
  EXPECT_FALSE(fs::exists(prefix() + "/libexec/tarndeck/tarndeck")) << "the menus are linked into tarn";
  EXPECT_FALSE(fs::exists(prefix() + "/bin/tarn-import")) << "tarn import is tarn's command";
  // The manual pages gzipped as Debian keeps them, with the version filled in.
  for (const char* page : {"man1/tarn.1", "man5/tarn.5"}) {
    const CapturedRun unzipped = RunCaptured({"gzip", "-dc", prefix() + "/share/man/" + page + ".gz"}, folder.path());
    EXPECT_EQ(unzipped.status, 0) << page << unzipped.err;
    std::string source = ReadAll(std::string(TARNDECK_SOURCE_DIR) + "/docs/" + fs::path(page).filename().string());
    source.replace(source.find("@PROJECT_VERSION@"), 17, TARNDECK_VERSION);
    EXPECT_EQ(unzipped.out, source) << page;
  }
  EXPECT_EQ(ReadAll(prefix() + "/share/bash-completion/completions/tarn"),
            ReadAll(std::string(TARNDECK_BINARY_DIR) + "/completion/tarn.bash"));
  // Installed stripped: the build's programs carry their symbol table, the
  // installed ones do not.
  for (const auto& [built, installed] :
       {std::pair{"/tarn", "/bin/tarn"}, std::pair{"/tarn-import", "/libexec/tarndeck/tarn-import"}}) {
    EXPECT_EQ(SectionNames(std::string(TARNDECK_BINARY_DIR) + built).count(".symtab"), 1u) << built;
    const std::set<std::string> sections = SectionNames(prefix() + installed);
    EXPECT_FALSE(sections.empty()) << installed;
    EXPECT_EQ(sections.count(".symtab"), 0u) << installed;
  }

  auto help = run({prefix() + "/bin/tarn", "--help"});
  ASSERT_EQ(help->waitForExit(), std::optional<int>(0)) << help->dump();
  EXPECT_NE(help->rawOutput().find("Usage: tarn [DIR]"), std::string::npos) << help->rawOutput();
  EXPECT_NE(help->rawOutput().find("TARNDECK_DOS_RUNNER"), std::string::npos);
}

// The installed tarn and a link to it from elsewhere both show the demo's
// menus (the build's programs are nowhere near them) and leave with status 0.
TEST_F(InstallE2e, TheInstalledTarnShowsItsMenusAlsoThroughALink) {
  auto maker = run({prefix() + "/bin/tarn", "--make-demo", folder.at("demo")});
  ASSERT_EQ(maker->waitForExit(), std::optional<int>(0)) << maker->dump();
  folder.makeFolder("elsewhere");
  fs::create_symlink(prefix() + "/bin/tarn", folder.at("elsewhere/tarn"));

  for (const std::string& tarn : {prefix() + "/bin/tarn", folder.at("elsewhere/tarn")}) {
    SCOPED_TRACE(tarn);
    auto term = run({tarn, folder.at("demo/TARNDECK")});
    ASSERT_TRUE(term->waitFor(
        [&] {
          return term->rowText(1).find("TarnDeck demo shelf") != std::string::npos &&
                 term->rowText(24).find("╝") != std::string::npos;
        },
        "the demo's main menu"));
    term->sendKeys(pty_key::kEsc);
    EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();
  }
}

// tarn import from the installed tree, through bin/tarn and through a link
// to it: a .zip (read by the installed import program's archive library)
// into the demo's Wolfenstein folder, its files copied and its entry added,
// the exit status that of the import; the second, of the same files, asks
// first and goes on on a yes. A further import of the same ID is
// refused with status 1, as the import program says.
TEST_F(InstallE2e, TheInstalledTarnImportsAPatchAlsoThroughALink) {
  auto maker = run({prefix() + "/bin/tarn", "--make-demo", folder.at("demo")});
  ASSERT_EQ(maker->waitForExit(), std::optional<int>(0)) << maker->dump();
  WriteZip(folder.at("castle.zip"), {{"Castle/VSWAP.WL6", "Castle walls\n"}, {"Castle/README.TXT", "About it\n"}});
  folder.makeFolder("elsewhere");
  fs::create_symlink(prefix() + "/bin/tarn", folder.at("elsewhere/tarn"));

  const std::pair<std::string, std::string> imports[] = {{prefix() + "/bin/tarn", "K01"},
                                                         {folder.at("elsewhere/tarn"), "K02"}};
  for (const auto& [tarn, id] : imports) {
    SCOPED_TRACE(tarn);
    auto import = run({tarn, "import", "WL6", "castle.zip", "--id", id, "--title", "Castle " + id, "--program",
                       folder.at("demo/TARNDECK")});
    // The second import copies the files K01 has: on a terminal it asks.
    if (id == "K02") {
      ASSERT_TRUE(import->waitForText("Import them again as K02? [y/N]")) << import->dump();
      import->sendKeys("y\r");
    }
    ASSERT_EQ(import->waitForExit(), std::optional<int>(0)) << import->dump();
    const std::string lower = "k0" + id.substr(2);
    EXPECT_TRUE(import->screenHolds("copied Castle/VSWAP.WL6 to vswap." + lower + " (graphics)")) << import->dump();
    EXPECT_EQ(ReadAll(folder.at("demo/GAMES/WOLF3D/vswap." + lower)), "Castle walls\n");
    EXPECT_NE(ReadAll(folder.at("demo/TARNDECK/GRAPHICS.WL6")).find(id + " Castle " + id), std::string::npos);
  }
  auto again = run(
      {prefix() + "/bin/tarn", "import", "WL6", "castle.zip", "--id", "K01", "--program", folder.at("demo/TARNDECK")});
  EXPECT_EQ(again->waitForExit(), std::optional<int>(1)) << again->dump();
  EXPECT_NE(again->rawOutput().find("the ID K01 has been used already in GRAPHICS.WL6"), std::string::npos)
      << again->rawOutput();
}

// A copy of tarn without an installation or a build around it still shows
// its menus, which are linked into it; its tarn import looks for the import
// program where an installation puts it, and says so.
TEST_F(InstallE2e, ALonelyTarnShowsItsMenusAndNamesWhereItLookedForImport) {
  auto maker = run({prefix() + "/bin/tarn", "--make-demo", folder.at("demo")});
  ASSERT_EQ(maker->waitForExit(), std::optional<int>(0)) << maker->dump();
  folder.makeFolder("lonely/bin");
  fs::copy_file(prefix() + "/bin/tarn", folder.at("lonely/bin/tarn"));
  fs::permissions(folder.at("lonely/bin/tarn"), fs::perms::owner_all);

  auto term = run({folder.at("lonely/bin/tarn"), folder.at("demo/TARNDECK")});
  ASSERT_TRUE(term->waitFor([&] { return term->rowText(1).find("TarnDeck demo shelf") != std::string::npos; },
                            "the demo's main menu"));
  term->sendKeys(pty_key::kEsc);
  EXPECT_EQ(term->waitForExit(), std::optional<int>(0)) << term->dump();

  auto import =
      run({folder.at("lonely/bin/tarn"), "import", "WL6", "castle.zip", "--program", folder.at("demo/TARNDECK")});
  EXPECT_EQ(import->waitForExit(), std::optional<int>(1)) << import->dump();
  const std::string importProgram = fs::canonical(folder.at("lonely")).string() + "/libexec/tarndeck/tarn-import";
  EXPECT_NE(import->rawOutput().find("tarn: cannot start its import program " + importProgram +
                                     ": No such file or directory"),
            std::string::npos)
      << import->rawOutput();
}

}  // namespace
}  // namespace td::test
