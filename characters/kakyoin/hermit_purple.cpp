#include "characters/kakyoin/hermit_purple.h"

#include <cmath>

#include "core/object_pooler.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"

void HermitPurple::SetJos(eng::Vec2 playerV2, bool isFacingRight, float alertTargetX) {
  SimpleObjectPooler* pool = jos.get();
  eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
  josGo = o;
  if (!o) return;
  const float x = isFacingRight ? playerV2.x - kBehind : playerV2.x + kBehind;
  o->transform().SetPosition(eng::Vec3(x, playerV2.y, 0.f));
  o->transform().SetEulerAngles(isFacingRight ? eng::Vec3(0, 0, 0) : eng::Vec3(0, 180, 0));
  o->SetActive(true);
  // The vine is the figure's first child, drawn from the figure's hand out to the foe.
  if (o->children().empty()) return;
  eng::Object* vine = o->children().front();
  const float reach = std::fabs(alertTargetX - transform().position().x) + kBehind;
  if (auto* sr = vine->Get<eng::SpriteRenderer>()) sr->SetSize(eng::Vec2(reach, kVineThickness));
  // Centred half way, so that it grows forward from the figure (the figure's turn mirrors it).
  const eng::Vec3 at = vine->transform().localPosition();
  vine->transform().SetLocalPosition(eng::Vec3(reach * 0.5f, at.y, at.z));
}

void HermitPurple::JosAttack() {
  if (eng::Object* o = josGo.get())
    if (auto* a = o->Get<eng::Animator>()) a->Play("JosAttack");
}

void HermitPurpleFigure::OnEnable() {
  StartRoutine(Leave());
}

eng::Routine HermitPurpleFigure::Leave() {
  co_await wfs;
  object().SetActive(false);
}
