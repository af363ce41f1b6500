#pragma once
// Position, rotation (Euler degrees, applied z then x then y) and scale, relative to the parent.
// Facing left is rotation (0, 180, 0): it mirrors children in x.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/math.h"

namespace eng {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}

  Object& object() const { return owner_; }
  Transform* parent() const;

  const Vec3& localPosition() const { return localPosition_; }
  const Vec3& localEulerAngles() const { return localEuler_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Touch();
  }
  void SetLocalPosition(const Vec2& p) { SetLocalPosition(Vec3(p, localPosition_.z)); }
  void SetLocalEulerAngles(const Vec3& e) {
    localEuler_ = e;
    Touch();
  }
  void SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Touch();
  }

  Vec3 position() const;
  void SetPosition(const Vec3& p);
  void SetPosition(const Vec2& p) { SetPosition(Vec3(p, position().z)); }
  void Translate(const Vec3& d) { SetPosition(position() + d); }
  // World Euler angles in [0, 360).
  Vec3 eulerAngles() const;
  void SetEulerAngles(const Vec3& e);
  Vec3 lossyScale() const;

  Vec3 right() const;
  Vec3 up() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const;

  glm::mat4 localMatrix() const;
  glm::mat4 worldMatrix() const;
  void SetWorldMatrix(const glm::mat4& m);

  // Bumped on every change of any transform; lets physics skip syncing when nothing moved.
  static uint64_t Epoch() { return epoch_; }
  static void Touch() { ++epoch_; }

  // Rotation matrix of Euler degrees in the engine's order (z, then x, then y).
  static glm::mat4 RotationMatrix(const Vec3& eulerDeg);
  // Splits a matrix into position, Euler degrees and scale (a mirror goes into x scale).
  static void Decompose(const glm::mat4& m, Vec3& pos, Vec3& euler, Vec3& scale);

 private:
  Object& owner_;
  Vec3 localPosition_{0, 0, 0};
  Vec3 localEuler_{0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  static inline uint64_t epoch_ = 0;
};

}  // namespace eng
