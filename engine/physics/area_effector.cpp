#include "engine/physics/area_effector.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace eng {

AreaEffector::~AreaEffector() {
  if (world_) world_->RemoveEffector(*this);
}

void AreaEffector::OnEnable() {
  Runtime::Get().GetService<PhysicsWorld>().AddEffector(*this);
}

void AreaEffector::OnDisable() {
  if (world_) world_->RemoveEffector(*this);
}

}  // namespace eng
