#pragma once
// The program's own low layer: its view of the machine plus the one failure
// path. Every failing file, directory, rename or table step calls raise()
// with its DOS error number; the installed handler (the error screen) shows
// it and returns, and the caller goes on with its next step.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace td {

class Toolkit {
 public:
  using ErrorHandler = std::function<void(int errorNumber)>;

  explicit Toolkit(Machine& machine) : machine(machine) {}

  void installErrorHandler(ErrorHandler handler) { handler_ = std::move(handler); }

  // Reports a numbered error. A failure raised while the handler itself runs
  // is dropped: the handler has no handler of its own. `detail` is an
  // optional second line for the error's screen (how much a reader dropped,
  // say); the number alone decides the message.
  void raise(int errorNumber, std::string_view detail = {});

  // Error 76 for a folder the step could not use, naming that folder.
  void raiseMissingFolder(std::string_view folder);

  // The detail of the error being reported; empty outside raise().
  const std::string& detail() const { return detail_; }
  // The folder the error being reported names, when its step named one.
  const std::optional<std::string>& missingFolder() const { return missingFolder_; }

  // Raises the error when it is not 0; answers whether the step succeeded.
  bool check(int errorNumber) {
    if (errorNumber == 0) return true;
    raise(errorNumber);
    return false;
  }

  Machine& machine;
  // Sees every error raised, before the handler does (for logs and tests).
  ErrorHandler observer;

 private:
  ErrorHandler handler_;
  void report(int errorNumber, std::string_view detail, std::optional<std::string> folder);

  bool handling_ = false;
  std::string detail_;
  std::optional<std::string> missingFolder_;
};

}  // namespace td
