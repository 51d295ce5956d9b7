#pragma once
// The order of the file system calls that make a rename durable, as this
// test program sees them: call_order.cpp stands in for fdatasync, fsync and
// renameat2 (calls of the code under test bind to the test program's own
// definitions first), notes each call while a recording runs, then makes
// the real call.
#include <string>
#include <vector>

namespace td::test {

struct FileCall {
  std::string name;  // "fdatasync", "fsync", "renameat2"
  std::string path;  // the file flushed, or the old name of a rename
};

// Starts a fresh recording; StopRecording ends it and answers the calls.
void StartRecording();
std::vector<FileCall> StopRecording();

}  // namespace td::test
