#include "tarn/setup/spear_folders.h"

#include <filesystem>
#include <fstream>

#include "install/game_ids.h"
#include "platform/dos/host_folder.h"
#include "platform/text/md5_sum.h"
#include "platform/text/text.h"
#include "tarn/setup/game_detection.h"

namespace td::setup {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> FileIn(const std::string& hostFolder, const std::string& name) {
  const std::string path = host_folder::Join(hostFolder, host_folder::FindEntry(hostFolder, name));
  if (!host_folder::IsOrdinaryFile(path)) return std::nullopt;
  return path;
}

std::string Md5OfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  text::Md5Sum sum;
  std::string buffer(1 << 16, '\0');
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    sum.add(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())));
  }
  return in.bad() ? "" : sum.hex();
}

bool HoldsSpear(const std::string& hostFolder) {
  for (const DetectedEdition& edition : DetectEditions(hostFolder))
    if (install::KeepsMissions(edition.game->id)) return true;
  return false;
}

// The folder beside `hostFolder` called M<number>, in any case.
std::optional<std::string> Sibling(const std::string& hostFolder, int number) {
  const fs::path parent = fs::path(hostFolder).parent_path();
  const std::string name = host_folder::FindEntry(parent.string(), "M" + std::to_string(number));
  const std::string path = (parent / name).string();
  if (!host_folder::IsFolder(path)) return std::nullopt;
  return path;
}

// 1 to 3 for a folder named M1 to M3 in any case, 0 for any other.
int MissionNumberOf(const std::string& hostFolder) {
  const std::string name = text::UpperCased(fs::path(hostFolder).filename().string());
  if (name.size() != 2 || name[0] != 'M' || name[1] < '1' || name[1] > '3') return 0;
  return name[1] - '0';
}

}  // namespace

std::vector<const install::SpearMission*> MissionsBeside(const std::string& hostFolder) {
  std::vector<const install::SpearMission*> found;
  for (const install::SpearMission& mission : install::SpearMissions()) {
    bool whole = true;
    for (std::string_view part : install::kMissionParts)
      whole = whole && FileIn(hostFolder, std::string(part) + "." + std::string(mission.id)).has_value();
    if (whole) found.push_back(&mission);
  }
  return found;
}

const install::SpearMission* MissionIn(const std::string& hostFolder, const std::string& extension,
                                       std::span<const install::SpearMission> missions) {
  std::vector<install::FolderFileFacts> facts;
  for (std::string_view part : install::kMissionParts) {
    const std::optional<std::string> path = FileIn(hostFolder, std::string(part) + "." + extension);
    if (!path) return nullptr;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(*path, error);
    if (error) return nullptr;
    install::FolderFileFacts file{std::string(part), size, ""};
    if (install::MayBeMissionFile(part, size, missions)) file.md5 = Md5OfFile(*path);
    facts.push_back(std::move(file));
  }
  return install::MissionOfFiles(facts, missions);
}

std::optional<GogMission> GogMissionOf(const std::string& hostFolder) {
  const int number = MissionNumberOf(hostFolder);
  if (number < 2 || !HoldsSpear(hostFolder)) return std::nullopt;
  const std::optional<std::string> first = Sibling(hostFolder, 1);
  if (!first || !HoldsSpear(*first)) return std::nullopt;
  return GogMission{hostFolder, &install::SpearMissions()[static_cast<std::size_t>(number - 1)]};
}

bool IsGogFirstMission(const std::string& hostFolder) {
  if (MissionNumberOf(hostFolder) != 1) return false;
  for (int number : {2, 3}) {
    const std::optional<std::string> other = Sibling(hostFolder, number);
    if (other && HoldsSpear(*other)) return true;
  }
  return false;
}

std::string MissionInPlaceTitle(const std::string& hostFolder, const std::string& gameId) {
  if (!install::KeepsMissions(gameId)) return "";
  if (MissionsBeside(hostFolder).empty() && !IsGogFirstMission(hostFolder)) return "";
  const install::SpearMission* inPlace = MissionIn(hostFolder, install::DataIdOf(std::string(install::kMissionGameId)));
  return std::string(inPlace != nullptr ? inPlace->title : install::kUnknownMissionTitle);
}

}  // namespace td::setup
