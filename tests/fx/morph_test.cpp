/*
 * Tests Morph, which sums the weighted functions it takes from a MorphFuncLib and applies scale,
 * rotation, position and start time, with an optional camera projection of three components. The
 * fixture fills a function library from <Function> tags and builds morphs with CreateMorphByTag.
 * That call looks up function names in the function library and driver names in the morph library.
 * Properties hold constants, ranges drawn later by ApplyRanges, or other morphs whose values are
 * fed in at each evaluation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "engine/fx/constant_func.h"
#include "engine/fx/func_tag.h"
#include "engine/fx/morph_tag.h"
#include "fx_test_util.h"

namespace sw::fx {
namespace {

using testing::ErrorText;
using testing::ExpectNear;
using testing::XmlDocument;

constexpr float kPi = std::numbers::pi_v<float>;

class MorphTest : public ::testing::Test {
 protected:
  // Base and Unit are 3-component constants, Line moves x from 0 to 1000 over one second, and
  // Quarter is the 1-component constant 0.25.
  void SetUp() override {
    AddFunction(
        R"(<Function Name="Base" Dim="3" Type="constant"><Value>10,20,30</Value></Function>)");
    AddFunction(R"(<Function Name="Unit" Dim="3" Type="constant"><Value>1,0,0</Value></Function>)");
    AddFunction(
        R"(<Function Name="Line" Dim="2" Type="piecewise">
           <Script>Set Linear; Set Timing 1; Path (0,0) (1000,0);</Script></Function>)");
    AddFunction(
        R"(<Function Name="Quarter" Dim="1" Type="constant"><Value>0.25</Value></Function>)");
  }

  void AddFunction(std::string_view xml) {
    AddFuncToLib(&functions_, CreateMorphFuncByTag(XmlDocument(xml).First()));
  }
  Morph& AddMorph(std::string_view xml) {
    // AddMorphToLib returns the index of an existing morph when the name is taken. A second morph
    // named M would therefore hand back the first, so tests that reuse a name clear the library
    // first.
    auto morph = CreateMorphByTag(XmlDocument(xml).First(), &functions_, &morphs_);
    return *morphs_.Item(AddMorphToLib(&morphs_, std::move(morph)));
  }
  std::string LoadError(std::string_view xml) {
    // The morph is built but never added, so a failing case leaves the library unchanged.
    return ErrorText([&] { CreateMorphByTag(XmlDocument(xml).First(), &functions_, &morphs_); });
  }

  MorphFuncLib functions_;
  MorphLib morphs_;
};

TEST_F(MorphTest, SumsItsFunctionsByTheirWeights) {
  Morph& morph = AddMorph(R"(<Morph Name="M" Dim="2"><Functions>
      <Function Name="Base"/><Function Name="Unit" Clone="true" Weight="0.5"/>
      </Functions></Morph>)");
  // Base plus half of Unit: 10 + 0.5 = 10.5, with 20 and 30 unchanged.
  ExpectNear(morph.GetValue(0, false, 2), {10.5f, 20});
  ExpectNear(morph.GetValue(0, false, 3), {10.5f, 20, 30});
  // The last argument sets how many components come back; the rest are zero.
  ExpectNear(morph.GetValue(0, false, 1), {10.5f, 0, 0});
  // The clone carries the weight; the library's function keeps its own.
  EXPECT_FLOAT_EQ(functions_.Item(1)->Weight(), 1.0f);
}

TEST_F(MorphTest, AZeroConstantIsNotAppliedAndScaleScales) {
  const char* base = R"(<Morph Name="M" Dim="2"><Functions><Function Name="Base"/></Functions>
      <Properties><Property Name="Scale">%s</Property></Properties></Morph>)";
  char xml[400];
  std::snprintf(xml, sizeof xml, base, "0,0");
  // A scale of 0,0 is not applied, so Base comes through whole.
  ExpectNear(AddMorph(xml).GetValue(0, false, 2), {10, 20});
  // Clearing frees the name M, which AddMorph would otherwise resolve to the earlier morph.
  morphs_.Clear();
  std::snprintf(xml, sizeof xml, base, "0.5,0.5");
  // A scale of 0.5 halves both components, giving 5 and 10.
  ExpectNear(AddMorph(xml).GetValue(0, false, 2), {5, 10});
}

TEST_F(MorphTest, PositionMovesAndStartTimeDelaysInSeconds) {
  Morph& morph = AddMorph(R"(<Morph Name="M" Dim="2"><Functions><Function Name="Line"/>
      </Functions><Properties><Property Name="Position">5,6</Property>
      <Property Name="StartTime">0.5</Property></Properties></Morph>)");
  // As a property, StartTime is in seconds: 0.5 becomes 500 ms.
  EXPECT_EQ(morph.StartTime(), 500u);
  // At 750 ms Line has run 250 ms, reaching x = 250, and the position adds (5, 6).
  ExpectNear(morph.GetValue(750, false, 2), {255, 6});
  // A slope is not moved.
  ExpectNear(morph.GetValue(750, true, 2), {1000, 0});
  morph.SetTimeOffset(100);
  // A time offset of 100 moves Line on to 350 ms.
  ExpectNear(morph.GetValue(750, false, 2), {355, 6});
  // As an attribute, StartTime is taken in milliseconds, unconverted.
  EXPECT_EQ(AddMorph(R"(<Morph Name="N" Dim="1" StartTime="40"/>)").StartTime(), 40u);
}

TEST_F(MorphTest, RotationTurnsFlatValuesByItsAngle) {
  Morph& flat = AddMorph(R"(<Morph Name="M" Dim="2"><Functions><Function Name="Unit"/>
      </Functions><Properties><Property Name="Rotation">1.5707963</Property></Properties></Morph>)");
  // A quarter turn takes (1, 0) to (0, -1).
  ExpectNear(flat.GetValue(0, false, 2), {0, -1});
  flat.SetRotation({kPi / 3, 0, 0});
  // With only one component asked for, cos(pi/3) = 0.5 is all that is left of x.
  ExpectNear(flat.GetValue(0, false, 1), {0.5f, 0, 0});
}

TEST_F(MorphTest, RotationPatternsTurnSpaceAboutTheirPivots) {
  Morph& morph = AddMorph(R"(<Morph Name="M" Dim="3"><Functions><Function Name="Unit"/>
      </Functions><Properties><Property Name="RotationPattern">z[1]</Property>
      <Property Name="Rotation">1.5707963,0,0</Property></Properties></Morph>)");
  // z[1] turns about z by the first rotation component, here a quarter turn.
  ExpectNear(morph.GetValue(0, false, 3), {0, -1, 0});
  // Half a turn about z through (1,0,0) takes (2,0,0) to (0,0,0); the place is added after.
  morph.SetRotationPattern("(1, 0, 0), Z = 3.14159265");
  // Scale 2 makes Unit (2, 0, 0) before the half turn, so scaling comes before rotation.
  morph.SetScale({2, 2, 2});
  morph.SetPosition({0, 0, 7});
  ExpectNear(morph.GetValue(0, false, 3), {0, 0, 7});
  // X by a, then Y by b, in the order written: (0,1,0) -> (0,c,-s) -> (s s', c, -s c').
  Rotator rotator;
  // X[1] takes its angle from rotation component 1, while Y = 0.3 is a fixed angle.
  rotator.SetRotationPattern("X[1],Y=0.3");
  rotator.SetRotation({0.7f, 0, 0});
  const float a = 0.7f, b = 0.3f;
  ExpectNear(rotator.Rotate({0, 1, 0}),
             {std::sin(a) * std::sin(b), std::cos(a), -std::sin(a) * std::cos(b)}, 1e-5f);
}

TEST_F(MorphTest, RotationPatternFaults) {
  Rotator rotator;
  EXPECT_EQ(ErrorText([&] { rotator.SetRotationPattern("X,W"); }),
            "[TKepRotator.AddItem]: Invalid base axis value \"W\"");
  // An index outside 1 to 3, a non-number and an unclosed bracket all give the same text.
  for (const char* pattern : {"X[4]", "Y[0]", "z[a]", "X[1"}) {
    EXPECT_EQ(ErrorText([&] { rotator.SetRotationPattern(pattern); }),
              "[TKepRotator.SetRotationPattern]: Invalid rotation pattern parameter index")
        << pattern;
  }
}

TEST_F(MorphTest, ThreeComponentMorphsProjectThroughTheCamera) {
  AddFunction(
      R"(<Function Name="Far" Dim="3" Type="constant"><Value>100,60,500</Value></Function>)");
  // The offset (100, 60) from the centre is halved to (50, 30); x is added to 400 and y subtracted
  // from 300, giving (450, 270).
  Morph& morph = AddMorph(R"(<Morph Name="M" Dim="3"><Functions><Function Name="Far"/>
      </Functions><Properties><Property Name="ViewportWidth">800</Property>
      <Property Name="ViewportHeight">600</Property>
      <Property Name="CameraDistance">500</Property></Properties></Morph>)");
  // At z = 500 with the camera 500 away, half the distance from the centre (400, 300).
  ExpectNear(morph.GetProjectedValue(0), {450, 270});
  // ValueFor gives the projection for 2 components and the unprojected value for 3.
  ExpectNear(morph.ValueFor(0, 2), {450, 270});
  ExpectNear(morph.ValueFor(0, 3), {100, 60, 500});
}

TEST_F(MorphTest, DriversSetTheirPropertiesAtEveryEvaluation) {
  AddMorph(R"(<Morph Name="Drift" Dim="2"><Functions><Function Name="Line"/></Functions></Morph>)");
  AddMorph(
      R"(<Morph Name="Delay" Dim="1"><Functions><Function Name="Quarter"/></Functions></Morph>)");
  // Base is cloned so that Base.Value can be driven without touching the library's function.
  Morph& morph = AddMorph(R"(<Morph Name="M" Dim="2"><Functions>
      <Function Name="Base" Clone="true"/><Function Name="Line"/></Functions><Properties>
      <Property Name="Position">Drift</Property><Property Name="StartTime">Delay</Property>
      <Property Name="Base.Value">Drift</Property></Properties></Morph>)");
  // At 600: Drift is (600, 0); the start is 250 ms, so Line gives (350, 0); Base takes
  // Drift's value too.
  ExpectNear(morph.GetValue(600, false, 2), {600 + 350 + 600, 0});
  // Delay's constant 0.25 s sets StartTime to 250 ms.
  EXPECT_EQ(morph.StartTime(), 250u);
  // The library's Base is not the morph's copy.
  ExpectNear(functions_.Item(0)->GetValue(0, false), {10, 20, 30});
}

TEST_F(MorphTest, RangesWaitForParticlesAndDrawEachComponent) {
  Morph& morph = AddMorph(R"(<Morph Name="M" Dim="2"><Functions><Function Name="Base"/>
      </Functions><Properties><Property Name="Position">(0,100)..(10,200)</Property>
      <Property Name="Scale">2,2..2,2</Property></Properties></Morph>)");
  // Equal ends are a constant, applied at once; a true range is not applied here.
  ExpectNear(morph.GetValue(0, false, 2), {20, 40});
  core::RandomGenerator random(7);
  // ApplyRanges draws one generator value per range component, x first, so the result depends on
  // the seed.
  morph.ApplyRanges(random);
  // Seeds 7 * 134775813 + 1 = 943430692 and then 943430692 * 134775813 + 1 mod 2^32 = 3603733685.
  const double r1 = 943430692.0 / 4294967296.0, r2 = 3603733685.0 / 4294967296.0;
  ExpectNear(morph.GetValue(0, false, 2),
             {static_cast<float>(20 + 10 * r1), static_cast<float>(40 + 100 + 100 * r2)});
}

TEST_F(MorphTest, CopiesOwnTheirClonesAndShareTheLibrary) {
  Morph& morph = AddMorph(R"(<Morph Name="M" Dim="2"><Functions>
      <Function Name="Base" Clone="true"/><Function Name="Unit"/></Functions></Morph>)");
  // CloneObject copies the functions marked Clone and keeps the others shared with the library.
  std::unique_ptr<Morph> copy = CloneObject(morph);
  EXPECT_EQ(copy->Name(), "M");
  // Parameter 1 of the copy's Base holds its value, so zeroing it leaves only Unit's (1, 0).
  copy->Function(0)->SetParam(1, {0, 0, 0});
  ExpectNear(copy->GetValue(0, false, 2), {1, 0});
  ExpectNear(morph.GetValue(0, false, 2), {11, 20});
  // Unit was not cloned, so both morphs hold the same function.
  EXPECT_EQ(copy->Function(1), morph.Function(1));
}

TEST_F(MorphTest, AMorphOfATakenNameLeavesTheLibraryAsItWas) {
  AddMorph(R"(<Morph Name="M" Dim="1"/>)");
  // An unnamed Morph counts as a new name and goes to index 1.
  EXPECT_EQ(AddMorphToLib(&morphs_, std::make_unique<Morph>()), 1);
  auto again = std::make_unique<Morph>();
  again->SetName("M");
  // The taken name returns 0, and the new morph is dropped.
  EXPECT_EQ(AddMorphToLib(&morphs_, std::move(again)), 0);
  EXPECT_EQ(morphs_.Count(), 2);
  EXPECT_EQ(ErrorText([] { AddMorphToLib(nullptr, std::make_unique<Morph>()); }),
            "[AddMorphToLib]: Library reference is invalid");
  EXPECT_EQ(ErrorText([&] { AddMorphToLib(&morphs_, nullptr); }),
            "[AddMorphToLib]: Morph reference is invalid");
}

TEST_F(MorphTest, DriverTreesAreKeptSmall) {
  AddMorph(R"(<Morph Name="M0" Dim="1"/>)");
  std::string error;
  // Each morph Mi is driven by M(i-1), so every step makes the chain one morph longer.
  for (int i = 1; i < 80 && error.empty(); ++i) {
    const std::string xml = "<Morph Name=\"M" + std::to_string(i) +
                            "\" Dim=\"1\"><Properties><Property Name=\"Position\">M" +
                            std::to_string(i - 1) + "</Property></Properties></Morph>";
    error = ErrorText([&] {
      auto morph = CreateMorphByTag(XmlDocument(xml).First(), &functions_, &morphs_);
      AddMorphToLib(&morphs_, std::move(morph));
      // The empty EffectError after each success keeps ErrorText from failing the test and lets
      // the loop go on. The first real refusal ends the loop with its text.
      throw EffectError("");
    });
  }
  EXPECT_EQ(error,
            "[TKepMorph.AddDrivenBinding]: Morph \"M64\" is driven through more than 64 "
            "morphs");
}

TEST_F(MorphTest, TagFaultsCarryTheirTexts) {
  const struct {
    const char* xml;
    const char* error;
  } cases[] = {
      {R"(<Morph Dim="2"/>)", "[CreateMorphByTag]: <Morph> tag has no \"Name\" attribute"},
      {R"(<Morph Name="M"/>)", "[CreateMorphByTag]: <Morph> tag has no \"Dim\" attribute"},
      {R"(<Morph Name="M" Dim="0"/>)",
       "[CreateMorphByTag]: <Morph> tag \"Dim\" attribute value \"0\" is invalid"},
      {R"(<Morph Name="M" Dim="2"><Functions><Func Name="Base"/></Functions></Morph>)",
       "[TKepMorph.AddFuncByTag]: <Functions> tag contains invalid child tag <Func>"},
      {R"(<Morph Name="M" Dim="2"><Functions><Function/></Functions></Morph>)",
       "[TKepMorph.AddFuncByTag]: <Function> tag has no \"Name\" attribute"},
      {R"(<Morph Name="M" Dim="2"><Functions><Function Name="Gone"/></Functions></Morph>)",
       "[TKepMorph.AddFuncByTag]: <Function> tag \"Name\" attribute contains unknown Function "
       "name \"Gone\""},
      {R"(<Morph Name="M" Dim="2"><Properties><Prop Name="Scale"/></Properties></Morph>)",
       "[TKepMorph.AddParamByTag]: Morph + \"M\" <Properties> tag contains invalid tag \"Prop\""},
      {R"(<Morph Name="M" Dim="2"><Properties><Property>1</Property></Properties></Morph>)",
       "[TKepMorph.AddParamByTag]: <Property> tag has no \"Name\" attribute"},
      {R"(<Morph Name="M" Dim="2"><Properties><Property Name="Colour">1</Property></Properties></Morph>)",
       "[TKepMorph.AddParamByTag]: <Property> tag \"Name\" attribute has invalid value "
       "\"Colour\""},
      {R"(<Morph Name="M" Dim="2"><Properties><Property Name="Base.Value">1</Property>
          </Properties></Morph>)",
       "[TKepMorph.AddParamByTag]: <Property> tag \"Name\" attribute value contains unknown "
       "Function name \"Base\""},
      {R"(<Morph Name="M" Dim="2"><Functions><Function Name="Base"/></Functions><Properties>
          <Property Name="Base.Colour">1</Property></Properties></Morph>)",
       "[TKepMorphFunc.GetParamIdx]: Invalid TKepConstantFunc function \"Base\" parameter "
       "\"Colour\""},
      {R"(<Morph Name="M" Dim="2"><Properties><Property Name="Scale">big</Property>
          </Properties></Morph>)",
       "'big' is not a valid floating point value"},
  };
  // Each case breaks one rule of the tag. The errors for property values come from the number
  // parser and from the function's own parameter lookup.
  for (const auto& c : cases) EXPECT_EQ(LoadError(c.xml), c.error) << c.xml;
}

}  // namespace
}  // namespace sw::fx
