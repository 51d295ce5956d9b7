// The question asked before the menus take a terminal, on real descriptors:
// a pseudo-terminal, a pipe and a file, under several TERM settings.
#include "platform/terminal/terminal_check.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/terminal/terminal_display.h"

namespace td {
namespace {

class TermSetting {
 public:
  explicit TermSetting(const char* value) {
    if (const char* old = std::getenv("TERM")) old_ = old;
    value ? setenv("TERM", value, 1) : unsetenv("TERM");
  }
  ~TermSetting() { old_ ? setenv("TERM", old_->c_str(), 1) : unsetenv("TERM"); }

 private:
  std::optional<std::string> old_;
};

class TerminalCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(openpty(&master_, &tty_, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(pipe(pipe_), 0);
    fcntl(master_, F_SETFL, O_NONBLOCK);
    fcntl(pipe_[0], F_SETFL, O_NONBLOCK);
  }
  void TearDown() override {
    for (int fd : {master_, tty_, pipe_[0], pipe_[1]}) close(fd);
  }

  // Whatever was written to the terminal or the pipe since the last look.
  static std::string written(int fd) {
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
    return bytes;
  }

  int master_ = -1;
  int tty_ = -1;
  int pipe_[2] = {-1, -1};
};

TEST_F(TerminalCheck, AnswersWhyTheMenusCannotBeDrawn) {
  const std::string input = "needs a terminal, and standard input is not one";
  const std::string output = "needs a terminal, and standard output is not one";
  const int devNull = open("/dev/null", O_RDWR);
  ASSERT_GE(devNull, 0);
  const struct {
    const char* what;
    int inputFd, outputFd;
    const char* term;
    std::optional<std::string> problem;
  } cases[] = {
      {"terminal, xterm", tty_, tty_, "xterm-256color", std::nullopt},
      {"terminal, vt100", tty_, tty_, "vt100", std::nullopt},
      {"terminal, TERM unset", tty_, tty_, nullptr, std::nullopt},
      {"terminal, unknown TERM", tty_, tty_, "no-such-terminal", std::nullopt},
      {"terminal, TERM=dumb", tty_, tty_, "dumb", "needs a terminal that can place its cursor, and TERM=dumb cannot"},
      {"input from /dev/null", devNull, tty_, "xterm-256color", input},
      {"input from a pipe", pipe_[0], tty_, "xterm-256color", input},
      {"output into a pipe", tty_, pipe_[1], "xterm-256color", output},
      {"output into /dev/null", tty_, devNull, "dumb", output},
  };
  for (const auto& c : cases) {
    TermSetting term(c.term);
    EXPECT_EQ(TerminalProblem(c.inputFd, c.outputFd), c.problem) << c.what;
  }
  close(devNull);
  EXPECT_EQ(written(master_), "") << "the question itself writes nothing";
}

// A display refused its descriptors stays inactive, and neither the pipe it
// was given nor a dumb terminal receives a byte, not even on the way out.
TEST_F(TerminalCheck, ARefusedDisplayWritesNothing) {
  TextScreen screen;
  screen.put(1, 1, Cell{'X', 0x1F});
  for (const char* term : {"xterm-256color", "dumb"}) {
    TermSetting setting(term);
    const bool dumb = std::string(term) == "dumb";
    {
      TerminalDisplay display(tty_, dumb ? tty_ : pipe_[1]);
      EXPECT_FALSE(display.active()) << term;
      display.present(screen);
      display.suspend();
      display.resume();
      display.beep();
      display.restore();
    }
    EXPECT_EQ(written(pipe_[0]), "") << term;
    EXPECT_EQ(written(master_), "") << term;
  }
}

}  // namespace
}  // namespace td
