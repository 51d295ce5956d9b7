/*
 * Runs real child processes through HostProcessRunner and checks what comes back: exit statuses,
 * start failures, redirected streams, signal handling and programs linked into the caller.
 * Children mostly report through files in a TempFolder, which the test reads once the call has
 * returned. Several cases change state that belongs to the whole process, such as descriptor 2 or
 * the handling of SIGINT and SIGTERM, and put it back before they end. The last case feeds command
 * lines through the interpreter, whose runner forwards to the host, to see which arguments a
 * program receives.
 */
#include "platform/interpreter/process_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/interpreter/interpreter_fixture.h"

namespace td::interpreter_test {
namespace {

// Resolves symbolic links, because a temporary folder may be reached through one while getcwd and
// "pwd -P" give the physical path. A path that cannot be resolved comes back unchanged.
std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

TEST(HostProcessRunner, ReturnsTheExitStatus) {
  struct Case {
    const char* what;
    std::vector<std::string> argv;
    int status;
  };
  // In the signal case the shell kills itself ($$ is its own process id), so with SIGTERM being 15
  // the expected status is 143. An empty argument list answers 127, just like a program that
  // cannot be found.
  const Case cases[] = {
      {"exit code", {"/bin/sh", "-c", "exit 3"}, 3},
      {"a bare name is looked up on PATH", {"sh", "-c", "exit 0"}, 0},
      {"ended by a signal: 128 + its number", {"/bin/sh", "-c", "kill -TERM $$"}, 128 + SIGTERM},
      {"a program that cannot be started", {"/nonexistent/program"}, 127},
      {"nothing to run", {}, 127},
  };
  HostProcessRunner runner;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_EQ(runner.run(test.argv, ""), test.status);
  }
}

TEST(HostProcessRunner, RunsInTheWorkingDirectory) {
  TempFolder folder;
  HostProcessRunner runner;
  // The redirection target is relative, so where.txt turns up in the folder only if the child
  // really changed directory before running.
  EXPECT_EQ(runner.run({"/bin/sh", "-c", "pwd -P > where.txt"}, folder.path()), 0);
  EXPECT_EQ(ReadFile(folder.path() + "/where.txt"), RealPath(folder.path()) + "\n");
  // /bin/true would answer 0, so 127 shows that a missing working directory stops the start
  // instead of falling back to the current one.
  EXPECT_EQ(runner.run({"/bin/true"}, folder.path() + "/missing"), 127);
}

// Standard error of this process into a file while `body` runs.
template <typename Body>
std::string CaptureStandardError(const std::string& file, Body body) {
  // Keeps a duplicate of the real standard error, since dup2 below closes descriptor 2 as it
  // replaces it. Swapping the descriptor itself also catches what child processes write, as they
  // inherit it. The body has to return normally for the restore after it to run.
  int saved = dup(STDERR_FILENO);
  int target = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(target, STDERR_FILENO);
  close(target);
  body();
  dup2(saved, STDERR_FILENO);
  close(saved);
  return ReadFile(file);
}

TEST(HostProcessRunner, ReportsAProgramThatCannotStart) {
  TempFolder folder;
  HostProcessRunner runner;
  // run() prints the reason and ends it with a newline, whereas start() hands it back in
  // notStarted without one.
  std::string text = CaptureStandardError(folder.path() + "/err.txt", [&] {
    EXPECT_EQ(runner.run({"/nonexistent/program", "x"}, ""), 127);
  });
  EXPECT_EQ(text, "cannot run /nonexistent/program: No such file or directory\n");
}

// start() tells a program that could not be started from one that ended
// with 127, and says nothing on standard error about it.
TEST(HostProcessRunner, StartTellsAProgramThatDidNotStartFromOneThatFailed) {
  TempFolder folder;
  // An existing directory passes the lookup but cannot be executed, which gives "Permission
  // denied" instead of "No such file or directory".
  folder.makeFolder("folder");
  struct Case {
    const char* what;
    std::vector<std::string> argv;
    std::string workingDirectory;
    int status;
    std::string notStarted;
  };
  // The status is 127 in each case, so notStarted alone separates them: it is empty for the shell
  // that ran and chose 127 itself.
  const Case cases[] = {
      {"ended with 127 itself", {"/bin/sh", "-c", "exit 127"}, "", 127, ""},
      {"no such program",
       {"/nonexistent/program"},
       "",
       127,
       "cannot run /nonexistent/program: No such file or directory"},
      {"not on PATH",
       {"no-such-program-anywhere"},
       "",
       127,
       "cannot run no-such-program-anywhere: No such file or directory"},
      {"no working directory",
       {"/bin/true"},
       folder.at("missing"),
       127,
       "cannot change to " + folder.at("missing") + ": No such file or directory"},
      {"a folder", {folder.at("folder")}, "", 127, "cannot run " + folder.at("folder") + ": Permission denied"},
      // A name from a menu file reaches the terminal with its controls escaped.
      {"a name that would retitle the terminal",
       {"/nonexistent/\x1b]2;owned\x07"},
       "",
       127,
       "cannot run /nonexistent/\\x1b]2;owned\\x07: No such file or directory"},
      {"a folder name with a line end",
       {"/bin/true"},
       folder.at("gone\nfolder"),
       127,
       "cannot change to " + folder.at("gone\\nfolder") + ": No such file or directory"},
  };
  HostProcessRunner runner;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    ProcessResult result;
    // The same err.txt serves all cases because opening it truncates it, so text from one case
    // cannot leak into the next.
    std::string said = CaptureStandardError(folder.at("err.txt"),
                                            [&] { result = runner.start(test.argv, test.workingDirectory, {}); });
    EXPECT_EQ(result.status, test.status);
    EXPECT_EQ(result.notStarted, test.notStarted);
    EXPECT_EQ(said, "");
  }
}

TEST(HostProcessRunner, OutputAndErrorFilesTakeTheirStreams) {
  TempFolder folder;
  folder.write("program.log", "kept\n");
  HostProcessRunner runner;
  ProcessOptions options;
  // Both streams name one file that already has a line. The expected "kept", "out", "err" holds
  // only if the file is appended to and neither stream overwrites the other.
  options = {folder.at("program.log"), folder.at("program.log")};
  ProcessResult result = runner.start({"/bin/sh", "-c", "echo out; echo err >&2; exit 4"}, "", options);
  EXPECT_EQ(result.status, 4);
  EXPECT_EQ(result.notStarted, "");
  EXPECT_EQ(folder.read("program.log"), "kept\nout\nerr\n");

  folder.write("errors.log", "");
  // An empty outputFile leaves standard output without a file, so the script sends its own "out"
  // to /dev/null and errors.log receives the error line alone.
  options = {"", folder.at("errors.log")};
  result = runner.start({"/bin/sh", "-c", "echo out > /dev/null; echo err >&2"}, "", options);
  EXPECT_EQ(folder.read("errors.log"), "err\n");

  // The log's folder does not exist, so opening it fails. The program must then not run at all:
  // ran.txt would appear in the working directory if it did.
  options = {folder.at("missing/program.log"), ""};
  result = runner.start({"/bin/sh", "-c", "echo must not run > ran.txt"}, folder.path(), options);
  EXPECT_EQ(result.notStarted, "cannot write " + options.outputFile + ": No such file or directory");
  EXPECT_FALSE(folder.exists("ran.txt"));
}

// A signal handler may portably write only a few kinds of object, and volatile sig_atomic_t is one
// of them.
volatile sig_atomic_t interrupts = 0;
void CountInterrupt(int) { interrupts = interrupts + 1; }

// Ctrl-C goes to the whole foreground group: the program must die of it
// while we, waiting, must not; our own handling comes back afterwards.
TEST(HostProcessRunner, InterruptEndsTheProgramButNotTheCaller) {
  HostProcessRunner runner;
  struct sigaction counting {};
  counting.sa_handler = CountInterrupt;
  sigemptyset(&counting.sa_mask);
  struct sigaction previous {};
  sigaction(SIGINT, &counting, &previous);
  interrupts = 0;

  // The shell first signals its parent, this process, and then itself. It reaches "exit 0" only if
  // its own SIGINT is ignored; otherwise it dies with 128 + 2 = 130. A count still at 0 shows that
  // the caller's handler did not run during the wait.
  int status = runner.run({"/bin/sh", "-c", "kill -INT $PPID; kill -INT $$; exit 0"}, "");
  // Reads the handler back before the next step replaces it with SIG_IGN; later the check would no
  // longer tell whether run() restored it.
  struct sigaction after {};
  sigaction(SIGINT, nullptr, &after);
  // A child that inherited an ignored SIGINT would have gone on to "exit 0".
  signal(SIGINT, SIG_IGN);
  // An ignored signal stays ignored across an exec, so 130 here means the child was given the
  // default handling again.
  int statusWhileIgnored = runner.run({"/bin/sh", "-c", "kill -INT $$; exit 0"}, "");
  sigaction(SIGINT, &previous, nullptr);

  EXPECT_EQ(status, 128 + SIGINT);
  EXPECT_EQ(interrupts, 0);
  EXPECT_EQ(after.sa_handler, &CountInterrupt);
  EXPECT_EQ(statusWhileIgnored, 128 + SIGINT);
}

// A program linked in runs in a child of its own as a started program would:
// in the working directory, under its own name, with its arguments, default
// signals, what an exec closes closed and the rest kept, its exit handlers
// run and none of the caller's objects unwound; its answer is the status.
TEST(HostProcessRunner, ALinkedProgramRunsInAChildAsAStartedOneWould) {
  TempFolder folder;
  const std::string report = folder.path() + "/report.txt";
  // The pair differs only in O_CLOEXEC: the child must find the first descriptor closed and the
  // second open, as after an exec.
  const int closedOnExec = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int inherited = open("/dev/null", O_RDONLY);
  // Leaves a file behind if its destructor runs with a name set. A child that unwound the caller's
  // stack would therefore create unwound.txt.
  struct Unwound {
    std::string file;
    ~Unwound() {
      if (!file.empty()) WriteFile(file, "unwound");
    }
  } callersObject{folder.path() + "/unwound.txt"};
  signal(SIGTERM, SIG_IGN);
  const pid_t caller = getpid();
  // The child works on its own copy of memory, so changes to captured variables would not reach
  // the caller. Its findings go into the report file instead.
  auto program = [&](const std::vector<std::string>& arguments) {
    char here[PATH_MAX] = "";
    const char* got = getcwd(here, sizeof here);
    struct sigaction terminate {};
    sigaction(SIGTERM, nullptr, &terminate);
    // The comm entry ends with a newline, which is why the expected report has "\n" after
    // "menuprog".
    std::string line = (got ? std::string(got) : "?") + "|" + ReadFile("/proc/self/comm");
    for (const std::string& argument : arguments) line += argument + ",";
    line += getpid() != caller ? "|child" : "|caller";
    line += fcntl(closedOnExec, F_GETFD) < 0 ? "|closed" : "|open";
    line += fcntl(inherited, F_GETFD) < 0 ? "|closed" : "|open";
    line += terminate.sa_handler == SIG_DFL ? "|default" : "|not default";
    WriteFile(report, line);
    // std::atexit takes a plain function without arguments, so the handler cannot capture the
    // path. A static string keeps it available until the handlers run.
    static std::string atExit;
    atExit = folder.path() + "/exit.txt";
    std::atexit([] { WriteFile(atExit, "ran"); });
    return 9;
  };
  HostProcessRunner runner;
  const int status = runner.runLinked({"/some/where/menuprog",
                                       "\xff"
                                       "MAIN"},
                                      folder.path(), program);
  // SIGKILL cannot be caught, so the child never returns 0 and the status is 128 + 9 = 137.
  const int killed = runner.runLinked({"menuprog"}, "", [](const std::vector<std::string>&) {
    raise(SIGKILL);
    return 0;
  });
  signal(SIGTERM, SIG_DFL);
  close(closedOnExec);
  close(inherited);

  EXPECT_EQ(status, 9);
  EXPECT_EQ(killed, 128 + SIGKILL);
  // The process name is just the last part of the path, while the argument list keeps the full
  // path and passes the 0xff byte through unchanged.
  EXPECT_EQ(ReadFile(report), RealPath(folder.path()) +
                                  "|menuprog\n/some/where/menuprog,\xff"
                                  "MAIN,|child|closed|open|default");
  EXPECT_EQ(ReadFile(folder.path() + "/exit.txt"), "ran");
  EXPECT_FALSE(std::filesystem::exists(folder.path() + "/unwound.txt"));
  // The program would return 9, so 127 shows it was not run without its folder.
  EXPECT_EQ(runner.runLinked({"menuprog"}, folder.path() + "/missing", program), 127);
  // With the name cleared, the caller's own destructor writes nothing when the test ends.
  callersObject.file.clear();
}

// Through the interpreter with real processes: no shell ever sees the line.
TEST(HostProcessRunner, InterpreterArgumentsReachTheProgramLiterally) {
  InterpreterFixture fixture;
  HostProcessRunner host;
  // The fixture's runner still records each call, but the host now really runs it, in the folder
  // the interpreter chose.
  fixture.runner.onRun = [&](const std::vector<std::string>& argv, const std::string& folder) {
    return host.run(argv, folder);
  };
  // argdump prints one argument per line, so the file shows where each argument begins and ends.
  // Its relative args.txt lands in the folder behind C:\.
  fixture.populate({"*argdump=#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt\n",
                    "*say=#!/bin/sh\necho \"$@\"\n"});
  fixture.runLines(
      {"argdump a;b $HOME |x `id` $(id) & \"two  words\" *.txt 'q' C:\\SAY", "say hello   there > said.txt"});
  // Shell characters and the wildcard arrive untouched. The double quotes are removed but keep
  // "two  words" together with both blanks, and C:\SAY becomes the host path of the file, in its
  // spelling on disk.
  EXPECT_EQ(ReadFile(fixture.c() + "/args.txt"),
            "a;b\n$HOME\n|x\n`id`\n$(id)\n&\ntwo  words\n*.txt\n'q'\n" + fixture.c() + "/say\n");
  EXPECT_EQ(ReadFile(fixture.c() + "/said.txt"), "hello there\n");
  EXPECT_EQ(fixture.console.output, "");
}

}  // namespace
}  // namespace td::interpreter_test
