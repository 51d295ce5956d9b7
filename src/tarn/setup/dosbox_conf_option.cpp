#include "tarn/setup/dosbox_conf_option.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/dos/host_folder.h"
#include "platform/text/text.h"

namespace td::setup {

namespace {

std::string FirstWord(const std::string& command) {
  const std::string trimmed = text::LeftTrimmed(command);
  return trimmed.substr(0, trimmed.find_first_of(" \t"));
}

bool HasDosExtension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string extension = text::UpperCased(name.substr(dot));
  return extension == ".COM" || extension == ".EXE";
}

}  // namespace

tarn::Outcome CheckDosBoxConf(const std::string& given, std::string& hostPath) {
  std::error_code error;
  hostPath = std::filesystem::absolute(given, error).lexically_normal().string();
  if (error || given.empty()) return tarn::Outcome::Failed("--dosbox-conf names no file");
  const std::filesystem::file_status status = std::filesystem::status(hostPath, error);
  if (error || !std::filesystem::exists(status))
    return tarn::Outcome::Failed("there is no DOSBox configuration file " + hostPath);
  if (!std::filesystem::is_regular_file(status))
    return tarn::Outcome::Failed("the DOSBox configuration " + hostPath + " is not an ordinary file");
  std::ifstream file(hostPath, std::ios::binary);
  if (!file.is_open())
    return tarn::Outcome::Failed("cannot read the DOSBox configuration file " + hostPath + ": " + std::strerror(errno));
  return {};
}

bool StartsDosProgram(const std::string& command, const std::string& gameFolder) {
  const std::string word = FirstWord(command);
  if (word.empty()) return false;
  if (HasDosExtension(word)) return true;
  for (const char* extension : {".COM", ".EXE"})
    if (host_folder::IsOrdinaryFile(
            host_folder::Join(gameFolder, host_folder::FindEntry(gameFolder, word + extension))))
      return true;
  return false;
}

}  // namespace td::setup
