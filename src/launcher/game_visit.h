#pragma once
// One visit of a game's menu, with the patch lists it opens: what they show
// of the game's ACTIVE. file, loaded where the menus must read it again
// (each time one of them is drawn, so a shell or the viewer that changed
// the file is seen), drawn from memory, and the one place that writes it.
#include <string>

#include "install/patch_kind.h"
#include "program/run.h"

namespace td {

class GameVisit {
 public:
  // A game without an ACTIVE. file keeps the ids read last; they must not be
  // another game's from earlier in this run, or its script would swap in
  // whatever files of this game carry those ids. So a visit starts blank.
  explicit GameVisit(Run& run);
  GameVisit(const GameVisit&) = delete;
  GameVisit& operator=(const GameVisit&) = delete;

  Run& run;

  // The game menu works in the game's folder; one DOS could not hold is
  // refused (error 76, naming it), and the menu works where it is.
  void enterGameFolder();
  // Reads the game's ACTIVE. file, finds each active patch in its list
  // (the list positions follow it) and tells whether playing is refused.
  void loadActive();
  // Rows 1 to 3 from what loadActive() found: the active graphics and
  // levels titles, or the notice that one is not found.
  void drawActive() const;
  // Makes `id` the active patch of its list in the ACTIVE. file; the other
  // half of the pair follows the choice (mission_pairs.h).
  void storeChoice(install::PatchKind kind, const std::string& id);

  // Set while an active id names no patch of a list that has some.
  bool playRefused() const { return playRefused_; }
  // Why, in words for tarn's one-line refusal: "ACTIVE.WL6 names graphics
  // A01, which GRAPHICS.WL6 lacks"; empty while playing is not refused.
  std::string refusedBecause() const;

 private:
  bool graphicsFound_ = false;
  bool levelsFound_ = false;
  bool playRefused_ = false;
};

}  // namespace td
