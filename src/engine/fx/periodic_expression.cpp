// The expression language of periodic functions: at most a main sine, an inner sine in its
// phase, a second sine as a factor, and a constant, each written in t.
#include <cctype>
#include <numbers>
#include <string>

#include "engine/fx/fx_error.h"
#include "engine/fx/number_text.h"
#include "engine/fx/periodic_func.h"

namespace sw::fx {

namespace {

constexpr float kQuarterTurn = static_cast<float>(std::numbers::pi / 2.0);

struct Linear {
  float slope = 0.0f;
  float offset = 0.0f;
};

// Where the next "sin" or "cos" starts, and whether it is a cosine.
struct SineWord {
  size_t at = std::string::npos;
  bool cosine = false;
};

SineWord FindSine(std::string_view text) {
  const size_t sin_at = text.find("sin");
  const size_t cos_at = text.find("cos");
  if (cos_at < sin_at) return {cos_at, true};
  return {sin_at, false};
}

bool IsSign(std::string_view text, size_t i) {
  if (text[i] != '+' && text[i] != '-') return false;
  // The sign of an exponent (2e-3) splits nothing.
  const bool exponent =
      i >= 2 && text[i - 1] == 'e' &&
      (std::isdigit(static_cast<unsigned char>(text[i - 2])) || text[i - 2] == '.');
  return !exponent;
}

// A factor such as "5*", "-", "" or "0.5": a lone sign means one.
float Factor(std::string_view text) {
  if (!text.empty() && text.back() == '*') text.remove_suffix(1);
  if (text.empty() || text == "+") return 1.0f;
  if (text == "-") return -1.0f;
  return static_cast<float>(StrToFloat(text));
}

// "2*t+1", "1-t", "t*0.5", "-t", "3": the part with t is the slope, the other the offset.
Linear ParseLinear(std::string_view argument) {
  size_t t_count = 0;
  for (char ch : argument) t_count += ch == 't';
  if (t_count > 1) throw EffectError("Invalid sine argument " + Quoted(argument));

  size_t split = std::string_view::npos;
  for (size_t i = argument.size(); i-- > 1;) {
    if (IsSign(argument, i)) {
      split = i;
      break;
    }
  }
  const std::string_view left = argument.substr(0, split);
  const std::string_view right =
      split == std::string_view::npos ? std::string_view() : argument.substr(split);
  const bool left_has_t = left.find('t') != std::string_view::npos;
  const std::string_view slope_part = left_has_t ? left : right;
  const std::string_view offset_part = left_has_t ? right : left;
  if (!slope_part.empty() && slope_part.find('t') == std::string_view::npos) {
    // Two parts and neither holds t: there is no slope to take.
    throw EffectError("Invalid sine argument " + Quoted(argument));
  }

  Linear result;
  if (!offset_part.empty()) result.offset = static_cast<float>(StrToFloat(offset_part));
  if (!slope_part.empty()) {
    // Take the t and the "*" that joins it to its factor out; what stays is the factor.
    std::string factor(slope_part);
    const size_t t_at = factor.find('t');
    factor.erase(t_at, 1);
    if (t_at < factor.size() && factor[t_at] == '*') {
      factor.erase(t_at, 1);
    } else if (t_at > 0 && factor[t_at - 1] == '*') {
      factor.erase(t_at - 1, 1);
    }
    result.slope = Factor(factor);
  }
  return result;
}

class ExpressionParser {
 public:
  explicit ExpressionParser(std::string_view expression) : expression_(expression) {
    for (char ch : expression) {
      if (static_cast<unsigned char>(ch) > ' ') {
        text_ += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      }
    }
  }

  PeriodicTerm Parse() {
    PeriodicTerm term;
    term.g1 = 0.0f;
    term.a1 = 0.0f;
    const std::string_view text = text_;
    const SineWord main = FindSine(text);
    if (main.at == std::string::npos) {
      term.c = static_cast<float>(StrToFloat(text));
      return term;
    }
    CheckBrackets();

    term.g1 = Factor(text.substr(0, main.at));
    const size_t main_close = CloseOf(main.at);
    ParseMainArgument(text.substr(main.at + 4, main_close - main.at - 4), term);
    if (main.cosine) term.b1 += kQuarterTurn;

    std::string_view rest = text.substr(main_close + 1);
    const SineWord second = FindSine(rest);
    if (second.at != std::string::npos) {
      const size_t second_at = main_close + 1 + second.at;
      const size_t second_close = CloseOf(second_at);
      const Linear factor = ParseLinear(text.substr(second_at + 4, second_close - second_at - 4));
      term.product = true;
      term.a2 = factor.slope;
      term.b2 = factor.offset + (second.cosine ? kQuarterTurn : 0.0f);
      rest = text.substr(second_close + 1);
    }
    if (!rest.empty()) term.c = static_cast<float>(StrToFloat(rest));
    return term;
  }

 private:
  void CheckBrackets() const {
    int depth = 0;
    for (char ch : text_) {
      depth += ch == '(' ? 1 : ch == ')' ? -1 : 0;
      if (depth < 0) break;
    }
    if (depth != 0) {
      throw EffectError("Mismatching brackets in expression " + Quoted(expression_));
    }
  }

  // The closing bracket of the sine word at `word_at`, whose bracket must open right after it.
  size_t CloseOf(size_t word_at) const {
    const size_t open = word_at + 3;
    if (open >= text_.size() || text_[open] != '(') {
      throw EffectError("Open bracket not found in expression " + Quoted(expression_));
    }
    int depth = 0;
    for (size_t i = open; i < text_.size(); ++i) {
      depth += text_[i] == '(' ? 1 : text_[i] == ')' ? -1 : 0;
      if (depth == 0) return i;
    }
    throw EffectError("Mismatching brackets in expression " + Quoted(expression_));
  }

  // The main sine's argument: linear in t, possibly with a sine of its own in it.
  void ParseMainArgument(std::string_view argument, PeriodicTerm& term) const {
    const SineWord inner = FindSine(argument);
    if (inner.at == std::string::npos) {
      const Linear phase = ParseLinear(argument);
      term.a1 = phase.slope;
      term.b1 = phase.offset;
      return;
    }
    size_t factor_at = 0;
    for (size_t i = inner.at; i-- > 0;) {
      if (IsSign(argument, i)) {
        factor_at = i;
        break;
      }
    }
    const size_t argument_at = static_cast<size_t>(argument.data() - text_.data());
    const size_t inner_close = CloseOf(argument_at + inner.at) - argument_at;
    const Linear inner_phase =
        ParseLinear(argument.substr(inner.at + 4, inner_close - inner.at - 4));
    term.nested = true;
    term.g3 = Factor(argument.substr(factor_at, inner.at - factor_at));
    term.a3 = inner_phase.slope;
    term.b3 = inner_phase.offset + (inner.cosine ? kQuarterTurn : 0.0f);

    const std::string remainder =
        std::string(argument.substr(0, factor_at)) + std::string(argument.substr(inner_close + 1));
    const Linear phase = ParseLinear(remainder);
    term.a1 = phase.slope;
    term.b1 = phase.offset;
  }

  std::string_view expression_;
  std::string text_;
};

}  // namespace

PeriodicTerm ParsePeriodicExpression(std::string_view expression) {
  return ExpressionParser(expression).Parse();
}

}  // namespace sw::fx
