/*
 * Loads small particle effects from XML text and checks how their systems throw, keep and drop
 * particles over time. It also checks how particle parameters take their values from morphs, how a
 * copy and a failed load behave, and which error text each malformed description produces.
 * EffectText assembles the XML from replaceable pieces, and the fixture's Load feeds it to one
 * shared effect. Timing tests then call SetStartTime, Init and Update, in that order, with
 * absolute times in milliseconds. The fixture seeds its generator with 7, so tests that draw from
 * ranges can state exact expected values.
 */
#include "engine/fx/particle_effect.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "fx_test_util.h"

namespace sw::fx {
namespace {

using testing::ErrorText;
using testing::ExpectNear;

// An effect file around one system "Sys" of template "Dot", whose position parameter is driven
// by the morph "Place" (a still point, unless the test brings its own).
struct EffectText {
  // Inserted straight after the Name attribute, so a non-empty value must begin with a space.
  std::string attributes;
  // Still is a constant two-component function at (10,20); tests replace or extend this piece.
  std::string functions =
      R"(<Function Name="Still" Dim="2" Type="constant"><Value>10,20</Value></Function>)";
  std::string morphs =
      R"(<Morph Name="Place" Dim="2"><Functions><Function Name="Still"/></Functions></Morph>)";
  std::string parameters = R"(<Parameter Name="Position" Dim="2" Morph="Place"/>)";
  // Child tags of the ParticleSystem element; left empty, the system keeps its defaults.
  std::string settings;

  // Nests the pieces in the order Functions, Morphs, Particles, ParticleSystems; the parameters go
  // inside the single Particle template Dot that the system Sys names.
  std::string Text() const {
    return "<ParticleEffect Name=\"Test\"" + attributes + "><Functions>" + functions +
           "</Functions><Morphs>" + morphs + "</Morphs><Particles><Particle Name=\"Dot\">" +
           parameters +
           "</Particle></Particles><ParticleSystems><ParticleSystem Name=\"Sys\" "
           "Template=\"Dot\">" +
           settings + "</ParticleSystem></ParticleSystems></ParticleEffect>";
  }
};

class ParticleEffectTest : public ::testing::Test {
 protected:
  // Loads into the shared effect_, so a second Load in the same test replaces the earlier
  // description.
  ParticleEffect& Load(const EffectText& text) {
    effect_.LoadFromText(text.Text());
    return effect_;
  }
  // Starts the effect at `start` and updates it every `step` ms up to `end`; the times at which
  // the particle count grew.
  std::vector<uint32_t> ThrowTimes(uint32_t start, uint32_t step, uint32_t end) {
    std::vector<uint32_t> times;
    effect_.SetStartTime(start);
    effect_.Init();
    // The baseline is taken after Init, so particles Init creates (InitParticles) are not counted
    // as a throw.
    int count = effect_.System(0)->ParticleCount();
    // The loop includes end, and t is an absolute time, not a time since start.
    for (uint32_t t = start; t <= end; t += step) {
      effect_.Update(t);
      const int now = effect_.System(0)->ParticleCount();
      // Only a net rise counts, so an update in which particles both die and are thrown is
      // recorded only if the count still grows.
      if (now > count) times.push_back(t);
      count = now;
    }
    return times;
  }

  // effect_ is constructed from random_, and the declaration order makes the generator ready
  // first.
  core::RandomGenerator random_{7};
  ParticleEffect effect_{random_};
};

TEST_F(ParticleEffectTest, ThrowsEveryIntervalWhileTheCountStaysWithinMax) {
  EffectText text;
  text.settings = "<ThrowInterval>0.1</ThrowInterval><ParticlesPerThrow>2</ParticlesPerThrow>";
  Load(text);
  // A 0.1 s interval is 100 ms. Stepping by 10 ms from 5000 to 5500 sees a throw at the start and
  // every 100 ms after it: six throws of 2, so 12 particles.
  EXPECT_EQ(ThrowTimes(5000, 10, 5500),
            (std::vector<uint32_t>{5000, 5100, 5200, 5300, 5400, 5500}));
  EXPECT_EQ(effect_.System(0)->ParticleCount(), 12);
  EXPECT_EQ(effect_.TotalParticles(), 12);

  // With MaxParticles 3, the first throw of 2 fits. The next would pass 3, so it is skipped whole
  // rather than thrown in part.
  text.settings += "<MaxParticles>3</MaxParticles>";
  Load(text);
  EXPECT_EQ(ThrowTimes(0, 10, 1000), (std::vector<uint32_t>{0}));
  EXPECT_EQ(effect_.System(0)->ParticleCount(), 2);
}

TEST_F(ParticleEffectTest, NoSystemHoldsMoreThanItsLimit) {
  EffectText text;
  text.parameters.clear();
  // A 1 ms interval with 10000 particles per throw, over 12 updates, asks for far more than
  // kMaxLiveParticles; the count stops exactly at that cap.
  text.settings =
      "<ThrowInterval>0.001</ThrowInterval><ParticlesPerThrow>10000</ParticlesPerThrow>";
  Load(text);
  ThrowTimes(0, 1, 11);
  EXPECT_EQ(effect_.System(0)->ParticleCount(), ParticleSystem::kMaxLiveParticles);
}

TEST_F(ParticleEffectTest, BurstsPauseFromTheEndOfTheLastBurst) {
  EffectText text;
  text.settings =
      "<EmissionInterval>1</EmissionInterval><ThrowInterval>0.1</ThrowInterval>"
      "<ThrowsPerEmission>3</ThrowsPerEmission><ParticlesPerThrow>1</ParticlesPerThrow>";
  Load(text);
  // Each burst is three throws 100 ms apart. The one-second pause counts from the last throw of a
  // burst (200), so the next burst starts at 1200, not 1000, and the one after at 2400.
  EXPECT_EQ(ThrowTimes(0, 10, 2700),
            (std::vector<uint32_t>{0, 100, 200, 1200, 1300, 1400, 2400, 2500, 2600}));
}

TEST_F(ParticleEffectTest, DeadParticlesStayWhileTheCountIsAtMinParticles) {
  EffectText text;
  // Six particles are created at Init with a 50 ms lifetime, and at least five must be kept.
  text.settings =
      "<InitParticles>6</InitParticles><MaxLifetime>0.05</MaxLifetime>"
      "<MinParticles>5</MinParticles>";
  Load(text);
  effect_.SetStartTime(1000);
  effect_.Init();
  // At exactly 50 ms old they are still alive; a particle dies only once its age exceeds
  // MaxLifetime.
  effect_.Update(1050);
  ASSERT_EQ(effect_.System(0)->ParticleCount(), 6);
  EXPECT_FALSE(effect_.System(0)->ParticleAt(0)->Dead());
  effect_.Update(1051);
  // All six are older than 50 ms: the first is removed, the other five stay, dead.
  ASSERT_EQ(effect_.System(0)->ParticleCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(effect_.System(0)->ParticleAt(i)->Dead());
    // The survivors are named Sys1 to Sys5, so the removed particle is the first-born one.
    EXPECT_EQ(effect_.System(0)->ParticleAt(i)->Name(), "Sys" + std::to_string(i + 1));
  }
}

TEST_F(ParticleEffectTest, InitIntervalDividesThePathAmongTheInitialParticles) {
  EffectText text;
  // The path runs from x 0 to 2000 over 2 s, so x grows by one per millisecond of age.
  text.functions = R"(<Function Name="Line" Dim="2" Type="piecewise">
      <Script>Set Linear; Set Timing 2; Path (0,0) (2000,0);</Script></Function>)";
  text.morphs =
      R"(<Morph Name="Place" Dim="2"><Functions><Function Name="Line"/></Functions></Morph>)";
  text.settings =
      "<InitParticles>10</InitParticles><InitInterval>/10</InitInterval>"
      "<Position>5,7</Position>";
  Load(text);
  effect_.SetStartTime(3000);
  effect_.Init();
  ParticleSystem& system = *effect_.System(0);
  EXPECT_EQ(system.settings.init_interval, 200u);
  ASSERT_EQ(system.ParticleCount(), 10);
  for (int k = 0; k < 10; ++k) {
    // Particle k starts as if it were already 200·k ms old, so its position is the system Position
    // (5,7) plus x = 200·k.
    EXPECT_EQ(system.ParticleAt(k)->BirthOffset(), 200u * k);
    ExpectNear(system.ParticleAt(k)->Value(0), {5 + 200.0f * k, 7});
  }
  effect_.Update(3100);
  // 100 ms later particle 3 is at 600 + 100 = 700 past the offset, while its birth time stays at
  // the effect's start; the head start is kept apart in BirthOffset.
  ExpectNear(system.ParticleAt(3)->Value(0), {5 + 700, 7});
  EXPECT_EQ(system.ParticleAt(3)->BirthTime(), 3000u);
}

TEST_F(ParticleEffectTest, SpreadInitialParticlesWithAFixedInterval) {
  EffectText text;
  text.functions = R"(<Function Name="Line" Dim="2" Type="piecewise">
      <Script>Set Linear; Set Timing 1; Path (0,0) (1000,0);</Script></Function>)";
  text.morphs =
      R"(<Morph Name="Place" Dim="2"><Functions><Function Name="Line"/></Functions></Morph>)";
  // A plain 0.25 s interval instead of a divisor: particle 2 starts 500 ms along a path that
  // covers 1000 per second, hence x = 500.
  text.settings = "<InitParticles>3</InitParticles><InitInterval>0.25</InitInterval>";
  Load(text);
  effect_.SetStartTime(0);
  effect_.Init();
  ExpectNear(effect_.System(0)->ParticleAt(2)->Value(0), {500, 0});
}

TEST_F(ParticleEffectTest, ALifetimeFinishesTheEffectWhateverItsParticles) {
  EffectText text;
  // The effect's Lifetime is in seconds: a start of 500 plus 2000 ms means it finishes at 2500 and
  // not at 2499.
  text.attributes = R"( Lifetime="2")";
  text.settings = "<InitParticles>4</InitParticles>";
  Load(text);
  effect_.SetStartTime(500);
  effect_.Init();
  effect_.Update(2499);
  EXPECT_FALSE(effect_.Finished());
  effect_.Update(2500);
  EXPECT_TRUE(effect_.Finished());
  // Finishing leaves the four particles counted, and ElapsedTime is 2500 - 500.
  EXPECT_EQ(effect_.TotalParticles(), 4);
  EXPECT_EQ(effect_.ElapsedTime(), 2000u);
}

TEST_F(ParticleEffectTest, MinParticlesFinishesTheEffectOnceTheParticlesAreGone) {
  EffectText text;
  // With MinParticles 0 on the effect, it finishes once no particle is left.
  text.attributes = R"( MinParticles="0")";
  text.settings = "<InitParticles>2</InitParticles><MaxLifetime>0.1</MaxLifetime>";
  Load(text);
  effect_.SetStartTime(0);
  effect_.Init();
  // At 100 ms the particles are exactly MaxLifetime old and still count; at 101 both are gone.
  effect_.Update(100);
  EXPECT_FALSE(effect_.Finished());
  effect_.Update(101);
  EXPECT_TRUE(effect_.Finished());
  // Before its start the effect does not move.
  effect_.SetStartTime(1000);
  effect_.Update(999);
  // After SetStartTime(1000) the effect is no longer finished, and an update at 999 leaves the
  // current time at 1000.
  EXPECT_EQ(effect_.CurrentTime(), 1000u);
  EXPECT_FALSE(effect_.Finished());
}

TEST_F(ParticleEffectTest, AParticleLeavingItsLiveRangeDiesAtOnce) {
  EffectText text;
  // x goes from 790 to 890 over one second, i.e. 0.1 per millisecond.
  text.functions = R"(<Function Name="Line" Dim="2" Type="piecewise">
      <Script>Set Linear; Set Timing 1; Path (790,300) (890,300);</Script></Function>)";
  text.morphs =
      R"(<Morph Name="Place" Dim="2"><Functions><Function Name="Line"/></Functions></Morph>)";
  text.parameters = R"(<Parameter Name="Position" Dim="2" Morph="Place">
      <LiveValue>(0,0)-(800,600)</LiveValue></Parameter>)";
  text.settings = "<InitParticles>1</InitParticles>";
  Load(text);
  effect_.SetStartTime(0);
  effect_.Init();
  effect_.Update(100);
  ASSERT_EQ(effect_.System(0)->ParticleCount(), 1);
  // At 100 ms x is 800, on the edge of the box and still inside it.
  ExpectNear(effect_.System(0)->ParticleAt(0)->Value(0), {800, 300});
  effect_.Update(110);
  // At 110 ms x is 801, outside the box, and the particle is removed in that same update, with no
  // lifetime involved.
  EXPECT_EQ(effect_.System(0)->ParticleCount(), 0);
}

TEST_F(ParticleEffectTest, ParticlesCarryTheirParametersInOrder) {
  EffectText text;
  text.functions += R"(
      <Function Name="Fade" Dim="1" Type="piecewise"><Script>Set Linear; Path (1) (0);</Script></Function>
      <Function Name="Red" Dim="3" Type="constant"><Value>1,0.2,0.1</Value></Function>
      <Function Name="Half" Dim="1" Type="constant"><Value>0.5</Value></Function>
      <Function Name="Count" Dim="1" Type="parabolic"><StartVelocity>4</StartVelocity></Function>)";
  text.morphs += R"(
      <Morph Name="Alpha" Dim="1"><Functions><Function Name="Fade"/></Functions></Morph>
      <Morph Name="Colour" Dim="3"><Functions><Function Name="Red"/></Functions></Morph>
      <Morph Name="Strength" Dim="1"><Functions><Function Name="Half"/></Functions></Morph>
      <Morph Name="Frame" Dim="1"><Functions><Function Name="Count"/></Functions></Morph>)";
  // Parameters are indexed in declaration order, with Position at 0. Nothing has no morph and
  // reads zero.
  text.parameters += R"(<Parameter Name="Opacity" Dim="1" Morph="Alpha"/>
      <Parameter Name="Colour" Dim="3" Morph="Colour"/>
      <Parameter Name="ColourStrength" Dim="1" Morph="Strength"/>
      <Parameter Name="Frame" Dim="1" Morph="Frame"/><Parameter Name="Nothing" Dim="2"/>)";
  text.settings =
      "<ThrowInterval>0.5</ThrowInterval><ParticlesPerThrow>1</ParticlesPerThrow>"
      "<Position>100,100</Position><Resource>Spark</Resource>"
      "<FrameCount>8</FrameCount><OutputMode>1</OutputMode>";
  Load(text);
  effect_.SetStartTime(10000);
  effect_.Init();
  effect_.Update(10000);
  effect_.Update(10500);
  // Throws happen at 10000 and 10500; the update at 10750 only ages the particles.
  effect_.Update(10750);
  const ParticleSystem& system = *effect_.System("Sys");
  EXPECT_EQ(system.settings.resource, "Spark");
  EXPECT_EQ(system.settings.frame_count, 8);
  EXPECT_EQ(system.settings.output_mode, 1);
  ASSERT_EQ(system.ParticleCount(), 2);
  // The first is 750 ms old, the second 250 ms: a shared morph runs from each one's birth.
  const Particle& older = *system.ParticleAt(0);
  // Still's (10,20) plus the system Position (100,100) gives (110,120).
  ExpectNear(older.Value(0), {110, 120});
  // Fade runs from 1 to 0 over the 750 ms elapsed of its one-second path, so 1 - 0.75 = 0.25; the
  // unused components read 0.
  ExpectNear(older.Value(1), {0.25f, 0, 0});
  ExpectNear(older.Value(2), {1, 0.2f, 0.1f});
  ExpectNear(older.Value(3), {0.5f, 0, 0});
  // A parabolic function with start velocity 4 per second gives 4 × 0.75 = 3.
  ExpectNear(older.Value(4), {3, 0, 0});
  ExpectNear(older.Value(5), {0, 0, 0});
  ExpectNear(*older.ValueByName("Opacity"), {0.25f, 0, 0});
  // A name that no parameter has gives null.
  EXPECT_EQ(older.ValueByName("Size"), nullptr);
  // The younger particle is 250 ms old, so Fade gives 1 - 0.25 = 0.75 and Frame gives 4 × 0.25 =
  // 1.
  ExpectNear(system.ParticleAt(1)->Value(1), {0.75f, 0, 0});
  ExpectNear(system.ParticleAt(1)->Value(4), {1, 0, 0});
}

TEST_F(ParticleEffectTest, ClonedMorphsDrawTheirRangesForEachParticle) {
  EffectText text;
  // The Position property draws an offset from the range (0,0)..(100,10). ClonedMorph gives each
  // particle its own copy of the morph, so each copy draws its own offset.
  text.morphs = R"(<Morph Name="Place" Dim="2"><Functions><Function Name="Still"/></Functions>
      <Properties><Property Name="Position">(0,0)..(100,10)</Property></Properties></Morph>)";
  text.parameters = R"(<Parameter Name="Position" Dim="2" Morph="Place" ClonedMorph="true"/>)";
  text.settings = "<InitParticles>2</InitParticles>";
  Load(text);
  effect_.SetStartTime(0);
  effect_.Init();
  // The generator from seed 7 gives 943430692, 3603733685, 1081369482, 2984843699 (/ 2^32).
  const double r[] = {943430692 / 4294967296.0, 3603733685 / 4294967296.0,
                      1081369482 / 4294967296.0, 2984843699 / 4294967296.0};
  // Each particle draws x then y in turn, giving (10 + 100·r, 20 + 10·r) with successive draws r.
  ExpectNear(effect_.System(0)->ParticleAt(0)->Value(0),
             {static_cast<float>(10 + 100 * r[0]), static_cast<float>(20 + 10 * r[1])});
  ExpectNear(effect_.System(0)->ParticleAt(1)->Value(0),
             {static_cast<float>(10 + 100 * r[2]), static_cast<float>(20 + 10 * r[3])});
  // The effect's own morph keeps no position.
  ExpectNear(effect_.MorphByName("Place")->GetValue(0, false, 2), {10, 20});
}

TEST_F(ParticleEffectTest, InitMorphsTakeTheirValuesAtBirth) {
  EffectText text;
  text.functions += R"(
      <Function Name="Up" Dim="2" Type="piecewise"><Script>Set Linear; Path (0,0) (0,1000);</Script></Function>
      <Function Name="Three" Dim="1" Type="constant"><Value>3</Value></Function>
      <Function Name="Zero" Dim="1" Type="constant"><Value>0</Value></Function>
      <Function Name="Clock" Dim="1" Type="parabolic"><StartVelocity>1000</StartVelocity></Function>)";
  text.morphs += R"(
      <Morph Name="Rise" Dim="2"><Functions><Function Name="Up"/></Functions></Morph>
      <Morph Name="Size" Dim="1"><Functions><Function Name="Three"/></Functions></Morph>
      <Morph Name="Echo" Dim="1"><Functions><Function Name="Zero" Clone="true"/></Functions></Morph>
      <Morph Name="Age" Dim="1"><Functions><Function Name="Clock"/></Functions></Morph>
      <Morph Name="Late" Dim="1"><Functions><Function Name="Clock"/></Functions></Morph>)";
  // At each birth, InitMorphs set the particle's own cloned morph. Place's position comes from
  // Rise's current value. Echo's Zero.Value comes from Size, and its Scale is drawn from 2..4.
  // Age's StartTime is "T", and Late's is fixed at 0.5 s.
  text.parameters = R"(<Parameter Name="Position" Dim="2" Morph="Place" ClonedMorph="true">
        <InitMorphs><InitMorph Name="Place"><Property Name="Position">Rise</Property>
        </InitMorph></InitMorphs></Parameter>
      <Parameter Name="Size" Dim="1" Morph="Size"/>
      <Parameter Name="Echo" Dim="1" Morph="Echo" ClonedMorph="true">
        <InitMorphs><InitMorph Name="Echo"><Property Name="Zero.Value">Size</Property>
        <Property Name="Scale">2..4</Property></InitMorph></InitMorphs></Parameter>
      <Parameter Name="Age" Dim="1" Morph="Age" ClonedMorph="true">
        <InitMorphs><InitMorph Name="Age"><Property Name="StartTime">T</Property>
        </InitMorph></InitMorphs></Parameter>
      <Parameter Name="Late" Dim="1" Morph="Late" ClonedMorph="true">
        <InitMorphs><InitMorph Name="Late"><Property Name="StartTime">0.5</Property>
        </InitMorph></InitMorphs></Parameter>)";
  text.settings = "<ThrowInterval>0.3</ThrowInterval><ParticlesPerThrow>1</ParticlesPerThrow>";
  Load(text);
  effect_.SetStartTime(0);
  effect_.Init();
  effect_.Update(0);
  effect_.Update(300);
  // Throws happen at 0 and 300; the update at 700 only ages the particles.
  effect_.Update(700);
  const Particle& second = *effect_.System(0)->ParticleAt(1);
  EXPECT_EQ(second.BirthTime(), 300u);
  // Rise, started with the effect, stood at (0, 300) when the particle was born.
  ExpectNear(second.Value(0), {10, 320});
  // Echo's own function took Size's value 3, and its scale one draw from 2..4 (the first
  // particle drew one before it).
  const double r = 3603733685 / 4294967296.0;
  // 3 × (2 + 2r) maps the draw r from [0,1) onto the 2..4 scale range, applied to the value 3.
  EXPECT_NEAR(second.Value(2)[0], 3 * (2 + 2 * r), 1e-4);
  // Age runs from each birth; Late from 500 ms for both particles.
  const Particle& first = *effect_.System(0)->ParticleAt(0);
  // Clock grows by 1000 per second. The first particle, born at 0, reads 700 at 700 ms and the
  // second, born at 300, reads 400. Late counts from 500 ms, so both read 200.
  EXPECT_NEAR(first.Value(3)[0], 700, 1e-3);
  EXPECT_NEAR(second.Value(3)[0], 400, 1e-3);
  EXPECT_NEAR(first.Value(4)[0], 200, 1e-3);
  EXPECT_NEAR(second.Value(4)[0], 200, 1e-3);
}

TEST_F(ParticleEffectTest, ThreeComponentMorphsReachTwoComponentParametersProjected) {
  EffectText text;
  text.functions =
      R"(<Function Name="Deep" Dim="3" Type="constant"><Value>100,60,500</Value></Function>)";
  text.morphs = R"(<Morph Name="Place" Dim="3"><Functions><Function Name="Deep"/></Functions>
      <Properties><Property Name="CameraDistance">500</Property></Properties></Morph>)";
  text.settings = "<InitParticles>1</InitParticles>";
  Load(text);
  effect_.SetStartTime(0);
  effect_.Init();
  // A three-component morph feeding a two-component parameter is projected rather than truncated:
  // (100,60,500) with CameraDistance 500 comes out as (450,270), not (100,60).
  ExpectNear(effect_.System(0)->ParticleAt(0)->Value(0), {450, 270});
}

TEST_F(ParticleEffectTest, ACopyRunsLikeItsOriginal) {
  EffectText text;
  text.functions += R"(<Function Name="Line" Dim="2" Type="piecewise">
      <Script>Set Linear; Set Timing 1; Path (0,0) (1000,0);</Script></Function>)";
  text.morphs = R"(<Morph Name="Place" Dim="2"><Functions><Function Name="Line"/></Functions>
      <Properties><Property Name="Scale">(1,1)..(2,2)</Property></Properties></Morph>)";
  text.parameters = R"(<Parameter Name="Position" Dim="2" Morph="Place" ClonedMorph="true"/>)";
  text.settings = "<ThrowInterval>0.1</ThrowInterval><ParticlesPerThrow>1</ParticlesPerThrow>";
  Load(text);
  // A second generator with the same seed, so the copy draws the same scales as the original.
  core::RandomGenerator other_random(7);
  ParticleEffect copy(other_random);
  ASSERT_TRUE(copy.Assign(&effect_));
  EXPECT_EQ(copy.Name(), "Test");
  for (ParticleEffect* effect : {&effect_, &copy}) {
    effect->SetStartTime(0);
    effect->Init();
    // Throws at 0, 100, 200, 300 and 400 give five particles in each effect.
    for (uint32_t t = 0; t <= 450; t += 50) effect->Update(t);
  }
  ASSERT_EQ(copy.System(0)->ParticleCount(), 5);
  for (int i = 0; i < 5; ++i) {
    ExpectNear(copy.System(0)->ParticleAt(i)->Value(0), effect_.System(0)->ParticleAt(i)->Value(0));
  }
  // The copy's system refers to the copy's own template, and its morph to the copy's own function
  // library, not to the originals.
  EXPECT_EQ(&copy.System(0)->Template(), copy.Templates().Item(0));
  EXPECT_EQ(copy.MorphByName("Place")->FunctionLibrary(), &copy.Functions());
}

TEST_F(ParticleEffectTest, AFailedLoadLeavesTheEffectAsItWas) {
  EffectText text;
  text.settings = "<InitParticles>1</InitParticles>";
  Load(text);
  EffectText broken = text;
  // "many" fails to parse as an integer partway through loading.
  broken.settings = "<InitParticles>many</InitParticles>";
  EXPECT_EQ(ErrorText([&] { Load(broken); }), "'many' is not a valid integer value");
  // After the failed load, the effect still has one system, and the earlier InitParticles of 1
  // still applies.
  EXPECT_EQ(effect_.SystemCount(), 1);
  effect_.SetStartTime(0);
  effect_.Init();
  EXPECT_EQ(effect_.System(0)->ParticleCount(), 1);
}

TEST_F(ParticleEffectTest, AStreamIsReadWhole) {
  std::istringstream stream(EffectText().Text());
  effect_.LoadFromStream(stream);
  EXPECT_EQ(effect_.Name(), "Test");
  EXPECT_NE(effect_.Function("Still"), nullptr);
  // An unknown system name gives null.
  EXPECT_EQ(effect_.System("Other"), nullptr);
  ParticleEffect empty(random_);
  empty.SetName("efNothing");
  // An empty stream fails with a message naming the effect set through SetName.
  std::istringstream nothing;
  EXPECT_EQ(ErrorText([&] { empty.LoadFromStream(nothing); }),
            "[TKepParticleEffect.LoadFromStream]: Invalid effect \"efNothing\"");
}

TEST_F(ParticleEffectTest, LoadFaultsCarryTheirTexts) {
  const std::string analyze = "[TKepParticleEffect.AnalyzeXML]: ";
  const std::string param = "[TKepParticleTemplate.AddParamTypeByTag]: ";
  // Cuts a section from its opening tag through its closing tag; the + 3 covers "</" and ">".
  auto without = [](std::string section) {
    EffectText text;
    std::string xml = text.Text();
    const size_t open = xml.find("<" + section + ">");
    const size_t close = xml.find("</" + section + ">") + section.size() + 3;
    return xml.erase(open, close - open);
  };
  auto with_parameters = [](std::string parameters) {
    EffectText text;
    text.parameters = parameters;
    return text.Text();
  };
  auto with_settings = [](std::string settings) {
    EffectText text;
    text.settings = settings;
    return text.Text();
  };
  // Most messages carry the prefix of the stage that found the fault, and an effect without a name
  // is reported as "KepParticleEffect_Default". Faults in the function library and in number
  // parsing come without that prefix. An invalid child tag is quoted under Particle and InitMorphs
  // but shown in angle brackets under Parameter and InitMorph. Property names must be morph
  // properties, or a known function and its parameter joined by a dot. A zero InitInterval divisor
  // is refused, and 10001 is one over the per-throw limit.
  const struct {
    std::string xml;
    std::string error;
  } cases[] = {
      {"<Other/>", analyze + "Effect \"KepParticleEffect_Default\" XML description has no "
                             "<ParticleEffect> tag"},
      {"<ParticleEffect/>", analyze + "Tag <ParticleEffect> has no \"Name\" attribute"},
      {without("Functions"), analyze + "Effect \"Test\" XML description has no <Functions> tag"},
      {without("Morphs"), analyze + "Effect \"Test\" XML description has no <Morphs> tag"},
      {without("Particles"), analyze + "Effect \"Test\" XML description has no <Particles> tag"},
      {without("ParticleSystems"),
       analyze + "Effect \"Test\" XML description has no <ParticleSystems> tag"},
      {R"(<ParticleEffect Name="E"><Functions><Note/></Functions></ParticleEffect>)",
       "[AddFuncToLib]: Function reference is invalid"},
      {R"(<ParticleEffect Name="E"><Functions/><Morphs/><Particles><Particle/></Particles>
          </ParticleEffect>)",
       analyze + "<Particle> tag has no \"Name\" attribute"},
      {R"(<ParticleEffect Name="E"><Functions/><Morphs/><Particles/><ParticleSystems>
          <ParticleSystem Template="Dot"/></ParticleSystems></ParticleEffect>)",
       analyze + "<ParticleSystem> tag has no \"Name\" attribute"},
      {R"(<ParticleEffect Name="E"><Functions/><Morphs/><Particles/><ParticleSystems>
          <ParticleSystem Name="S"/></ParticleSystems></ParticleEffect>)",
       analyze + "<ParticleSystem> tag has no \"Template\" attribute"},
      {R"(<ParticleEffect Name="E"><Functions/><Morphs/><Particles/><ParticleSystems>
          <ParticleSystem Name="S" Template="Dot"/></ParticleSystems></ParticleEffect>)",
       analyze + "<ParticleSystem> tag \"Template\" attribute contains unknown Particle name "
                 "\"Dot\""},
      {with_parameters(R"(<Param Name="P" Dim="1"/>)"),
       param + "<Particle> tag contains invalid tag \"Param\""},
      {with_parameters(R"(<Parameter Dim="1"/>)"),
       param + "<Parameter> tag has no \"Name\" attribute"},
      {with_parameters(R"(<Parameter Name="P"/>)"),
       param + "<Parameter> tag has no \"Dim\" attribute"},
      {with_parameters(R"(<Parameter Name="P" Dim="7"/>)"),
       param + "<Parameter> tag \"Dim\" attribute value \"7\" is invalid"},
      {with_parameters(R"(<Parameter Name="P" Dim="1" Morph="Gone"/>)"),
       param + "<Parameter> tag \"Morph\" attribute contains unknown Morph name \"Gone\""},
      {with_parameters(R"(<Parameter Name="P" Dim="1"><Range/></Parameter>)"),
       param + "<Parameter> tag contains invalid tag <Range>"},
      {with_parameters(
           R"(<Parameter Name="P" Dim="1"><InitMorphs><Init/></InitMorphs></Parameter>)"),
       param + "<InitMorphs> tag contains invalid tag \"Init\""},
      {with_parameters(
           R"(<Parameter Name="P" Dim="1"><InitMorphs><InitMorph/></InitMorphs></Parameter>)"),
       param + "<InitMorph> tag has no \"Name\" attribute"},
      {with_parameters(
           R"(<Parameter Name="P" Dim="1"><InitMorphs><InitMorph Name="Gone"/></InitMorphs></Parameter>)"),
       param + "<InitMorph> tag \"Name\" attribute contains unknown Morph name \"Gone\""},
      {with_parameters(R"(<Parameter Name="P" Dim="1"><InitMorphs><InitMorph Name="Place">
          <Setting/></InitMorph></InitMorphs></Parameter>)"),
       param + "<InitMorph> tag contains invalid tag <Setting>"},
      {with_parameters(R"(<Parameter Name="P" Dim="1"><InitMorphs><InitMorph Name="Place">
          <Property/></InitMorph></InitMorphs></Parameter>)"),
       param + "<Property> tag has no \"Name\" attribute"},
      {with_parameters(R"(<Parameter Name="P" Dim="1"><InitMorphs><InitMorph Name="Place">
          <Property Name="Size">1</Property></InitMorph></InitMorphs></Parameter>)"),
       param + "<Property> tag \"Name\" attribute has invalid value \"Size\""},
      {with_parameters(R"(<Parameter Name="P" Dim="1"><InitMorphs><InitMorph Name="Place">
          <Property Name="Gone.Value">1</Property></InitMorph></InitMorphs></Parameter>)"),
       param + "<Property> tag \"Name\" attribute value \"Gone.Value\" contains unknown "
               "Function name"},
      {with_parameters(R"(<Parameter Name="P" Dim="1"><InitMorphs><InitMorph Name="Place">
          <Property Name="Still.Colour">1</Property></InitMorph></InitMorphs></Parameter>)"),
       param + "<Property> tag \"Name\" attribute value \"Still.Colour\" contains unknown "
               "parameter name"},
      {with_parameters(
           R"(<Parameter Name="P" Dim="2"><LiveValue>(0,0)..(1,1)</LiveValue></Parameter>)"),
       param + "<LiveValue> tag value \"(0,0)..(1,1)\" has invalid syntax"},
      {with_settings("<InitInterval>/0</InitInterval>"),
       analyze + "<InitInterval> tag value \"/0\" is invalid"},
      {with_settings("<ParticlesPerThrow>10001</ParticlesPerThrow>"),
       analyze + "<ParticleSystem> tag \"Sys\" throws more than 10000 particles at once"},
      {with_settings("<ThrowInterval>soon</ThrowInterval>"),
       "'soon' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    // A fresh effect for each case, so one failed load cannot affect the next case.
    ParticleEffect effect(random_);
    EXPECT_EQ(ErrorText([&] { effect.LoadFromText(c.xml); }), c.error) << c.xml;
  }
}

}  // namespace
}  // namespace sw::fx
