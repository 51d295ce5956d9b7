#pragma once
// tarn's command line run in-process, with what it printed. tarn import,
// which the real tarn hands to its own program, runs in-process too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tarn/cli/tarn_cli.h"
#include "tarn/import/import_command.h"

namespace td::test {

struct CliResult {
  int status;
  std::string out;
  std::string err;
};

// Standard input is no terminal for the run, as in a script, even when the
// tests are started from one: a command that asks first would wait there.
inline CliResult RunCli(const std::vector<std::string>& arguments) {
  const int saved = dup(STDIN_FILENO);
  const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
  dup2(nothing, STDIN_FILENO);
  close(nothing);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int status = RunTarnCommandLine(arguments, RunImportCommand);
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  dup2(saved, STDIN_FILENO);
  close(saved);
  return {status, out, err};
}

}  // namespace td::test
