#pragma once
// Position, rotation (Euler degrees, applied z then x then y) and scale, relative to the parent.
// Facing left is rotation (0, 180, 0): it mirrors children in x.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& object() const { return owner_; }
  Transform* parent() const;

  const Vec3& localPosition() const { return localPosition_; }
  const Vec3& localEulerAngles() const { return localEuler_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Changed();
  }
  void SetLocalPosition(const Vec2& p) { SetLocalPosition(Vec3(p, localPosition_.z)); }
  void SetLocalEulerAngles(const Vec3& e) {
    localEuler_ = e;
    Changed();
  }
  void SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Changed();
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

  const glm::mat4& localMatrix() const { return localValid_ ? local_ : BuildLocal(); }
  // Cached until this transform or one of its parents changes, or it moves to another parent.
  const glm::mat4& worldMatrix() const;
  void SetWorldMatrix(const glm::mat4& m);
  // Marks the cached world matrices of this transform and its descendants stale; the object's
  // parent link changing calls it.
  void ParentChanged() { Changed(); }

  // Physics follows the objects that carry its components: once watched, a transform lands in
  // PhysicsMoved() the first time it or a parent changes after the last TakePhysicsMoved(), so a
  // sync looks at what moved and nothing else.
  void WatchForPhysics();
  static const std::vector<Transform*>& PhysicsMoved() { return physicsMoved_; }
  // Forgets the list (the caller has dealt with it); the next change lists a transform again.
  static void ClearPhysicsMoved();

  // Rotation matrix of Euler degrees in the engine's order (z, then x, then y).
  static glm::mat4 RotationMatrix(const Vec3& eulerDeg);
  // Splits a matrix into position, Euler degrees and scale (a mirror goes into x scale).
  static void Decompose(const glm::mat4& m, Vec3& pos, Vec3& euler, Vec3& scale);

 private:
  void Changed() {
    localValid_ = false;
    Invalidate();
  }
  void Invalidate();
  const glm::mat4& BuildLocal() const;
  // The local matrix's last column, built without the rest of the matrix where that is exact.
  glm::vec4 LocalColumn() const;
  // Cached like the world matrix; the same float operations, done once per change.
  const glm::mat4& worldInverse() const { return inverseValid_ && worldValid_ ? inverse_ : BuildInverse(); }
  const glm::mat4& BuildInverse() const;

  Object& owner_;
  mutable glm::mat4 world_{1.f};
  mutable bool worldValid_ = false;
  mutable bool inverseValid_ = false;
  mutable bool localValid_ = false;
  mutable bool positionValid_ = false;  // worldPosition_ matches the chain; implied by worldValid_
  // The local matrix is the identity bit for bit; meaningful while it is valid.
  mutable bool localIdentity_ = false;
  mutable glm::mat4 inverse_{1.f};
  mutable glm::mat4 local_{1.f};
  mutable glm::vec4 worldPosition_{0.f, 0.f, 0.f, 1.f};  // the world matrix's last column
  Vec3 localPosition_{0, 0, 0};
  Vec3 localEuler_{0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  bool watched_ = false;  // by physics
  bool listed_ = false;   // in physicsMoved_
  static inline std::vector<Transform*> physicsMoved_;
};

}  // namespace eng
