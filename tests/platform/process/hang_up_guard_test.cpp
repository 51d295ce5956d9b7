// The guard in a forked child of its own: the signals it takes are sent to
// that child, which must live on to say what it noted.
#include "platform/process/hang_up_guard.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "support/child_process.h"

namespace td {
namespace {

using test::RunInChild;

// What a guard noted of `sent`, raised at the child itself, started with
// `ignoredAtStart` ignored ("-" when the child did not live to say).
std::string NotedOf(int sent, int ignoredAtStart = 0) {
  const test::ChildResult result = RunInChild([&] {
    if (ignoredAtStart != 0) std::signal(ignoredAtStart, SIG_IGN);
    HangUpGuard guard;
    raise(sent);
    return std::to_string(guard.signal()) + (guard.hungUp() ? " stop" : " go on");
  });
  return result.exited ? result.report : "-";
}

TEST(HangUpGuard, TakesAHangUpATerminateAndAnInterruptAndNotesTheFirst) {
  for (const int sent : {SIGHUP, SIGTERM, SIGINT}) {
    SCOPED_TRACE(sent);
    EXPECT_EQ(NotedOf(sent), std::to_string(sent) + " stop");
  }
  const test::ChildResult both = RunInChild([] {
    HangUpGuard guard;
    raise(SIGTERM);
    raise(SIGHUP);
    return std::to_string(guard.signal());
  });
  EXPECT_EQ(both.report, std::to_string(SIGTERM));
}

// A shell without job control starts a background tarn with SIGINT and
// SIGQUIT ignored: an interrupt then stays nothing. nohup's ignored hang-up
// is taken all the same (the terminal is gone either way).
TEST(HangUpGuard, SignalsIgnoredAtStartStayIgnoredButTheHangUp) {
  EXPECT_EQ(NotedOf(SIGINT, SIGINT), "0 go on");
  EXPECT_EQ(NotedOf(SIGTERM, SIGTERM), "0 go on");
  EXPECT_EQ(NotedOf(SIGHUP, SIGHUP), std::to_string(SIGHUP) + " stop");
}

// Once everything is back, the process ends by the signal it took, as if
// it had never caught it: its parent sees the signal, not an exit status.
TEST(HangUpGuard, EndBySignalEndsByTheSignalThatWasCaught) {
  for (const int sent : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sent);
    const test::ChildResult result = RunInChild([sent]() -> std::string {
      HangUpGuard guard;
      raise(sent);
      EndBySignal(guard.signal());
    });
    EXPECT_FALSE(result.exited);
    EXPECT_EQ(result.signal, sent);
  }
}

}  // namespace
}  // namespace td
