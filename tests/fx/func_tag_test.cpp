/*
 * Tests CreateMorphFuncByTag, which reads a <Function> tag's Name, Dim and Type attributes and
 * builds the matching function class, each type filling its parameters from its own child tags.
 * Read parses XML text and hands over the first tag. The cases check computed values, defaults for
 * missing children, a null result for other tags, and the error texts.
 */
#include "engine/fx/func_tag.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/fx/periodic_func.h"
#include "engine/fx/piecewise_func.h"
#include "fx_test_util.h"

namespace sw::fx {
namespace {

using testing::ErrorText;
using testing::ExpectNear;
using testing::XmlDocument;

std::unique_ptr<MorphFunc> Read(std::string_view xml) {
  return CreateMorphFuncByTag(XmlDocument(xml).First());
}

TEST(FunctionTag, EachTypeReadsItsOwnChildren) {
  const auto constant =
      Read(R"(<Function Name="Glow" Dim="2" Type="constant"><Value>1,2,3</Value></Function>)");
  EXPECT_EQ(constant->Name(), "Glow");
  EXPECT_EQ(constant->Dim(), 2);
  // Dim 2 keeps two of the three values, and a constant ignores the time.
  ExpectNear(constant->GetValue(777, false), {1, 2, 0});

  const auto periodic = Read(
      R"(<Function Dim="2" Type="periodic"><XParam>5*sin(2*t+1)+3</XParam>
         <YParam>cos(t)</YParam></Function>)");
  EXPECT_EQ(periodic->Name(), "KepPeriodicFunc_Default");
  // At time 0, x is 5 sin(1) + 3 and y is cos(0) = 1; a missing Name falls back to the class
  // default.
  ExpectNear(periodic->GetValue(0, false), {static_cast<float>(5 * std::sin(1.0) + 3), 1, 0});

  const auto parabolic = Read(
      R"(<Function Dim="1" Type="parabolic"><StartVelocity>10</StartVelocity>
         <Acceleration>2</Acceleration></Function>)");
  // 1000 ms is 1 s: 10 * 1 + 2 * 1 = 12.
  ExpectNear(parabolic->GetValue(1000, false), {12, 0, 0});

  const auto piecewise = Read(
      R"(<Function Name="Path" Dim="2" Type="piecewise">
         <Script>Set Linear; Set Timing 0.3; Path (100,200) (400,200); Ending Stop;</Script>
         </Function>)");
  // Set Timing 0.3 makes the path last 300 ms, so at 150 ms x is halfway from 100 to 400.
  ExpectNear(piecewise->GetValue(150, false), {250, 200});
  EXPECT_EQ(static_cast<PiecewiseFunc&>(*piecewise).TotalDuration(), 300u);
}

TEST(FunctionTag, MissingChildrenKeepTheDefaults) {
  const auto periodic = Read(R"(<Function Dim="3" Type="periodic"><YParam>4</YParam></Function>)");
  // The unset X and Z keep a default whose value at 500 ms is sin(0.5), while Y takes the constant
  // 4.
  ExpectNear(periodic->GetValue(500, false),
             {static_cast<float>(std::sin(0.5)), 4, static_cast<float>(std::sin(0.5))});
  EXPECT_TRUE(static_cast<PiecewiseFunc&>(*Read(R"(<Function Dim="2" Type="piecewise"/>)"))
                  .Segments()
                  .empty());
}

TEST(FunctionTag, OtherTagsYieldNothing) {
  // A tag other than <Function> gives a null result, not an error.
  EXPECT_EQ(Read(R"(<Morph Dim="2" Type="constant"/>)"), nullptr);
}

TEST(FunctionTag, FaultsCarryTheirTexts) {
  const struct {
    const char* xml;
    const char* error;
  } cases[] = {
      {R"(<Function Type="constant"/>)",
       "[CreateMorphFuncByTag]: <Function> tag has no \"Dim\" attribute"},
      {R"(<Function Dim="2"/>)",
       "[CreateMorphFuncByTag]: <Function> tag has no \"Type\" attribute"},
      {R"(<Function Dim="2" Type="Constant"/>)",
       "[CreateMorphFuncByTag]: Invalid <Function> tag \"Type\" attribute value"},
      {R"(<Function Dim="4" Type="constant"/>)",
       "[CreateMorphFuncByTag]: <Function> tag \"Dim\" attribute value \"4\" is invalid"},
      {R"(<Function Dim="two" Type="constant"/>)", "'two' is not a valid integer value"},
      {R"(<Function Dim="2" Type="constant"><Value>1;2</Value></Function>)",
       "'1;2' is not a valid floating point value"},
      {R"(<Function Dim="1" Type="periodic"><XParam>sin(t*t)</XParam></Function>)",
       "Invalid sine argument \"t*t\""},
  };
  // Dim must be 1 to 3 and numeric, Type is matched with its case, values are split on commas, and
  // sin refuses an argument such as t*t.
  for (const auto& c : cases) EXPECT_EQ(ErrorText([&] { Read(c.xml); }), c.error) << c.xml;
}

}  // namespace
}  // namespace sw::fx
