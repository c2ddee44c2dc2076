// A fresh, empty folder for one test. Test programs run side by side (ctest -j, and other
// builds of the tree), so the name carries the process and the test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace sw::testing_support {

inline std::filesystem::path ScratchDir() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / ("starweave-" + std::to_string(getpid()) + "-" +
                                                     test->test_suite_name() + "-" + test->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace sw::testing_support
