#pragma once
// A stage: a folder of its own outside the game's, holding the game's files
// under the names the play needs, for an engine that is given its files
// instead of having them renamed in the game folder. It holds links (or
// copies) only, never a saved game, and lives as long as the play: a Stage
// removes its folder when it goes, and one left by a killed play is removed
// by the next tarn start. While a stage is in use its folder is locked
// (the lock passes to the engine tarn starts, so a stage whose engine
// outlived tarn is left alone until the engine ends).
#include <memory>
#include <string>
#include <vector>

namespace td {

class FolderLock;

// Where stages are made: $XDG_CACHE_HOME/tarndeck, else
// $HOME/.cache/tarndeck; "" when neither is set.
std::string StageRoot();

// How a file came onto the stage.
enum class StagePlacing { kHardLink, kSymbolicLink, kCopy };

class Stage {
 public:
  // Makes a new folder "stage-..." in `root` (made when missing) and locks
  // it; error() says why when it could not.
  explicit Stage(const std::string& root);
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  bool made() const { return !folder_.empty(); }
  const std::string& folder() const { return folder_; }
  const std::string& error() const { return error_; }

  // Puts the file `sourcePath` on the stage as `name`: a hard link where the
  // file system allows, else a symbolic link, else a copy. False (with
  // error() saying why) when none could be made.
  bool place(const std::string& sourcePath, const std::string& name);
  const std::vector<StagePlacing>& placings() const { return placings_; }

  // Anything the engine writes on the stage beside what was placed there (a
  // saved game a DOS game wrote to C: when no overlay took it, say) is the
  // player's: when the stage goes it is moved into `folder` (the play's
  // saves folder), under a numbered name where one is in the way, never
  // deleted. Written down beside the stage, so that the next start keeps
  // them too after a killed play.
  void keepWrittenFilesIn(const std::string& folder);

  // Removes the stage now; answers what was kept of it ("NAME, written on
  // the stage, is kept as PATH"). The destructor does the same.
  std::vector<std::string> close();

 private:
  std::string folder_;
  std::string error_;
  std::unique_ptr<FolderLock> lock_;
  std::vector<StagePlacing> placings_;
  std::vector<std::string> placedNames_;
  std::string keepFolder_;
};

// Removes the stages in `root` no play is using any more (a killed play's),
// keeping what their engines wrote on them (Stage::keepWrittenFilesIn) and
// adding to `kept` what was kept where; answers the folders removed.
std::vector<std::string> RemoveStaleStages(const std::string& root, std::vector<std::string>* kept = nullptr);

// The stages in `root` no play is using, which the next start removes.
std::vector<std::string> StaleStages(const std::string& root);

// The stages in `root` still there, in use or not.
std::vector<std::string> StagesIn(const std::string& root);

}  // namespace td
