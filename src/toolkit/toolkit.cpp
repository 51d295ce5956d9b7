#include "toolkit/toolkit.h"

namespace td {

void Toolkit::raise(int errorNumber) {
  if (handling_) return;
  if (observer) observer(errorNumber);
  if (!handler_) return;
  handling_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{handling_};
  handler_(errorNumber);
}

}  // namespace td
