#include "toolkit/toolkit.h"

namespace td {

void Toolkit::raise(int errorNumber, std::string_view detail) {
  if (handling_) return;
  handling_ = true;
  detail_ = detail;
  // The handler may end the run by throwing; the next error starts clean.
  struct Reset {
    Toolkit& toolkit;
    ~Reset() {
      toolkit.handling_ = false;
      toolkit.detail_.clear();
    }
  } reset{*this};
  if (observer) observer(errorNumber);
  if (handler_) handler_(errorNumber);
}

}  // namespace td
