/*
 * Answers questions about engines by searching the constant table in order; the pointers,
 * references and views returned refer to static data and stay valid.
 */
#include "install/engines.h"

#include "platform/text/text.h"

namespace td::install {

const Engine* EngineByName(std::string_view name) {
  for (const Engine& engine : kEngines)
    if (text::EqualIgnoringCase(engine.name, name)) return &engine;
  return nullptr;
}

const Engine& EngineOfKind(EngineKind kind) {
  for (const Engine& engine : kEngines)
    if (engine.kind == kind) return engine;
  // A kind without a row gets the first one, so the reference always has a target.
  return kEngines[0];
}

bool IsDosBox(EngineKind kind) {
  return kind == EngineKind::kDosBox || kind == EngineKind::kDosBoxStaging || kind == EngineKind::kDosBoxX;
}

bool PlaysGame(const Engine& engine, std::string_view gameId) {
  if (engine.games.empty()) return true;
  // Ids are compared exactly, unlike engine names: "wl6" does not match "WL6".
  for (const EngineArgument& game : engine.games)
    if (game.gameId == gameId) return true;
  return false;
}

std::string_view GameSelector(const Engine& engine, std::string_view gameId) {
  for (const EngineArgument& game : engine.games)
    if (game.gameId == gameId) return game.selector;
  return {};
}

}  // namespace td::install
