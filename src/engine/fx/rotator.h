// Turning in space: a pattern of turns about the x, y and z axes, each through a pivot, by a
// constant angle or by a component of the morph's Rotation, combined into one matrix.
#pragma once

#include <string_view>
#include <vector>

#include "engine/fx/base_object.h"
#include "engine/fx/vector3.h"

namespace sw::fx {

// A 4 x 4 matrix for row vectors: v' = (x, y, z, 1) M, so M = A B turns by A first.
struct Matrix4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  Matrix4 operator*(const Matrix4& other) const;
  Vector3 Apply(const Vector3& v) const;
};

class Rotator final : public BaseObject {
 public:
  static constexpr const char* kClassName = "TKepRotator";
  Rotator() : BaseObject(kClassName) {}
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<BaseObject> Create() const override { return std::make_unique<Rotator>(); }
  bool Assign(const BaseObject* source) override;

  // Items separated by commas: "X=0.5", "y[2]", or a pivot "(x,y,z)" for the items after it.
  void SetRotationPattern(std::string_view pattern);
  // Angles in radians; an item with parameter index n takes component n.
  void SetRotation(const Vector3& angles);

  const Matrix4& Matrix() const { return combined_; }
  Vector3 Rotate(const Vector3& v) const { return combined_.Apply(v); }

 private:
  struct Item {
    char axis = 'X';
    int parameter = 0;  // 1..3 takes that component of the rotation; 0 keeps `angle`
    float angle = 0.0f;
    Vector3 pivot;
    Matrix4 matrix;
  };

  void AddItem(std::string_view text, const Vector3& pivot);
  void Combine();

  std::vector<Item> items_;
  Vector3 angles_;
  Matrix4 combined_;
};

}  // namespace sw::fx
