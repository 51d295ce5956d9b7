#pragma once
// tarn's command line run in-process, with what it printed. tarn import,
// which the real tarn hands to its own program, runs in-process too.
#include <gtest/gtest.h>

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

inline CliResult RunCli(const std::vector<std::string>& arguments) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int status = RunTarnCommandLine(arguments, RunImportCommand);
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  return {status, out, err};
}

}  // namespace td::test
