/*
 * Evaluates the sine terms of a periodic function and their slopes, one term per component. It
 * also maps the nine coefficient names to parameter indices 1..9, so that one SetParam writes the
 * same coefficient in all three terms. GetValue turns engine time in milliseconds into seconds
 * before it evaluates each term up to Dim. Names outside the nine, and indices outside 1..9, go to
 * MorphFunc.
 */
#include "engine/fx/periodic_func.h"

#include <cmath>

namespace sw::fx {

namespace {

constexpr std::string_view kParamNames[] = {"g1", "a1", "b1", "a2", "b2", "g3", "a3", "b3", "c"};

// Index is 1-based in kParamNames order, so 1 gives g1 and 9 gives c; it is not checked here, and
// SetParam only calls it for 1..9.
float& TermParam(PeriodicTerm& term, int index) {
  float* const fields[] = {&term.g1, &term.a1, &term.b1, &term.a2, &term.b2,
                           &term.g3, &term.a3, &term.b3, &term.c};
  return *fields[index - 1];
}

}  // namespace

double PeriodicTerm::Value(double s) const {
  const double inner = nested ? g3 * std::sin(a3 * s + b3) : 0.0;
  double v = g1 * std::sin(a1 * s + inner + b1);
  if (product) v *= std::sin(a2 * s + b2);
  return v + c;
}

// Chain rule through the phase, whose slope is a1 plus g3 a3 cos(a3 s + b3) when nested; the
// product rule adds main times the slope of the second sine. The constant c drops out.
double PeriodicTerm::Derivative(double s) const {
  const double inner = nested ? g3 * std::sin(a3 * s + b3) : 0.0;
  const double inner_slope = nested ? g3 * a3 * std::cos(a3 * s + b3) : 0.0;
  const double phase = a1 * s + inner + b1;
  const double main = g1 * std::sin(phase);
  const double main_slope = g1 * std::cos(phase) * (a1 + inner_slope);
  if (!product) return main_slope;
  return main_slope * std::sin(a2 * s + b2) + main * a2 * std::cos(a2 * s + b2);
}

bool PeriodicFunc::Assign(const BaseObject* source) {
  if (!MorphFunc::Assign(source)) return false;
  const auto& from = static_cast<const PeriodicFunc&>(*source);
  // All three terms are copied whatever Dim is; Dim only limits what GetValue reads.
  for (int i = 0; i < 3; ++i) Terms[i] = from.Terms[i];
  return true;
}

int PeriodicFunc::GetParamIdx(std::string_view name) const {
  for (int i = 0; i < 9; ++i) {
    if (kParamNames[i] == name) return i + 1;
  }
  return MorphFunc::GetParamIdx(name);
}

void PeriodicFunc::SetParam(int index, const Vector3& value) {
  if (index < 1 || index > 9) return MorphFunc::SetParam(index, value);
  for (int i = 0; i < 3; ++i) TermParam(Terms[i], index) = value[i];
}

Vector3 PeriodicFunc::GetValue(uint32_t t, bool derivative) const {
  // Milliseconds to seconds: t = 1500 gives s = 1.5.
  const double s = t * 0.001;
  Vector3 result;
  for (int i = 0; i < Dim(); ++i) {
    result[i] = static_cast<float>(derivative ? Terms[i].Derivative(s) : Terms[i].Value(s));
  }
  return result;
}

}  // namespace sw::fx
