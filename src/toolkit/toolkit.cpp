/*
 * Leads both ways of raising an error into report(), which holds the detail and folder while the
 * observer and handler run and clears them afterwards.
 */
#include "toolkit/toolkit.h"

#include "platform/dos/dos_errors.h"

namespace td {

void Toolkit::raise(int errorNumber, std::string_view detail) { report(errorNumber, detail, std::nullopt); }

void Toolkit::raiseMissingFolder(std::string_view folder) { report(dos_error::kPathNotFound, {}, std::string(folder)); }

void Toolkit::report(int errorNumber, std::string_view detail, std::optional<std::string> folder) {
  // A nested error returns before Reset exists, so it neither replaces nor clears the texts of the
  // error being shown.
  if (handling_) return;
  handling_ = true;
  detail_ = detail;
  missingFolder_ = std::move(folder);
  // The handler may end the run by throwing; the next error starts clean.
  struct Reset {
    Toolkit& toolkit;
    ~Reset() {
      toolkit.handling_ = false;
      toolkit.detail_.clear();
      toolkit.missingFolder_.reset();
    }
  } reset{*this};
  if (observer) observer(errorNumber);
  if (handler_) handler_(errorNumber);
}

}  // namespace td
