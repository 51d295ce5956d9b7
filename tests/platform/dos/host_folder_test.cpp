// The working folder as the menu program takes it for its start: the
// folder it was started in, and the root once that folder has been removed
// and the host can no longer tell it.
#include "platform/dos/host_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace td::host_folder {
namespace {

// Goes into a folder and back out to where the test stood, whatever the
// test did to the folder meanwhile.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) : back_(open(".", O_RDONLY | O_DIRECTORY)) {
    EXPECT_EQ(chdir(folder.c_str()), 0) << folder;
  }
  ~InFolder() {
    EXPECT_EQ(fchdir(back_), 0);
    close(back_);
  }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  int back_;
};

TEST(HostFolderTest, CurrentFolderIsTheWorkingFolderAndTheRootOnceItIsGone) {
  test::TempFolder temp;
  temp.makeFolder("GAMES/WOLF3D");
  const std::string folder = std::filesystem::canonical(temp / "GAMES/WOLF3D").string();
  InFolder inside(folder);
  EXPECT_EQ(CurrentFolder(), folder);
  ASSERT_EQ(rmdir(folder.c_str()), 0);
  EXPECT_EQ(CurrentFolder(), "/");
}

}  // namespace
}  // namespace td::host_folder
