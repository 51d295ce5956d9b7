// The main() of every test program: GoogleTest's, in a HOME of its own
// (support/own_home.h).
#include <gtest/gtest.h>

#include "support/own_home.h"
#include "support/temp_folder.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const td::test::TempFolder home;
  td::test::KeepHomeIn(home.path());
  return RUN_ALL_TESTS();
}
