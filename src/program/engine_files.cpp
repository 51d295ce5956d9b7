#include "program/engine_files.h"

#include "install/engine_wrappers.h"
#include "platform/text/text.h"
#include "program/text_records.h"
#include "toolkit/dos_services.h"
#include "toolkit/reporting_file.h"

namespace td {
namespace {

std::string EnginesPath(const StartFolder& start, const std::string& gameId) {
  std::string path = start.startDirectory;
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path + install::EnginesFileName(text::RightTrimmed(gameId));
}

}  // namespace

std::vector<install::EngineChoice> ReadGameEngines(Toolkit& toolkit, const StartFolder& start,
                                                   const std::string& gameId) {
  const std::string path = EnginesPath(start, gameId);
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
  // A file past its bound is none of the kind, as tarn's reader has it.
  if (text.size() > install::kEnginesFileBound.mostBytes) return {};
  return install::ParseEngines(text);
}

bool MakeFirstEngine(Toolkit& toolkit, const StartFolder& start, const std::string& gameId,
                     const std::string& command) {
  std::vector<install::EngineChoice> engines = ReadGameEngines(toolkit, start, gameId);
  const install::EngineChoice typed{install::EngineKind::kCommand, text::RightTrimmed(command), ""};
  if (engines.empty() || typed.command.empty() || !install::EngineChoiceProblem(typed).empty()) return true;
  // A wrapper's own name runs an engine already: as the first it would
  // only run itself.
  const std::string word = text::UpperCased(typed.command.substr(0, typed.command.find(' ')));
  const std::string wrapper = install::WrapperName(text::RightTrimmed(gameId), 0);
  if (word == wrapper || word.rfind(wrapper + "_", 0) == 0) return true;
  engines.front() = typed;
  ReportingFile file(toolkit);
  file.openForOutput(EnginesPath(start, gameId));
  file.write(install::EnginesText(engines));
  return file.close();
}

}  // namespace td
