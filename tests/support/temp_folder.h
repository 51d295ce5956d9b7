#pragma once
// A temporary host folder for one test, removed with everything in it.
#include <string>
#include <vector>

namespace td::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // Host path of a name below the folder ("TD/TARNDECK.CFG").
  std::string at(const std::string& relative) const { return path_ + "/" + relative; }
  std::string operator/(const std::string& relative) const { return at(relative); }

  void makeFolder(const std::string& relative) const;
  // Writes bytes exactly as given (folders made as needed).
  void write(const std::string& relative, const std::string& bytes) const;
  std::string read(const std::string& relative) const;
  bool exists(const std::string& relative) const;
  // Names in a folder, sorted.
  std::vector<std::string> list(const std::string& relative = "") const;

 private:
  std::string path_;
};

}  // namespace td::test
