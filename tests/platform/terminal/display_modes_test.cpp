// The reset after a program that died holding the terminal, under several
// TERM settings: what the display held goes off before the normal screen
// comes back, and what is sent is all terminal sequences, no description
// delays written out as text.
#include "platform/terminal/display_modes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace td {
namespace {

class TermSetting {
 public:
  explicit TermSetting(const char* value) {
    if (const char* old = std::getenv("TERM")) old_ = old;
    value ? setenv("TERM", value, 1) : unsetenv("TERM");
  }
  ~TermSetting() { old_ ? setenv("TERM", old_->c_str(), 1) : unsetenv("TERM"); }
  TermSetting(const TermSetting&) = delete;
  TermSetting& operator=(const TermSetting&) = delete;

 private:
  std::optional<std::string> old_;
};

TEST(DisplayModes, ResetAfterDeathSwitchesOffTheHeldModesBeforeTheNormalScreen) {
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(nowhere, 0);
  const struct {
    const char* term;
    std::string normalScreen;  // what leaves the alternate screen, "" where there is none
  } cases[] = {
      {"xterm-256color", "\x1b[?1049l"},
      {nullptr, ""},  // vt100's description, as the display takes then
      {"no-such-terminal", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.term ? test.term : "TERM unset");
    TermSetting term(test.term);
    const std::string reset = display_modes::ResetAfterDeath(nowhere);
    std::size_t at = 0;
    for (const display_modes::HeldMode& mode : display_modes::kHeldModes) {
      EXPECT_EQ(reset.find(mode.off), at);
      at += mode.off.size();
    }
    EXPECT_EQ(reset.find("$<"), std::string::npos);
    if (!test.normalScreen.empty()) EXPECT_GT(reset.find(test.normalScreen), at) << reset;
    EXPECT_GT(reset.size(), at);  // the attributes at least go off too
  }
  close(nowhere);
}

}  // namespace
}  // namespace td
