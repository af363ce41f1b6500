#include "core/gunner_velocity.h"

#include <cmath>

int GunnerVelocity::GetShootAngle(int angle, ShootAngleType type, bool isFacingRight,
                                  eng::Transform* Target) const {
  switch (type) {
    case ShootAngleType::ShootAngle:
      return isFacingRight ? angle : 180 - angle;
    case ShootAngleType::Target: {
      if (!Target) return 0;
      eng::Vec3 from = transform().position();
      eng::Vec3 to = Target->position();
      double deg = std::atan2(static_cast<double>(to.y) - from.y, static_cast<double>(to.x) - from.x) *
                   180.0 / 3.14159265358979323846;
      return static_cast<int>(deg);
    }
  }
  return 0;
}

void GunnerVelocity::SetShootAngleType(int type) {
  if (type == 0 || type == 1) shootAngleType = static_cast<ShootAngleType>(type);
}

void GunnerVelocity::Fire(bool isFacingRight, eng::Transform* Target) {
  int a = GetShootAngle(shootAngle, shootAngleType, isFacingRight, Target);
  initSA = eng::RoundToInt(static_cast<float>(a) + static_cast<float>(raycastAccurate - 1) * -0.5f *
                                                       static_cast<float>(angleDistance));
  eng::Object* point = shootPoint ? shootPoint.get() : &object();
  for (int k = 0; k < raycastAccurate; ++k) {
    SimpleObjectPooler* pool = objectPooler.get();
    eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
    go = o;
    if (!o) return;
    o->transform().SetPosition(point->transform().position());
    SetBullet(initSA + k * angleDistance, isFacingRight);
  }
}

void GunnerVelocity::SetBullet(int, bool) {
  if (eng::Object* o = go.get()) o->SetActive(true);
}
