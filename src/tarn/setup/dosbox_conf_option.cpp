/*
 * Turns the given name into an absolute, normalized path and refuses it unless it is an ordinary
 * file that opens for reading.
 */
#include "tarn/setup/dosbox_conf_option.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace td::setup {

tarn::Outcome CheckDosBoxConf(const std::string& given, std::string& hostPath) {
  std::error_code error;
  hostPath = std::filesystem::absolute(given, error).lexically_normal().string();
  // The empty name is tested separately, so the refusal does not hang on how absolute() treats it.
  // hostPath has been overwritten by then, even on failure.
  if (error || given.empty()) return tarn::Outcome::Failed("--dosbox-conf names no file");
  const std::filesystem::file_status status = std::filesystem::status(hostPath, error);
  if (error || !std::filesystem::exists(status))
    return tarn::Outcome::Failed("there is no DOSBox configuration file " + hostPath);
  if (!std::filesystem::is_regular_file(status))
    return tarn::Outcome::Failed("the DOSBox configuration " + hostPath + " is not an ordinary file");
  // Opening the file is the test of readability; nothing is read.
  std::ifstream file(hostPath, std::ios::binary);
  if (!file.is_open())
    return tarn::Outcome::Failed("cannot read the DOSBox configuration file " + hostPath + ": " + std::strerror(errno));
  return {};
}

}  // namespace td::setup
