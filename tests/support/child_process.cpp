/*
 * Forks a child that runs a body and sends its answer back through a pipe, while the parent
 * collects the answer and then the way the child ended. Preparation such as a file size limit
 * happens after the fork, so the parent's own limits stay as they were.
 */
#include "support/child_process.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>

namespace td::test {
namespace {

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t count = write(fd, text.data() + done, text.size() - done);
    if (count <= 0 && errno != EINTR) return;
    if (count > 0) done += static_cast<std::size_t>(count);
  }
}

// Ends when every write end of the pipe is closed; a read error other than an interruption returns
// what has arrived so far.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    ssize_t count = read(fd, buffer, sizeof buffer);
    if (count > 0) {
      text.append(buffer, static_cast<std::size_t>(count));
    } else if (count == 0 || errno != EINTR) {
      return text;
    }
  }
}

[[noreturn]] void RunBody(const std::function<void()>& prepare, const std::function<std::string()>& body, int out) {
  int status = 0;
  std::string report;
  try {
    prepare();
    report = body();
  } catch (const std::exception& e) {
    report = std::string("the child threw: ") + e.what();
    status = 3;
  } catch (...) {
    report = "the child threw";
    status = 3;
  }
  WriteAll(out, report);
  _exit(status);
}

ChildResult Run(const std::function<void()>& prepare, const std::function<std::string()>& body) {
  ChildResult result;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return result;
  // Text still buffered at the fork would exist in both processes and could be printed twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    RunBody(prepare, body, pipeEnds[1]);
  }
  // Without this close the parent would hold a write end itself and ReadAll would never see the
  // end.
  close(pipeEnds[1]);
  if (child < 0) {
    close(pipeEnds[0]);
    return result;
  }
  result.pid = child;
  // Read before waiting: a report larger than the pipe holds would block the child in write and
  // the parent in waitpid.
  result.report = ReadAll(pipeEnds[0]);
  close(pipeEnds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  result.exited = WIFEXITED(status);
  result.status = result.exited ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return result;
}

}  // namespace

ChildResult RunInChild(const std::function<std::string()>& body) {
  return Run([] {}, body);
}

ChildResult RunWithFileSizeLimit(std::size_t bytes, const std::function<std::string()>& body) {
  return Run(
      [bytes] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit;
        getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered; the hard one stays, so LiftFileSizeLimit can raise it
        // again.
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
      },
      body);
}

void LiftFileSizeLimit() {
  rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_FSIZE, &limit);
}

long PeakMemoryKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace td::test
