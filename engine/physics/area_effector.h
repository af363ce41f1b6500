#pragma once
// Pushes the dynamic bodies whose colliders overlap the trigger colliders on its object, every
// fixed step, with one force per body.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/physics/physics_types.h"

namespace eng {

class AreaEffector : public Component {
 public:
  AreaEffector() = default;
  AreaEffector(float forceAngle, float forceMagnitude) : angle_(forceAngle), magnitude_(forceMagnitude) {}
  ~AreaEffector() override;

  // Degrees; relative to the object's rotation (mirror included) unless useGlobalAngle.
  float forceAngle() const { return angle_; }
  void SetForceAngle(float degrees) { angle_ = degrees; }
  bool useGlobalAngle() const { return globalAngle_; }
  void SetUseGlobalAngle(bool on) { globalAngle_ = on; }
  float forceMagnitude() const { return magnitude_; }
  void SetForceMagnitude(float newtons) { magnitude_ = newtons; }
  // Layers of the colliders that get pushed.
  uint32_t colliderMask() const { return mask_; }
  void SetColliderMask(uint32_t mask) { mask_ = mask; }

  void OnEnable() override;
  void OnDisable() override;

  // The physics world's bookkeeping for this effector.
  physics_detail::EffectorLink& link() { return link_; }

 private:
  float angle_ = 0;
  bool globalAngle_ = false;
  float magnitude_ = 0;
  uint32_t mask_ = Layers::kAll;
  physics_detail::EffectorLink link_;
};

}  // namespace eng
