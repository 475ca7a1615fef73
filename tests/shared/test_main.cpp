// test_main.cpp -- every test program's main: its tests' scratch folders lie
// in a folder made for this run alone and removed when the run ends, so any
// number of runs (two build trees, two clones, the sanitizer build beside the
// plain one) can share a machine.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // testing::TempDir() is where the tests make their folders; it reads
  // TEST_TMPDIR each time, so from here on it names the run's own folder.
  std::string folder = testing::TempDir() + "dig_tests.XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) {
    std::perror(("cannot make a scratch folder " + folder).c_str());
    return 1;
  }
  setenv("TEST_TMPDIR", folder.c_str(), 1);
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return result;
}
