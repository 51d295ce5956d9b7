// The Debian package as cpack makes it from this build (the fixture
// Package.Build, tests/package/build_package.cmake): its name and
// control fields, every entry it holds with its mode and owner, the
// programs run from where dpkg-deb extracts them (tarn finds its import
// program there by the relative path it was built with), the documents as
// the build made them, the menu entry as desktop-file-validate reads it,
// and lintian's verdict, each tag of which must be one the README explains.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/desktop_entry_reader.h"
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

std::string Trimmed(const std::string& text) {
  const std::size_t end = text.find_last_not_of("\r\n ");
  return end == std::string::npos ? "" : text.substr(0, end + 1);
}

// The package the fixture made, extracted once for the suite.
class PackageE2e : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    root_ = fs::canonical(folder_->path()).string();
    for (const char* home : {"home", "home/config", "home/data", "home/cache", "home/state"}) folder_->makeFolder(home);
    const CapturedRun architecture = Run({"dpkg", "--print-architecture"});
    ASSERT_EQ(architecture.status, 0) << architecture.err;
    deb_ = std::string(TARNDECK_PACKAGE_DIR) + "/tarndeck_" TARNDECK_VERSION "_" + Trimmed(architecture.out) + ".deb";
    extracted_ = fs::exists(deb_) && Run({"dpkg-deb", "-x", deb_, root_ + "/root"}).status == 0;
  }

  static void TearDownTestSuite() { delete folder_; }

  void SetUp() override {
    ASSERT_TRUE(fs::exists(deb_)) << "no " << deb_;
    ASSERT_TRUE(extracted_) << deb_;
  }

  // Everything a program run here writes stays in the test's folder.
  static std::map<std::string, std::optional<std::string>> Environment() {
    return {{"HOME", root_ + "/home"},
            {"XDG_CONFIG_HOME", root_ + "/home/config"},
            {"XDG_DATA_HOME", root_ + "/home/data"},
            {"XDG_CACHE_HOME", root_ + "/home/cache"},
            {"XDG_STATE_HOME", root_ + "/home/state"},
            {"XDG_RUNTIME_DIR", std::nullopt},
            {"XDG_DATA_DIRS", std::nullopt},
            {"XDG_CONFIG_DIRS", std::nullopt},
            {"TARNDECK_HOME", std::nullopt},
            {"TARNDECK_PROGRAM", std::nullopt},
            {"TARNDECK_BUILD_DIR", std::nullopt}};
  }

  static CapturedRun Run(const std::vector<std::string>& argv) { return RunCaptured(argv, root_, Environment()); }

  static std::string Extracted(const std::string& path) { return root_ + "/root/" + path; }

  static std::string Field(const std::string& name) {
    const CapturedRun field = Run({"dpkg-deb", "-f", deb_, name});
    EXPECT_EQ(field.status, 0) << field.err;
    return Trimmed(field.out);
  }

  static std::string Gunzipped(const std::string& path) {
    const CapturedRun unzipped = Run({"gzip", "-dc", path});
    EXPECT_EQ(unzipped.status, 0) << path << ": " << unzipped.err;
    return unzipped.out;
  }

  static inline TempFolder* folder_ = nullptr;
  static inline std::string root_;
  static inline std::string deb_;
  static inline bool extracted_ = false;
};

TEST_F(PackageE2e, TheControlFieldsNameTheVersionTheSectionAndTheDependencies) {
  EXPECT_EQ(Field("Package"), "tarndeck");
  EXPECT_EQ(Field("Version"), TARNDECK_VERSION);
  EXPECT_EQ(Field("Section"), "games");
  EXPECT_EQ(Field("Priority"), "optional");
  EXPECT_EQ(Field("Recommends"), "dosbox");
  EXPECT_NE(Field("Maintainer").find('<'), std::string::npos) << Field("Maintainer");
  EXPECT_FALSE(Field("Description").empty());

  // The viewer by name, the libraries as dpkg-shlibdeps found them in what
  // the programs link: the C library always, the archive library for the
  // import program.
  std::set<std::string> depends;
  const std::string field = Field("Depends");
  const std::regex dependency(R"(([a-z0-9][a-z0-9.+-]+)( \([^)]*\))?)");
  for (auto it = std::sregex_iterator(field.begin(), field.end(), dependency); it != std::sregex_iterator(); ++it)
    depends.insert((*it)[1]);
  for (const char* package : {"less", "libc6", "libarchive13"}) EXPECT_EQ(depends.count(package), 1u) << field;
  EXPECT_EQ(depends.count("dosbox"), 0u) << "DOSBox is only recommended: a source port needs none";
}

// Every entry with its mode and owner, and nothing else: the menu program
// alone, the build's tests and the sources stay out.
TEST_F(PackageE2e, HoldsEveryInstalledFileWithItsModeAndOwner) {
  const CapturedRun contents = Run({"dpkg-deb", "-c", deb_});
  ASSERT_EQ(contents.status, 0) << contents.err;
  std::map<std::string, std::string> entries;
  std::istringstream lines(contents.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string mode, owner, size, day, time, path;
    words >> mode >> owner >> size >> day >> time >> path;
    entries[path] = mode + " " + owner;
  }
  const std::string folder = "drwxr-xr-x root/root", program = "-rwxr-xr-x root/root", file = "-rw-r--r-- root/root";
  std::map<std::string, std::string> expected;
  for (const char* path :
       {"./usr/", "./usr/bin/", "./usr/libexec/", "./usr/libexec/tarndeck/", "./usr/share/",
        "./usr/share/applications/", "./usr/share/bash-completion/", "./usr/share/bash-completion/completions/",
        "./usr/share/doc/", "./usr/share/doc/tarndeck/", "./usr/share/icons/", "./usr/share/icons/hicolor/",
        "./usr/share/icons/hicolor/scalable/", "./usr/share/icons/hicolor/scalable/apps/", "./usr/share/man/",
        "./usr/share/man/man1/", "./usr/share/man/man5/"})
    expected[path] = folder;
  for (const char* path : {"./usr/bin/tarn", "./usr/libexec/tarndeck/tarn-import"}) expected[path] = program;
  for (const char* path : {"./usr/share/applications/tarndeck.desktop", "./usr/share/bash-completion/completions/tarn",
                           "./usr/share/doc/tarndeck/changelog.gz", "./usr/share/doc/tarndeck/copyright",
                           "./usr/share/icons/hicolor/scalable/apps/tarndeck.svg", "./usr/share/man/man1/tarn.1.gz",
                           "./usr/share/man/man5/tarn.5.gz"})
    expected[path] = file;
  EXPECT_EQ(entries, expected) << contents.out;
}

// From the extracted tree alone: the version, a starter installation
// written and checked, and an import, which tarn hands to the import
// program it finds beside it in that tree.
TEST_F(PackageE2e, TheExtractedTarnShowsItsVersionSetsUpChecksAndImports) {
  const std::string tarn = Extracted("usr/bin/tarn");
  const CapturedRun version = Run({tarn, "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tarn (TarnDeck) " TARNDECK_VERSION "\n");

  const CapturedRun init = Run({tarn, "init", root_ + "/starter"});
  ASSERT_EQ(init.status, 0) << init.out << init.err;
  EXPECT_TRUE(fs::exists(root_ + "/starter/TARNDECK.CFG"));
  const CapturedRun starter = Run({tarn, "check", root_ + "/starter"});
  EXPECT_EQ(starter.status, 0) << starter.out << starter.err;
  EXPECT_NE(starter.out.find("no findings in " + root_ + "/starter"), std::string::npos) << starter.out;

  ASSERT_EQ(Run({tarn, "--make-demo", root_ + "/demo"}).status, 0);
  WriteZip(root_ + "/castle.zip", {{"Castle/VSWAP.WL6", "Castle walls\n"}, {"Castle/README.TXT", "About it\n"}});
  const CapturedRun import =
      Run({tarn, "import", "WL6", root_ + "/castle.zip", "--id", "K01", "--program", root_ + "/demo/TARNDECK"});
  ASSERT_EQ(import.status, 0) << import.out << import.err;
  EXPECT_EQ(ReadAll(root_ + "/demo/GAMES/WOLF3D/vswap.k01"), "Castle walls\n");
  const CapturedRun demo = Run({tarn, "check", root_ + "/demo/TARNDECK"});
  EXPECT_EQ(demo.status, 0) << demo.out << demo.err;
}

// The manual pages with the version in their header, the completion and
// the changelog are the build's; the copyright file is the source's.
TEST_F(PackageE2e, TheDocumentsAreTheBuildsWithTheVersion) {
  for (const char* page : {"tarn.1", "tarn.5"}) {
    const std::string section = std::string(page).substr(5);
    const std::string text = Gunzipped(Extracted("usr/share/man/man" + section + "/" + page + ".gz"));
    EXPECT_EQ(text, ReadAll(std::string(TARNDECK_BINARY_DIR) + "/docs/" + page)) << page;
    EXPECT_EQ(text.rfind(".TH TARN " + section + " \"\" \"TarnDeck " TARNDECK_VERSION "\" ", 0), 0u)
        << text.substr(0, 80);
  }
  EXPECT_EQ(ReadAll(Extracted("usr/share/bash-completion/completions/tarn")),
            ReadAll(std::string(TARNDECK_BINARY_DIR) + "/completion/tarn.bash"));
  EXPECT_EQ(Gunzipped(Extracted("usr/share/doc/tarndeck/changelog.gz")).rfind("tarndeck (" TARNDECK_VERSION ") ", 0),
            0u);
  EXPECT_EQ(ReadAll(Extracted("usr/share/doc/tarndeck/copyright")),
            ReadAll(std::string(TARNDECK_SOURCE_DIR) + "/packaging/copyright"));
}

// The menu entry is valid and starts tarn, found on PATH, in a terminal.
TEST_F(PackageE2e, TheMenuEntryIsValidAndStartsTarnInATerminal) {
  const std::string entry = Extracted("usr/share/applications/tarndeck.desktop");
  const CapturedRun validated = Run({"desktop-file-validate", entry});
  EXPECT_EQ(validated.status, 0);
  EXPECT_EQ(validated.out + validated.err, "");
  EXPECT_EQ(ExecArguments(EntryValue(entry, "Exec").value_or("")), std::vector<std::string>{"tarn"});
  EXPECT_EQ(EntryValue(entry, "Terminal"), std::optional<std::string>("true"));
  EXPECT_EQ(EntryValue(entry, "Categories"), std::optional<std::string>("Game;"));
  EXPECT_EQ(EntryValue(entry, "Icon"), std::optional<std::string>("tarndeck"));
  EXPECT_TRUE(fs::exists(Extracted("usr/share/icons/hicolor/scalable/apps/tarndeck.svg")));
}

std::set<std::string> ExplainedTags() {
  std::set<std::string> tags;
  std::istringstream lines(ReadAll(std::string(TARNDECK_SOURCE_DIR) + "/tests/package/explained-lintian-tags.txt"));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] != '#') tags.insert(line);
  return tags;
}

// lintian's tags, its informational ones too: each one explained, in the
// test's list and in the README.
TEST_F(PackageE2e, LintianFindsNoTagTheReadmeDoesNotExplain) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a package of the sanitizer build is not one to ship";
#endif
#if !TARNDECK_HARDENED_BUILD
  GTEST_SKIP() << "a package of a Debug build lacks the hardening flags of one to ship";
#endif
  const std::set<std::string> explained = ExplainedTags();
  ASSERT_FALSE(explained.empty());
  const std::string readme = ReadAll(std::string(TARNDECK_SOURCE_DIR) + "/README.md");
  for (const std::string& tag : explained)
    EXPECT_NE(readme.find("`" + tag + "`"), std::string::npos) << tag << " is not explained in the README";

  const CapturedRun lintian = Run({"lintian", "--display-info", "--fail-on", "none", deb_});
  ASSERT_EQ(lintian.status, 0) << lintian.out << lintian.err;
  const std::regex tagLine(R"(^[EWIPX]: tarndeck[^:]*: ([a-z0-9][a-z0-9+.-]*))");
  std::istringstream lines(lintian.out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch tag;
    ASSERT_TRUE(std::regex_search(line, tag, tagLine)) << "not a tag: " << line;
    EXPECT_EQ(explained.count(tag[1]), 1u) << "unexplained: " << line;
  }
}

}  // namespace
}  // namespace td::test
