// The shelf walk: every folder down to the depth visited once with its
// files and folders, links to files counted as files, links to folders
// never walked (a loop of links ends), a folder the visit declines not
// gone into, and a root that is not there answered false.
#include "platform/dos/folder_walk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "support/temp_folder.h"

namespace td::host_folder {
namespace {

using test::TempFolder;

// Each visited folder (below the root) with its sorted files and folders.
std::vector<std::string> Visits(const std::string& root, int depth, const std::string& declined = "(none)") {
  std::vector<std::string> visits;
  const bool read = WalkFolders(root, depth, [&](const std::string& path, const FolderListing& listing) {
    std::vector<std::string> files(listing.files.begin(), listing.files.end());
    std::vector<std::string> folders(listing.folders.begin(), listing.folders.end());
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    std::string line = path.substr(root.size()) + ":";
    for (const std::string& file : files) line += " " + file;
    line += " |";
    for (const std::string& folder : folders) line += " " + folder;
    visits.push_back(line);
    return path.substr(root.size()) != declined;
  });
  if (!read) return {"not read"};
  std::sort(visits.begin(), visits.end());
  return visits;
}

TEST(FolderWalk, EveryFolderOnceWithItsKindsOfEntries) {
  TempFolder t;
  t.write("a/b/c/d/e/deepest.txt", "x");
  t.write("a/one.wl6", "x");
  t.write("skip/inside/never.txt", "x");
  t.makeFolder("empty");
  ASSERT_EQ(symlink("one.wl6", t.at("a/linked.wl6").c_str()), 0);
  ASSERT_EQ(symlink("b", t.at("a/folder-link").c_str()), 0);
  ASSERT_EQ(symlink("..", t.at("a/loop").c_str()), 0);
  ASSERT_EQ(symlink("nowhere", t.at("a/dangling").c_str()), 0);
  ASSERT_EQ(mkfifo(t.at("a/pipe").c_str(), 0600), 0);
  // In byte order: "/a/b/c:" before "/a/b:".
  EXPECT_EQ(Visits(t.path(), 3, "/skip"), (std::vector<std::string>{
                                              "/a/b/c: | d",
                                              "/a/b: | c",
                                              "/a: linked.wl6 one.wl6 | b",
                                              "/empty: |",
                                              "/skip: | inside",
                                              ": | a empty skip",
                                          }));
  EXPECT_EQ(Visits(t.path(), 0), (std::vector<std::string>{": | a empty skip"}));
  EXPECT_EQ(Visits(t.at("none"), 3), (std::vector<std::string>{"not read"}));
  // A root given with its slash is joined without a second one.
  EXPECT_EQ(Visits(t.path() + "/", 1), (std::vector<std::string>{
                                           ": | a empty skip",
                                           "a: linked.wl6 one.wl6 | b",
                                           "empty: |",
                                           "skip: | inside",
                                       }));
}

// Past what one read of a directory returns: every entry is kept and the
// names of the first read stay right after the later ones came in.
TEST(FolderWalk, AFolderOfManyLongNames) {
  TempFolder t;
  std::vector<std::string> made;
  for (int i = 0; i < 3000; ++i) {
    made.push_back(std::string(60, 'f') + std::to_string(i));
    t.write("big/" + made.back(), "");
  }
  std::sort(made.begin(), made.end());
  std::vector<std::string> seen;
  ASSERT_TRUE(WalkFolders(t.at("big"), 1, [&](const std::string&, const FolderListing& listing) {
    seen.assign(listing.files.begin(), listing.files.end());
    return true;
  }));
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, made);
}

}  // namespace
}  // namespace td::host_folder
