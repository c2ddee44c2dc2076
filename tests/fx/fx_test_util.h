// Shared checks of the effects engine's tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/xml_parser.h"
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

// A document read from text, whose first tag the tests hand to the loaders.
class XmlDocument {
 public:
  explicit XmlDocument(std::string_view text) { parser_.LoadFromText(text); }
  const core::XmlTag& First() const { return *parser_.GetTag(0); }

 private:
  core::XmlParser parser_;
};

}  // namespace sw::fx::testing
