/*
 * Checks that ParsePeriodicExpression reads a sine expression into the fields of a PeriodicTerm,
 * and that PeriodicFunc evaluates such terms per component. Read by the cases below, a term is
 * g1·sin(a1·t + b1), with g3·sin(a3·t + b3) added inside the argument when nested, times sin(a2·t
 * + b2) when product, plus c. cos is read as sin with π/2 added to its phase. PeriodicFunc turns
 * the time in ms into seconds before it evaluates the terms. Its derivative is per second, and its
 * parameters write every component from the matching component of the given vector.
 */
#include "engine/fx/periodic_func.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fx_test_util.h"

namespace sw::fx {
namespace {

using testing::ErrorText;
// The phase added when cos(x) is stored as sin(x + π/2), as in "cos(t)" giving b1 = π/2.
constexpr float kHalfPi = static_cast<float>(std::numbers::pi / 2);

struct ExpressionCase {
  const char* text;
  PeriodicTerm term;
};

// Compares every field of the term, so a parse that sets a field it should not fails as well.
void ExpectTerm(const PeriodicTerm& actual, const PeriodicTerm& expected, const char* text) {
  SCOPED_TRACE(text);
  EXPECT_EQ(actual.product, expected.product);
  EXPECT_EQ(actual.nested, expected.nested);
  EXPECT_FLOAT_EQ(actual.g1, expected.g1);
  EXPECT_FLOAT_EQ(actual.a1, expected.a1);
  EXPECT_FLOAT_EQ(actual.b1, expected.b1);
  EXPECT_FLOAT_EQ(actual.a2, expected.a2);
  EXPECT_FLOAT_EQ(actual.b2, expected.b2);
  EXPECT_FLOAT_EQ(actual.g3, expected.g3);
  EXPECT_FLOAT_EQ(actual.a3, expected.a3);
  EXPECT_FLOAT_EQ(actual.b3, expected.b3);
  EXPECT_FLOAT_EQ(actual.c, expected.c);
}

// A term with no product or nested part; the fields not set keep the defaults of PeriodicTerm.
PeriodicTerm Term(float g1, float a1, float b1, float c) {
  PeriodicTerm term;
  term.g1 = g1;
  term.a1 = a1;
  term.b1 = b1;
  term.c = c;
  return term;
}

// Adds the second factor sin(a2·t + b2) to a term.
PeriodicTerm Product(PeriodicTerm term, float a2, float b2) {
  term.product = true;
  term.a2 = a2;
  term.b2 = b2;
  return term;
}

// Adds g3·sin(a3·t + b3) inside the argument of the first sine.
PeriodicTerm Nested(PeriodicTerm term, float g3, float a3, float b3) {
  term.nested = true;
  term.g3 = g3;
  term.a3 = a3;
  term.b3 = b3;
  return term;
}

// The argument of a sine must be linear in t. "0.5sin(4)" has no t, so a1 is 0. A bare number is c
// with g1 0. In the last case the outer sine's argument is only the nested sine, so a1 and b1 are
// 0.
TEST(PeriodicExpression, ReadsEachPartOfTheTerm) {
  const ExpressionCase cases[] = {
      {"5*sin(2*t+1)+3", Term(5, 2, 1, 3)},
      {"cos(t)", Term(1, 1, kHalfPi, 0)},
      {" Sin ( T ) ", Term(1, 1, 0, 0)},
      {"-sin(-t)", Term(-1, -1, 0, 0)},
      {"+2*cos(3*t-1)-0.5", Term(2, 3, -1 + kHalfPi, -0.5f)},
      {"sin(1-t*0.5)", Term(1, -0.5f, 1, 0)},
      {"0.5sin(4)", Term(0.5f, 0, 4, 0)},
      {"sin(2e-1*t)", Term(1, 0.2f, 0, 0)},
      {"2", Term(0, 0, 0, 2)},
      {"sin(t)*cos(2*t)+1", Product(Term(1, 1, 0, 1), 2, kHalfPi)},
      {"3*sin(2*t+0.5*sin(3*t+1)-1)", Nested(Term(3, 2, -1, 0), 0.5f, 3, 1)},
      {"sin(-cos(t)+4)", Nested(Term(1, 0, 4, 0), -1, 1, kHalfPi)},
      {"sin(sin(t))*sin(t)-2", Product(Nested(Term(1, 0, 0, -2), 1, 1, 0), 1, 0)},
  };
  for (const auto& c : cases) ExpectTerm(ParsePeriodicExpression(c.text), c.term, c.text);
}

// The argument rows name the argument alone, the bracket rows name the whole expression, and a bad
// factor or constant names its own text.
TEST(PeriodicExpression, FaultsNameTheExpressionOrArgument) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"sin(t*t)", "Invalid sine argument \"t*t\""},
      {"sin(t+2*t)", "Invalid sine argument \"t+2*t\""},
      {"sin(1+2)", "Invalid sine argument \"1+2\""},
      {"sin t", "Open bracket not found in expression \"sin t\""},
      {"2*sin(t)*cos", "Open bracket not found in expression \"2*sin(t)*cos\""},
      {"sin(t", "Mismatching brackets in expression \"sin(t\""},
      {"sin(t))+1", "Mismatching brackets in expression \"sin(t))+1\""},
      {"x*sin(t)", "'x' is not a valid floating point value"},
      {"sin(t)+y", "'+y' is not a valid floating point value"},
      {"", "'' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorText([&] { ParsePeriodicExpression(c.text); }), c.error) << c.text;
  }
}

TEST(PeriodicFunc, EvaluatesEachComponentInSeconds) {
  PeriodicFunc function;
  function.SetDim(3);
  function.Terms[0] = ParsePeriodicExpression("5*sin(2*t+1)+3");
  function.Terms[1] = ParsePeriodicExpression("cos(t)");
  function.Terms[2] = ParsePeriodicExpression("sin(t)*sin(2*t+0.5)");
  const Vector3 at_zero = function.GetValue(0, false);
  EXPECT_NEAR(at_zero[0], 5 * std::sin(1.0) + 3, 1e-5);
  EXPECT_NEAR(at_zero[1], 1.0, 1e-6);
  EXPECT_NEAR(at_zero[2], 0.0, 1e-6);
  const double s = 0.75;
  // 750 ms is read as s = 0.75 seconds.
  const Vector3 later = function.GetValue(750, false);
  EXPECT_NEAR(later[0], 5 * std::sin(2 * s + 1) + 3, 1e-5);
  EXPECT_NEAR(later[1], std::cos(s), 1e-6);
  EXPECT_NEAR(later[2], std::sin(s) * std::sin(2 * s + 0.5), 1e-6);
}

// The slope is checked against a central difference of each term's own Value, taken over 0.1 ms
// either side, at three times including 0.
TEST(PeriodicFunc, DerivativeIsTheSlopePerSecond) {
  PeriodicFunc function;
  function.SetDim(2);
  function.Terms[0] = ParsePeriodicExpression("2*sin(3*t+0.5*cos(2*t)+1)*cos(t)+4");
  function.Terms[1] = ParsePeriodicExpression("sin(t)");
  for (uint32_t t : {0u, 400u, 1700u}) {
    const double s = t * 0.001, h = 1e-4;
    for (int i = 0; i < 2; ++i) {
      const double numeric =
          (function.Terms[i].Value(s + h) - function.Terms[i].Value(s - h)) / (2 * h);
      EXPECT_NEAR(function.GetValue(t, true)[i], numeric, 1e-3) << "t " << t;
    }
  }
}

// Parameter indexes run over the term's fields with g1 at 1 and c at 9, and SetParamByName writes
// component i of every term from component i of the vector.
TEST(PeriodicFunc, SetParamWritesEveryComponentFromItsOwn) {
  PeriodicFunc function;
  EXPECT_EQ(function.GetParamIdx("g1"), 1);
  EXPECT_EQ(function.GetParamIdx("c"), 9);
  function.SetParamByName("a1", {1, 2, 3});
  function.SetParamByName("c", {7, 8, 9});
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(function.Terms[i].a1, static_cast<float>(i + 1));
    EXPECT_FLOAT_EQ(function.Terms[i].c, static_cast<float>(i + 7));
  }
  // A new function is sin(s) in every component.
  EXPECT_NEAR(PeriodicFunc().GetValue(500, false)[1], std::sin(0.5), 1e-6);
}

}  // namespace
}  // namespace sw::fx
