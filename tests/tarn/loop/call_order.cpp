// Stand-ins for the flushes and the rename of the C library, recording the
// order of calls for call_order.h; outside a recording they only pass the
// call on.
#include "tarn/loop/call_order.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <mutex>

namespace td::test {
namespace {

std::mutex gLock;
bool gRecording = false;
std::vector<FileCall> gCalls;

// Resolves the descriptor through its /proc link. readlink writes no terminating null, so the
// string is built from the returned length; a failed lookup gives an empty path.
std::string PathOf(int fd) {
  char link[64];
  char target[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, target, sizeof target - 1);
  return n < 0 ? std::string() : std::string(target, static_cast<std::size_t>(n));
}

// Callers note before making the real call, so a call that then fails is recorded too. The lock
// covers both the flag and the list.
void Note(const char* name, const std::string& path) {
  std::lock_guard<std::mutex> hold(gLock);
  if (gRecording) gCalls.push_back({name, path});
}

template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

void StartRecording() {
  std::lock_guard<std::mutex> hold(gLock);
  // Clearing matters after a stop as well, because StopRecording moves the list out and a
  // moved-from vector has no specified content.
  gCalls.clear();
  gRecording = true;
}

std::vector<FileCall> StopRecording() {
  std::lock_guard<std::mutex> hold(gLock);
  gRecording = false;
  return std::move(gCalls);
}

}  // namespace td::test

extern "C" int fdatasync(int fd) {
  td::test::Note("fdatasync", td::test::PathOf(fd));
  static auto real = td::test::Real<int (*)(int)>("fdatasync");
  return real(fd);
}

extern "C" int fsync(int fd) {
  td::test::Note("fsync", td::test::PathOf(fd));
  static auto real = td::test::Real<int (*)(int)>("fsync");
  return real(fd);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) {
  // The old name is noted as passed, not resolved against fromFolder.
  td::test::Note("renameat2", from);
  static auto real = td::test::Real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
  return real(fromFolder, from, toFolder, to, flags);
}
