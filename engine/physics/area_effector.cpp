/*
 * Enrols the effector with the physics world when enabled, and withdraws it on disable or
 * destruction while its link names a world.
 */
#include "engine/physics/area_effector.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace eng {

AreaEffector::~AreaEffector() {
  if (link_.world) link_.world->RemoveEffector(*this);
}

void AreaEffector::OnEnable() {
  Runtime::Get().GetService<PhysicsWorld>().AddEffector(*this);
}

void AreaEffector::OnDisable() {
  if (link_.world) link_.world->RemoveEffector(*this);
}

}  // namespace eng
