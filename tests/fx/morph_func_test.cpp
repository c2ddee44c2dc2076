/*
 * Tests the morph function classes and their library. It covers default and cut names, the value
 * and slope each class computes from time in milliseconds, and parameters set by name or index
 * with their error texts. It also covers MorphFuncLib, where AddFuncToLib adds by name and Assign
 * copies each function through its own class.
 */
#include <gtest/gtest.h>

#include "engine/fx/constant_func.h"
#include "engine/fx/parabolic_func.h"
#include "engine/fx/periodic_func.h"
#include "engine/fx/piecewise_func.h"
#include "fx_test_util.h"

namespace sw::fx {
namespace {

using testing::ErrorText;
using testing::ExpectNear;

TEST(MorphFunc, NewFunctionsCarryTheirClassNameAsDefaultName) {
  EXPECT_EQ(ConstantFunc().Name(), "KepConstantFunc_Default");
  EXPECT_EQ(PiecewiseFunc().Name(), "KepPiecewiseFunc_Default");
  ConstantFunc function;
  function.SetName("abcdefghijklmnopqrstuvwxyz0123456789");
  // Names are cut to their first 32 characters.
  EXPECT_EQ(function.Name(), "abcdefghijklmnopqrstuvwxyz012345");
}

TEST(ConstantFunc, GivesItsValueInDimComponentsAndNoSlope) {
  ConstantFunc function;
  function.value = {1, 2, 3};
  function.SetDim(2);
  ExpectNear(function.GetValue(0, false), {1, 2, 0});
  ExpectNear(function.GetValue(123456, false), {1, 2, 0});
  // Asked for the slope, a constant gives zero.
  ExpectNear(function.GetValue(500, true), {0, 0, 0});
  function.SetParamByName("Value", {5, 6, 7});
  ExpectNear(function.GetValue(0, false), {5, 6, 0});
}

TEST(ParabolicFunc, AddsVelocityAndUnhalvedAccelerationOverSeconds) {
  ParabolicFunc function;
  function.SetDim(1);
  function.SetParamByName("StartVelocity", {10, 0, 0});
  function.SetParamByName("Acceleration", {2, 0, 0});
  // 0 + 10 s + 2 s^2 at s = 1, and its slope 2 * 2 * s + 10.
  ExpectNear(function.GetValue(1000, false), {12, 0, 0});
  ExpectNear(function.GetValue(1000, true), {14, 0, 0});
  function.SetParamByName("StartPosition", {-1, 0, 0});
  // At 500 ms, s = 0.5: -1 + 10 * 0.5 + 2 * 0.25.
  ExpectNear(function.GetValue(500, false), {-1 + 5 + 0.5f, 0, 0});
}

TEST(MorphFunc, WeightIsParameterZeroOfEveryFunction) {
  PeriodicFunc function;
  EXPECT_EQ(function.GetParamIdx("Weight"), 0);
  // Only the first component becomes the weight; the 9s are ignored.
  function.SetParamByName("Weight", {0.25f, 9, 9});
  EXPECT_FLOAT_EQ(function.Weight(), 0.25f);
}

TEST(MorphFunc, UnknownParametersFailNamingClassFunctionAndParameter) {
  ConstantFunc function;
  function.SetName("Glow");
  EXPECT_EQ(ErrorText([&] { function.GetParamIdx("Colour"); }),
            "[TKepMorphFunc.GetParamIdx]: Invalid TKepConstantFunc function \"Glow\" parameter "
            "\"Colour\"");
  EXPECT_EQ(
      ErrorText([&] { function.SetParam(7, {}); }),
      "[TKepMorpFunc.SetParam]: Invalid TKepConstantFunc function \"Glow\" parameter index 7");
  // With no name set, the message carries the class's default name.
  ParabolicFunc parabolic;
  EXPECT_EQ(ErrorText([&] { parabolic.SetParam(4, {}); }),
            "[TKepMorpFunc.SetParam]: Invalid TKepParabolicFunc function "
            "\"KepParabolicFunc_Default\" parameter index 4");
}

TEST(MorphFunc, DimOutsideOneToThreeIsRefused) {
  ConstantFunc function;
  for (int dim : {0, 4, -1}) {
    EXPECT_FALSE(ErrorText([&] { function.SetDim(dim); }).empty());
  }
  // Each refused Dim leaves the default of 2 in place.
  EXPECT_EQ(function.Dim(), 2);
}

TEST(FuncLibrary, AFunctionOfATakenNameLeavesTheLibraryAsItWas) {
  MorphFuncLib library;
  auto first = std::make_unique<ConstantFunc>();
  first->SetName("Glow");
  first->value = {1, 0, 0};
  EXPECT_EQ(AddFuncToLib(&library, std::move(first)), 0);
  auto other = std::make_unique<ParabolicFunc>();
  other->SetName("Path");
  EXPECT_EQ(AddFuncToLib(&library, std::move(other)), 1);
  auto second = std::make_unique<ConstantFunc>();
  second->SetName("Glow");
  second->value = {2, 0, 0};
  // A taken name returns the index of the existing function, and the new one is not stored, so
  // value 1 survives.
  EXPECT_EQ(AddFuncToLib(&library, std::move(second)), 0);
  ASSERT_EQ(library.Count(), 2);
  EXPECT_FLOAT_EQ(static_cast<ConstantFunc*>(library.Item(0))->value[0], 1.0f);
  EXPECT_EQ(library.IndexOfName("Path"), 1);
  // Library names are matched with their case.
  EXPECT_EQ(library.IndexOfName("path"), -1);
  // Indexes out of range on either side give null.
  EXPECT_EQ(library.Item(2), nullptr);
  EXPECT_EQ(library.Item(-1), nullptr);
}

TEST(FuncLibrary, MissingReferencesAreRefused) {
  MorphFuncLib library;
  EXPECT_EQ(ErrorText([] { AddFuncToLib(nullptr, std::make_unique<ConstantFunc>()); }),
            "[AddFuncToLib]: Library reference is invalid");
  EXPECT_EQ(ErrorText([&] { AddFuncToLib(&library, nullptr); }),
            "[AddFuncToLib]: Function reference is invalid");
}

TEST(FuncLibrary, AssignCopiesEveryFunctionThroughItsOwnClass) {
  MorphFuncLib library;
  auto path = std::make_unique<PiecewiseFunc>();
  path->SetName("Path");
  path->SetScript("Set Linear; Path (0,0) (10,0);");
  library.Add(std::move(path));
  auto wave = std::make_unique<PeriodicFunc>();
  wave->Terms[1].c = 4;
  library.Add(std::move(wave));

  MorphFuncLib copy;
  ASSERT_TRUE(copy.Assign(&library));
  ASSERT_EQ(copy.Count(), 2);
  auto* copied_path = dynamic_cast<PiecewiseFunc*>(copy.Item(0));
  ASSERT_NE(copied_path, nullptr);
  EXPECT_EQ(copied_path->Name(), "Path");
  // The copied script gives 5 at 500 ms, halfway along its 10-unit path.
  ExpectNear(copied_path->GetValue(500, false), {5, 0, 0});
  // The copy is its own: changing it leaves the original alone.
  copied_path->SetScript("Path (0,0) (20,0);");
  // The original still follows its own script after the copy's was replaced.
  ExpectNear(library.Item(0)->GetValue(500, false), {5, 0, 0});
  auto* copied_wave = dynamic_cast<PeriodicFunc*>(copy.Item(1));
  ASSERT_NE(copied_wave, nullptr);
  EXPECT_FLOAT_EQ(copied_wave->Terms[1].c, 4.0f);

  ConstantFunc constant;
  // Assign returns false for a source of another class and for a null source.
  EXPECT_FALSE(constant.Assign(copied_wave));
  EXPECT_FALSE(constant.Assign(nullptr));
}

}  // namespace
}  // namespace sw::fx
