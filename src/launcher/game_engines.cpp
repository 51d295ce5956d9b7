#include "launcher/game_engines.h"

#include "install/engine_wrappers.h"
#include "platform/text/text.h"
#include "toolkit/dos_services.h"
#include "toolkit/reporting_file.h"

namespace td {

std::vector<install::EngineChoice> ReadGameEngines(Toolkit& toolkit, const StartFolder& start,
                                                   const std::string& gameId) {
  std::string path = start.startDirectory;
  if (!path.empty() && path.back() != '\\') path += '\\';
  path += install::EnginesFileName(text::RightTrimmed(gameId));
  if (FileExists(toolkit, path) == 0) return {};
  ReportingFile file(toolkit);
  file.openForInput(path);
  std::string text;
  // No more than the largest file of the kind is taken in.
  while (file.isOpenForInput() && text.size() <= install::kEnginesFileBound.mostBytes) {
    const std::string_view piece = file.takePiece();
    if (piece.empty()) break;
    text += piece;
  }
  file.close();
  return install::ParseEngines(text.substr(0, install::kEnginesFileBound.mostBytes));
}

std::string EngineCommandOf(const LaunchState& launch, std::size_t position) {
  if (position == 0) return launch.launchCommand;
  return install::WrapperName(text::RightTrimmed(launch.currentId), position);
}

std::string EngineTitle(const install::EngineChoice& choice) {
  const install::Engine& engine = install::EngineOfKind(choice.kind);
  if (choice.kind == install::EngineKind::kCommand) return choice.command;
  return std::string(engine.title) + " (" + choice.command + ")";
}

}  // namespace td
