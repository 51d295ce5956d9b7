/*
 * Turns an engine's place in the list into the command to launch, and its choice into a menu
 * title.
 */
#include "launcher/game_engines.h"

#include "install/engine_wrappers.h"
#include "platform/text/text.h"

namespace td {

std::string EngineCommandOf(const LaunchState& launch, std::size_t position) {
  if (position == 0) return launch.launchCommand;
  // The position is not range-checked here; PlayFromCommand tests it first.
  return install::WrapperName(text::RightTrimmed(launch.currentId), position);
}

std::string EngineTitle(const install::EngineChoice& choice) {
  const install::Engine& engine = install::EngineOfKind(choice.kind);
  // A plain command is its own title, so engine.title stays unused.
  if (choice.kind == install::EngineKind::kCommand) return choice.command;
  return std::string(engine.title) + " (" + choice.command + ")";
}

}  // namespace td
