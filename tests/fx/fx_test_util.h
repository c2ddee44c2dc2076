// Shared checks of the effects engine's tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/fx/fx_error.h"
#include "engine/fx/vector3.h"

namespace sw::fx::testing {

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
  }
}

// The text of the EffectError that `action` raises; fails the test when none comes.
inline std::string ErrorText(const std::function<void()>& action) {
  try {
    action();
  } catch (const EffectError& error) {
    return error.what();
  }
  ADD_FAILURE() << "no EffectError raised";
  return {};
}

}  // namespace sw::fx::testing
