#pragma once
// What a step of tarn that can fail answers: done, or why not, in the words
// the user is shown. Most failures have one reason; the refusals of an
// import are gathered all at once, so that one run names every problem of
// a patch, and an outcome holds them in order, a sentence each.
#include <string>
#include <utility>
#include <vector>

namespace td::tarn {

class Outcome {
 public:
  // Done.
  Outcome() = default;
  static Outcome Failed(std::string reason) {
    Outcome outcome;
    outcome.add(std::move(reason));
    return outcome;
  }

  bool ok() const { return reasons_.empty(); }
  // The first reason; "" when done.
  const std::string& message() const { return ok() ? kNone : reasons_.front(); }
  const std::vector<std::string>& reasons() const { return reasons_; }

  void add(std::string reason) { reasons_.push_back(std::move(reason)); }
  void add(const Outcome& other) { reasons_.insert(reasons_.end(), other.reasons_.begin(), other.reasons_.end()); }

 private:
  inline static const std::string kNone;
  std::vector<std::string> reasons_;
};

}  // namespace td::tarn
