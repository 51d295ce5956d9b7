#pragma once
// A program that lives only as long as the program that started it: Linux
// sends it SIGHUP when its parent ends (the parent-death signal), and it
// takes that as a hang-up. The parent names itself in the environment of
// the program it starts, so that a child whose parent died before the
// request took hold (another process has adopted it meanwhile) notices too.
#include <optional>
#include <string>

namespace td::parent_death {

// The variable naming the parent, by process id.
inline constexpr const char* kParentVariable = "TARNDECK_PARENT_PID";

// The parent's side: while the object lives, the programs this process
// starts find the variable naming it.
class NamedAsParent {
 public:
  NamedAsParent();
  ~NamedAsParent();
  NamedAsParent(const NamedAsParent&) = delete;
  NamedAsParent& operator=(const NamedAsParent&) = delete;

 private:
  std::optional<std::string> previous_;
};

// The child's side: asks for SIGHUP when the parent ends, and raises it at
// once when the parent the variable names is no longer the parent (without
// the variable, the parent at the time of the call counts). The variable is
// removed, so that the programs this one starts do not take it for theirs.
// SIGHUP must be handled by then, or it ends the program.
void HangUpWithParent();

}  // namespace td::parent_death
