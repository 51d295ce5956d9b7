// What a field says of typed characters the code page lacks.
#include <gtest/gtest.h>

#include "toolkit/field_steps.h"

namespace td {
namespace {

TEST(StandInNote, NamesEachStandInOnceAndCountsWhatWasLeftOut) {
  const struct {
    std::vector<std::string> standIns;
    std::string note;
  } cases[] = {
      {{"-"}, "Characters the PC lacks were typed as: -"},
      {{"\"", "\"", "'"}, "Characters the PC lacks were typed as: \" '"},
      {{"...", ""}, "Characters the PC lacks were typed as: ...; 1 character left out"},
      {{""}, "1 character the PC lacks was left out"},
      {{"", ""}, "2 characters the PC lacks were left out"},
  };
  for (const auto& c : cases) EXPECT_EQ(StandInNote(c.standIns), c.note);
}

}  // namespace
}  // namespace td
