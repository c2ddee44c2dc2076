/*
 * Compiles path scripts into PiecewiseFunc objects and checks the segments they produce, with
 * their kind, control points, length and duration. It also checks the value and slope that
 * GetValue returns for a time in ms, and what comes after the path's end. Every test builds its
 * function through Compiled, then reads Segments, TotalDuration, TotalLength or GetValue. Later
 * tests move points through the parameter calls and compare the result with a path written with
 * the point already there. Errors are checked by the text that ErrorText collects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/fx/piecewise_func.h"
#include "fx_test_util.h"

namespace sw::fx {
namespace {

using testing::ErrorText;
using testing::ExpectNear;

// A fresh function compiled from one script; the error tests wrap this call in ErrorText, so the
// text they expect must come out of SetScript.
std::unique_ptr<PiecewiseFunc> Compiled(const std::string& script) {
  auto function = std::make_unique<PiecewiseFunc>();
  function->SetScript(script);
  return function;
}

TEST(PathScript, TheMoveEffectScriptIsOneLinearSegment) {
  const auto path = Compiled("Set Linear; Set Timing 0.3; Path (100,200) (400,200); Ending Stop;");
  ASSERT_EQ(path->Segments().size(), 1u);
  EXPECT_EQ(path->Segments()[0].kind, SegmentKind::Linear);
  // An unsigned timing is the segment's time in seconds, so 0.3 gives 300 ms; the chord from x 100
  // to 400 gives the length 300. Half way through, at 150 ms, the value is (250,200).
  EXPECT_EQ(path->TotalDuration(), 300u);
  EXPECT_FLOAT_EQ(path->TotalLength(), 300.0f);
  ExpectNear(path->GetValue(0, false), {100, 200});
  ExpectNear(path->GetValue(150, false), {250, 200});
  ExpectNear(path->GetValue(300, false), {400, 200});
  // No vector was given, so after the end the value is (0, 0).
  ExpectNear(path->GetValue(301, false), {0, 0});
}

// Each row lists the expected duration of every segment in order. Without a timing a segment takes
// 1000 ms, and a timing of 0 gives 0. A quoted timing after a point applies to the segment that
// starts there: "0.5" gives 500, and "+2" over 10 units gives 5. The global 0.25 gives 250 in
// between. A second Path statement replaces the first, so only its two 1000 ms segments remain.
TEST(PathScript, TimingDecidesEachSegmentsDuration) {
  const struct {
    const char* script;
    std::vector<uint32_t> durations;
  } cases[] = {
      // A "+" makes the timing a speed in units per ms: 300 units at 0.5 take 600 ms.
      {"Set Linear; Set Timing +0.5; Path (100,200) (400,200);", {600}},
      {"Set Linear; Set Timing -0.5; Path (0,0) (0,100);", {200}},
      {"Set Linear; Set Timing +0.0000001; Path (0,0) (0,100);", {0}},
      {"Set Linear; Path (0,0) (3,4) (6,8);", {1000, 1000}},
      {"Set Linear; Set Timing 0.25; Path (0,0)\"0.5\" (10,0) (20,0)\"+2\" (30,0);", {500, 250, 5}},
      {"Set Linear; Set Timing 2; Path (0,0) (1,0); Set Timing 1; Path (0,0) (1,0) (2,0);",
       {1000, 1000}},
      {"Set Timing 0; Path (0,0) (5,0) (9,9);", {0, 0}},
  };
  for (const auto& c : cases) {
    const auto path = Compiled(c.script);
    std::vector<uint32_t> durations;
    // Only the durations are compared, so a row fails on a wrong count of segments as well as on a
    // wrong value.
    for (const PathSegment& segment : path->Segments()) durations.push_back(segment.duration);
    EXPECT_EQ(durations, c.durations) << c.script;
  }
}

TEST(PathScript, StatementsNeedTheirSemicolonAndTwoPoints) {
  // A statement without its closing semicolon is not read, a path needs at least two points, and
  // empty or unknown statements make no segments.
  EXPECT_TRUE(Compiled("Set Linear; Path (0,0) (10,0)")->Segments().empty());
  EXPECT_TRUE(Compiled("Path (5,5);")->Segments().empty());
  EXPECT_TRUE(Compiled("")->Segments().empty());
  EXPECT_TRUE(Compiled("Path;;Ending;Walk (1,1) (2,2);")->Segments().empty());
  // With no segments at all, GetValue still answers and gives (0,0).
  ExpectNear(Compiled("Path;")->GetValue(100, false), {0, 0});
  // Keywords and words are read in any case.
  const auto shouted = Compiled("SET LINEAR; PATH (0,0) (3,4); ENDING STOP (1,1);");
  ASSERT_EQ(shouted->Segments().size(), 1u);
  EXPECT_FLOAT_EQ(shouted->TotalLength(), 5.0f);
  // (0,0) to (3,4) is 5 long and takes the default 1000 ms, so at 1001 the path has ended and the
  // Stop vector (1,1) is the value.
  ExpectNear(shouted->GetValue(1001, false), {1, 1});
}

// The path lasts 600 ms. With no ending, 450 falls 150 ms into the second segment, giving
// (300,150). Loop takes 700 as 100 and 1200 as 0. Reverse runs back from 600, so 700 is as at 500,
// and from 1200 it goes forward again. ReverseStop is back at the start at 1200 and holds its
// vector from 1201.
TEST(PathScript, EndingsDecideTheValueAfterThePath) {
  // Two linear segments of 300 ms: (0,0) to (300,0) to (300,300).
  const char* path = "Set Linear; Set Timing 0.3; Path (0,0) (300,0) (300,300); ";
  const struct {
    const char* ending;
    uint32_t t;
    Vector3 value;
  } cases[] = {
      {"", 450, {300, 150}},
      {"", 700, {0, 0}},
      {"Ending Stop (7,8);", 700, {7, 8}},
      {"Ending Loop;", 700, {100, 0}},       // as at 100 ms
      {"Ending Loop;", 1200, {0, 0}},        // as at 0 ms
      {"Ending Reverse;", 700, {300, 200}},  // as at 500 ms
      {"Ending Reverse;", 1300, {100, 0}},   // forward again, as at 100 ms
      {"Ending ReverseStop (1,2);", 700, {300, 200}},
      {"Ending ReverseStop (1,2);", 1200, {0, 0}},
      {"Ending ReverseStop (1,2);", 1201, {1, 2}},
      {"Ending Loop; Ending Stop;", 700, {100, 0}},  // a word without a vector changes nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ending);
    const auto function = Compiled(std::string(path) + c.ending);
    ExpectNear(function->GetValue(c.t, false), c.value);
  }
}

// A path with no duration gives its first point for Loop and Reverse alike, at any time.
TEST(PathScript, LoopingAPathOfNoDurationStaysAtItsStart) {
  for (const char* ending : {"Ending Loop;", "Ending Reverse;"}) {
    const auto path =
        Compiled(std::string("Set Linear; Set Timing 0; Path (4,5) (9,9); ") + ending);
    ExpectNear(path->GetValue(100, false), {4, 5});
  }
}

TEST(PathScript, CurvesMeetingAtAPointShareItsTangent) {
  // Point 1 lies between (0,0) and (100,100): both handles there point along (1,1), 0.4 of
  // each chord (100) long; the path's ends keep their control points at a third of the chord.
  const auto path = Compiled("Set Bezier; Path (0,0) (100,0) (100,100);");
  ASSERT_EQ(path->Segments().size(), 2u);
  // h is the side of a handle 40 long along (1,1): 40 / sqrt(2) on each axis, so 0.4 of the 100
  // long chord. The handle into point 1 is (100,0) minus (h,h), and the handle out of it is
  // (100,0) plus (h,h).
  const float h = 40.0f / std::sqrt(2.0f);
  const PathSegment& first = path->Segments()[0];
  EXPECT_EQ(first.kind, SegmentKind::Bezier);
  ExpectNear(first.p1, {100.0f / 3, 0});
  ExpectNear(first.p2, {100 - h, -h});
  const PathSegment& second = path->Segments()[1];
  ExpectNear(second.p1, {100 + h, h});
  ExpectNear(second.p2, {100, 200.0f / 3});
}

// No Set statement is given, so these segments are curves by default.
TEST(PathScript, AnglesTurnAndCorrectionsScaleTheHandlesOfTheirPoint) {
  const float h = 40.0f / std::sqrt(2.0f);
  // Turned by 90 degrees, (h, h) becomes (h, -h).
  const auto turned = Compiled("Path (0,0) (100,0)[90] (100,100);");
  ExpectNear(turned->Segments()[0].p2, {100 - h, h});
  ExpectNear(turned->Segments()[1].p1, {100 + h, -h});
  // With two angles, the first turns only the handle of the segment ending at the point, and the
  // second only the handle of the segment starting there.
  const auto apart = Compiled("Path (0,0) (100,0)[0,90] (100,100);");
  ExpectNear(apart->Segments()[0].p2, {100 - h, -h});
  ExpectNear(apart->Segments()[1].p1, {100 + h, -h});
  // Corrections 0.5 and 2 make the handles 20 and 80 long; settings reach later points too.
  const auto scaled = Compiled("Path (0,0) (100,0){0.5,2} (100,100);");
  ExpectNear(scaled->Segments()[0].p2, {100 - h / 2, -h / 2});
  ExpectNear(scaled->Segments()[1].p1, {100 + 2 * h, 2 * h});
  // Set statements reach every later point, but the path's two ends keep their third-of-chord
  // control points, so only point 1's handles show the change.
  const auto set = Compiled(
      "Set FirstAngle 90; Set SecondAngle 0; Set PosCorrectionFirst 0.5; Path (0,0) (100,0) "
      "(100,100);");
  ExpectNear(set->Segments()[0].p2, {100 - h / 2, h / 2});
  ExpectNear(set->Segments()[1].p1, {100 + h, h});
}

TEST(PathScript, ACurveBesideAStraightPieceFollowsItsOwnChord) {
  // ".." after point 1 makes only the segment starting there a curve. Its first handle ignores the
  // straight piece before it and lies along its own chord (0,100): 0.4 of 100 gives (100,40).
  const auto path = Compiled("Set Linear; Path (0,0) (100,0).. (100,100);");
  ASSERT_EQ(path->Segments().size(), 2u);
  EXPECT_EQ(path->Segments()[0].kind, SegmentKind::Linear);
  EXPECT_EQ(path->Segments()[1].kind, SegmentKind::Bezier);
  ExpectNear(path->Segments()[1].p1, {100, 40});
  ExpectNear(path->Segments()[1].p2, {100, 200.0f / 3});
  // "--" after the first point makes the segment starting there straight, while the next one stays
  // a curve.
  const auto back = Compiled("Path (0,0)-- (100,0) (100,100);");
  EXPECT_EQ(back->Segments()[0].kind, SegmentKind::Linear);
  EXPECT_EQ(back->Segments()[1].kind, SegmentKind::Bezier);
}

TEST(PathScript, BezierLengthIsTheArcLength) {
  // "+0.1" is a speed of 0.1 units per ms, so each duration is the arc length divided by 0.1,
  // rounded.
  const auto path = Compiled("Set Timing +0.1; Path (0,0) (100,0) (100,100);");
  // The arc length summed from many short chords of the curve itself.
  for (const PathSegment& segment : path->Segments()) {
    double sum = 0.0;
    Vector3 previous = segment.p0;
    const int steps = 20000;
    for (int i = 1; i <= steps; ++i) {
      const double u = static_cast<double>(i) / steps, v = 1 - u;
      Vector3 point;
      for (int k = 0; k < 2; ++k) {
        point[k] = static_cast<float>(segment.p0[k] * v * v * v + 3 * segment.p1[k] * u * v * v +
                                      3 * segment.p2[k] * u * u * v + segment.p3[k] * u * u * u);
      }
      sum += std::hypot(point[0] - previous[0], point[1] - previous[1]);
      previous = point;
    }
    EXPECT_NEAR(segment.length, sum, 1e-2);
    EXPECT_EQ(segment.duration, static_cast<uint32_t>(std::lround(segment.length / 0.1)));
  }
  // A straight curve measures its chord.
  EXPECT_NEAR(Compiled("Path (0,0) (30,40);")->TotalLength(), 50.0f, 1e-4);
}

TEST(PathScript, BezierValueAndSlopeFollowTheCurve) {
  // Timing 1 gives each segment 1000 ms, so 500 ms is u = 0.5 of the first segment and 1300 ms is
  // u = 0.3 of the second.
  const auto path = Compiled("Set Timing 1; Path (0,0) (100,0) (100,100);");
  const PathSegment& first = path->Segments()[0];
  // u = 0.5: (P0 + 3 P1 + 3 P2 + P3) / 8.
  Vector3 middle;
  for (int k = 0; k < 2; ++k) {
    middle[k] = (first.p0[k] + 3 * first.p1[k] + 3 * first.p2[k] + first.p3[k]) / 8;
  }
  ExpectNear(path->GetValue(500, false), middle);
  // The slope is per unit of u: the change over 2 ms times 1000 / 2.
  const Vector3 before = path->GetValue(1299, false), after = path->GetValue(1301, false);
  const Vector3 slope = path->GetValue(1300, true);
  EXPECT_NEAR(slope[0], (after[0] - before[0]) * 500, 0.05);
  EXPECT_NEAR(slope[1], (after[1] - before[1]) * 500, 0.05);
  // For a straight segment the slope per unit of u is its chord: (4,5) - (1,1) = (3,4).
  ExpectNear(Compiled("Set Linear; Path (1,1) (4,5);")->GetValue(10, true), {3, 4});
}

TEST(PathScript, MovingAPointGivesTheSamePathAsWritingItThere) {
  // Point 2 carries an angle of 20, which must still apply after the point moves.
  const auto moved =
      Compiled("Set Timing +0.2; Path (0,0) (100,0) (150,80)[20] (100,160) (0,200) (-50,100);");
  EXPECT_EQ(moved->GetParamIdx("Path[2]"), 2);
  // Moving the point must give again the handles, lengths and durations of its neighbours, and of
  // the segments whose handles depend on it, as if it had been written there.
  moved->SetParamByName("[2]", {170, 60, 0});
  const auto written =
      Compiled("Set Timing +0.2; Path (0,0) (100,0) (170,60)[20] (100,160) (0,200) (-50,100);");
  ASSERT_EQ(moved->Segments().size(), written->Segments().size());
  for (size_t i = 0; i < written->Segments().size(); ++i) {
    SCOPED_TRACE(i);
    ExpectNear(moved->Segments()[i].p1, written->Segments()[i].p1);
    ExpectNear(moved->Segments()[i].p2, written->Segments()[i].p2);
    EXPECT_NEAR(moved->Segments()[i].length, written->Segments()[i].length, 1e-3);
    EXPECT_EQ(moved->Segments()[i].duration, written->Segments()[i].duration);
  }
  EXPECT_EQ(moved->TotalDuration(), written->TotalDuration());
  // The last point only ends a segment; past it there is no point to move.
  moved->SetParam(5, {0, 0, 0});
  ExpectNear(moved->Segments()[4].p3, {0, 0});
  EXPECT_EQ(ErrorText([&] { moved->SetParam(6, {}); }),
            "[TKepMorpFunc.SetParam]: Invalid TKepPiecewiseFunc function "
            "\"KepPiecewiseFunc_Default\" parameter index 6");
}

// Each bad number is reported by its own text, whether it comes from a timing, a point, an angle
// or an ending vector.
TEST(PathScript, BadNumbersNameTheirText) {
  EXPECT_EQ(ErrorText([] { Compiled("Set Timing fast;"); }),
            "'fast' is not a valid floating point value");
  EXPECT_EQ(ErrorText([] { Compiled("Path (0,0) (1,2,3,4);"); }),
            "[StrToVect]: \"1,2,3,4\" string-to-vector convertation failed");
  EXPECT_EQ(ErrorText([] { Compiled("Path (0,0)[a] (1,1);"); }),
            "'a' is not a valid floating point value");
  EXPECT_EQ(ErrorText([] { Compiled("Ending Stop (x);"); }),
            "'x' is not a valid floating point value");
}

}  // namespace
}  // namespace sw::fx
