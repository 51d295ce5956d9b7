#pragma once
// New files put into one host folder together, never over a file that is
// there: each is written under a temporary name (the one a replacement
// uses, see file_replacement.h, so no DOS pattern matches it), and only
// when every one is written are they flushed and given their names, each
// by a rename that never replaces. A failure at any step, or the batch
// going away before keep(), leaves the folder as it was.
//
// The flush is shared: each file's write-back starts when it is finished,
// and the files and the folder are waited for once, in place(), which costs
// little more than one flush however many files there are.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace td {

class NewFiles {
 public:
  // `folder` is an existing host folder, absolute.
  explicit NewFiles(std::string folder);
  ~NewFiles();
  NewFiles(const NewFiles&) = delete;
  NewFiles& operator=(const NewFiles&) = delete;

  // Starts the next file once the one before it is finished (5 while it
  // is not). 58 when the folder, or this batch, has an entry of that name
  // in any case; 64 for a name that is no single folder entry.
  int start(const std::string& name);
  // Appends to the file started last. A failure of any step spoils the
  // batch: every later step answers it again, and place() discards all.
  int write(std::string_view bytes);
  // Ends the file started last and starts its write-back.
  int finish();

  // Flushes every finished file and gives each its name (58 when a file of
  // the name has turned up meanwhile); on a failure the files placed are
  // removed again and nothing of the batch is left. `afterEach` (may be
  // empty) is called after each file has its name; tests stop there as a
  // kill would.
  int place(const std::function<void()>& afterEach = {});
  // The placed files stay when the batch goes.
  void keep() { kept_ = true; }
  // Removes every file of the batch, temporaries and placed ones, and
  // starts it afresh.
  void discard();

  // The names given to start(), in order.
  std::vector<std::string> names() const;

  // A file written and not yet placed: its name, its temporary name in the
  // folder, and its inode number, which tells the file under either name
  // (0 once it is closed), for a journal of the batch.
  struct Pending {
    std::string name;
    std::string temporary;
    std::uint64_t identity = 0;
  };
  std::vector<Pending> pending() const;

 private:
  struct File {
    std::string name;
    std::string temporary;  // host path
    int fd = -1;
    bool placed = false;
  };
  bool inFolder(const std::string& name) const;
  bool inBatch(const std::string& name) const;

  std::string folder_;
  std::vector<File> files_;
  int error_ = 0;      // the batch's first failure: it places nothing then
  bool open_ = false;  // the last file is started and not finished
  bool placed_ = false;
  bool kept_ = false;
};

}  // namespace td
