#pragma once
// A watcher of the renames a ren does. Every ren plans its renames first and
// shows the whole plan to the observer before the first file moves, so a
// journal of them is on disk before anything changes; each rename that then
// succeeds is reported in turn.
#include <string>
#include <vector>

namespace td {

// One file of a ren: the host folder and the old and new names as spelt on
// disk.
struct RenameStep {
  std::string folder;
  std::string from;
  std::string to;
};

class RenameObserver {
 public:
  virtual ~RenameObserver() = default;
  // 0 lets the renames go ahead; a DOS error number refuses them all, and
  // the ren fails with it before any file has moved.
  virtual int beforeRenames(const std::vector<RenameStep>& steps) = 0;
  // The spelling a new name takes, asked before the plan is shown: a rename
  // that puts a file back under a name it had gets that name's letters back
  // (the case rule of a wildcard rename cannot know them). An answer that
  // differs from `step.to` other than in case is ignored.
  virtual std::string spellingOf(const RenameStep& step) { return step.to; }
  virtual void renamed(const RenameStep& step) = 0;
  // A rename of the plan that failed with a DOS error; the file stays.
  virtual void failed(const RenameStep& /*step*/, int /*dosError*/) {}
};

}  // namespace td
