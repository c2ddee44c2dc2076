/*
 * Builds one transform matrix from a rotation pattern. SetRotationPattern splits the text into
 * items, and AddItem reads each item's axis, constant angle or parameter index, and the pivot in
 * force. Combine then multiplies the items' pivot turns in pattern order into combined_, which
 * Matrix and Rotate expose. SetRotation stores the angles that parameterised items take and
 * recombines, as SetRotationPattern does, so combined_ is current after either call.
 */
#include "engine/fx/rotator.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "engine/fx/fx_error.h"
#include "engine/fx/number_text.h"

namespace sw::fx {

namespace {

// Turning about one axis in the engine's sense: about z it is the flat turn of TurnInPlane.
Matrix4 AxisTurn(char axis, float angle) {
  // The pair (a, b) is the two axes that turn: X turns y into z, Y turns z into x, Z turns x into
  // y.
  const float c = std::cos(angle), s = std::sin(angle);
  // The two axes that turn into each other, in the order x -> y -> z -> x.
  const int a = axis == 'X' ? 1 : axis == 'Y' ? 2 : 0;
  const int b = (a + 1) % 3;
  Matrix4 turn;
  // With row vectors this gives v'_a = v_a cos + v_b sin and v'_b = -v_a sin + v_b cos, which is
  // TurnInPlane's formula when a is x and b is y.
  turn.m[a][a] = c;
  turn.m[b][a] = s;
  turn.m[a][b] = -s;
  turn.m[b][b] = c;
  return turn;
}

Matrix4 Translation(const Vector3& by) {
  Matrix4 move;
  // With row vectors the shift sits in the bottom row, which Apply adds to each component.
  for (int i = 0; i < 3; ++i) move.m[3][i] = by[i];
  return move;
}

Matrix4 TurnAboutPivot(char axis, float angle, const Vector3& pivot) {
  // The pivot is moved to the origin, the turn is made, and the pivot is moved back; the leftmost
  // factor acts first. With pivot (1,0,0) and a Z turn of pi/2, the point (2,0,0) becomes (1,0,0),
  // then (0,-1,0), then (1,-1,0).
  return Translation({-pivot[0], -pivot[1], -pivot[2]}) * AxisTurn(axis, angle) *
         Translation(pivot);
}

}  // namespace

Matrix4 Matrix4::operator*(const Matrix4& other) const {
  Matrix4 product;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += m[row][k] * other.m[k][column];
      product.m[row][column] = sum;
    }
  }
  return product;
}

Vector3 Matrix4::Apply(const Vector3& v) const {
  Vector3 result;
  for (int column = 0; column < 3; ++column) {
    // The vector is taken with w = 1, and the fourth column is not used, so there is no division
    // by w.
    result[column] = v[0] * m[0][column] + v[1] * m[1][column] + v[2] * m[2][column] + m[3][column];
  }
  return result;
}

bool Rotator::Assign(const BaseObject* source) {
  if (!BaseObject::Assign(source)) return false;
  const auto& from = static_cast<const Rotator&>(*source);
  items_ = from.items_;
  angles_ = from.angles_;
  combined_ = from.combined_;
  return true;
}

void Rotator::SetRotationPattern(std::string_view pattern) {
  std::string text;
  for (char ch : pattern) {
    // Only spaces are dropped; other blanks stay in the item text.
    if (ch != ' ') text += ch;
  }
  items_.clear();
  Vector3 pivot;
  // Items end at commas outside parentheses: a pivot's own commas belong to it.
  size_t start = 0;
  int depth = 0;
  // i runs one past the end, so a last item with no trailing comma is still taken.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != ',') {
      depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
      continue;
    }
    // A comma inside parentheses belongs to a pivot and does not end the item.
    if (i < text.size() && depth > 0) continue;
    const std::string_view item = std::string_view(text).substr(start, i - start);
    start = i + 1;
    if (item.empty()) continue;
    const size_t open = item.find('(');
    if (open != std::string_view::npos) {
      // A pivot item adds no turn; its pivot holds for every later item until the next pivot. Each
      // call starts again from (0,0,0).
      pivot = StrToVect(item.substr(open + 1, item.find(')', open) - open - 1));
    } else {
      AddItem(item, pivot);
    }
  }
  Combine();
}

void Rotator::AddItem(std::string_view text, const Vector3& pivot) {
  Item item;
  // The first character names the axis, in either case.
  item.axis = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (item.axis != 'X' && item.axis != 'Y' && item.axis != 'Z') {
    throw EffectError("[TKepRotator.AddItem]: Invalid base axis value " +
                      Quoted(text.substr(0, 1)));
  }
  item.pivot = pivot;
  const size_t open = text.find('[');
  if (open != std::string_view::npos) {
    const size_t close = text.find(']', open);
    const std::optional<int32_t> index = ParseInt(text.substr(open + 1, close - open - 1));
    // Both brackets must be there, and the index must be 1, 2 or 3.
    if (close == std::string_view::npos || !index || *index < 1 || *index > 3) {
      throw EffectError(
          "[TKepRotator.SetRotationPattern]: Invalid rotation pattern parameter index");
    }
    item.parameter = *index;
  }
  const size_t equals = text.find('=');
  if (equals != std::string_view::npos) {
    // The angle text ends at a later '[' if there is one: "X=0.5[2]" gives angle 0.5 and parameter
    // 2, though Combine then uses the parameter instead.
    const size_t end = text.find('[', equals);
    item.angle = static_cast<float>(StrToFloat(text.substr(equals + 1, end - equals - 1)));
  }
  items_.push_back(item);
}

void Rotator::SetRotation(const Vector3& angles) {
  angles_ = angles;
  Combine();
}

void Rotator::Combine() {
  combined_ = Matrix4();
  for (Item& item : items_) {
    // A parameterised item takes its component of the last SetRotation angles; the others take
    // their constant angle.
    const float angle = item.parameter > 0 ? angles_[item.parameter - 1] : item.angle;
    item.matrix = TurnAboutPivot(item.axis, angle, item.pivot);
    // combined_ = item1 * item2 * ..., so the first item in the pattern acts first.
    combined_ = combined_ * item.matrix;
  }
}

}  // namespace sw::fx
