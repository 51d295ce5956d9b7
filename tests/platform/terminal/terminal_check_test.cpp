// The question asked before the menus take a terminal, on real descriptors:
// a pseudo-terminal, a pipe and a file, under several TERM settings.
#include "platform/terminal/terminal_check.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

// A terminal description of our own, compiled by tic into a folder that
// TERMINFO names while the object lives: one with start-up and attribute
// strings, which curses would send on taking the terminal, but no cursor
// placement.
class StartsButCannotPlaceItsCursor {
 public:
  static constexpr const char* kName = "td-no-cup";
  StartsButCannotPlaceItsCursor() {
    std::string pattern = (std::filesystem::temp_directory_path() / "td-terminfo-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    const std::string source = folder_ + "/td-no-cup.src";
    if (std::FILE* file = std::fopen(source.c_str(), "w")) {
      std::fputs(
          "td-no-cup|starts but cannot place its cursor,\n"
          "\tcols#80, lines#25,\n"
          "\tsmcup=\\E[?1049h, rmcup=\\E[?1049l, sgr0=\\E[m, clear=\\E[H\\E[2J, bel=^G,\n",
          file);
      std::fclose(file);
    }
    compiled_ = std::system(("tic -x -o '" + folder_ + "' '" + source + "' 2>/dev/null").c_str()) == 0;
    if (const char* old = std::getenv("TERMINFO")) old_ = old;
    setenv("TERMINFO", folder_.c_str(), 1);
  }
  ~StartsButCannotPlaceItsCursor() {
    old_ ? setenv("TERMINFO", old_->c_str(), 1) : unsetenv("TERMINFO");
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  bool compiled() const { return compiled_; }

 private:
  std::string folder_;
  std::optional<std::string> old_;
  bool compiled_ = false;
};

// A display refused its descriptors stays inactive, says why as the
// question does, and neither the pipe it was given nor a terminal that
// cannot place its cursor receives a byte, not even on the way out (though
// curses, having read the one description, holds its start-up strings); the
// terminal's modes are left as they were.
TEST_F(TerminalCheck, ARefusedDisplayWritesNothing) {
  StartsButCannotPlaceItsCursor ownDescription;
  ASSERT_TRUE(ownDescription.compiled());
  TextScreen screen;
  screen.put(1, 1, Cell{'X', 0x1F});
  const struct {
    const char* term;
    int outputFd;
  } cases[] = {{"xterm-256color", pipe_[1]}, {"dumb", tty_}, {StartsButCannotPlaceItsCursor::kName, tty_}};
  for (const auto& c : cases) {
    TermSetting setting(c.term);
    termios modesBefore{};
    ASSERT_EQ(tcgetattr(tty_, &modesBefore), 0);
    {
      TerminalDisplay display(tty_, c.outputFd);
      EXPECT_FALSE(display.active()) << c.term;
      EXPECT_EQ(display.problem(), TerminalProblem(tty_, c.outputFd)) << c.term;
      EXPECT_TRUE(display.problem().has_value()) << c.term;
      termios modesAfter{};
      ASSERT_EQ(tcgetattr(tty_, &modesAfter), 0);
      EXPECT_EQ(std::memcmp(&modesAfter, &modesBefore, sizeof modesBefore), 0) << c.term;
      display.present(screen);
      display.suspend();
      display.resume();
      display.beep();
      display.restore();
    }
    EXPECT_EQ(written(pipe_[0]), "") << c.term;
    EXPECT_EQ(written(master_), "") << c.term;
  }
}

}  // namespace
}  // namespace td
