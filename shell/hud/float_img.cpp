#include "shell/hud/float_img.h"

#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "shell/data/options_sl.h"

void FloatImg::OnStart() {
  isOn = OptionsSL::GetOptions("FloatImg") == 1;
}

void FloatImg::FloatNumber(eng::Vec3 position, int type, int num) {
  if (!isOn) return;
  SimpleObjectPooler* pool = objectPooler.get();
  eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
  if (!o) return;
  o->transform().SetPosition(position);
  o->SetActive(true);
  go = o;
  if (auto* n = o->Get<::FloatNumber>()) n->Fire(type, num);
}

void FloatNumber::Fire(int type, int num) {
  if (auto* a = object().Get<eng::Animator>()) a->Play("on");
  text = type == -2 ? "GUARD" : type == -1 ? "MISS" : std::to_string(num);
  switch (type) {
    case -2:
    case -1:
    case 0:
    case 1:
    case 2:
      Kinematic05();
      break;
    case 4:
    case 5:
    case 6:
      Dynamic110();
      break;
    case 3:
    case 7:
    case 8:
      Dynamic215();
      break;
    default:
      break;
  }
}

void FloatNumber::Kinematic05() {
  if (auto* b = object().Get<eng::Body>()) {
    b->SetBodyType(eng::BodyType::Kinematic);
    b->SetVelocity({0.f, 5.f});
  }
}

void FloatNumber::Dynamic110() {
  if (auto* b = object().Get<eng::Body>()) {
    b->SetBodyType(eng::BodyType::Dynamic);
    b->SetVelocity({1.f, 10.f});
  }
}

void FloatNumber::Dynamic215() {
  if (auto* b = object().Get<eng::Body>()) {
    b->SetBodyType(eng::BodyType::Dynamic);
    b->SetVelocity({static_cast<float>(eng::Random::Range(-2, 2)), 15.f});
  }
}
