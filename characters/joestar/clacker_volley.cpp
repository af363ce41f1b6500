/*
 * Flies a clacker out to a fixed point and back to a thrower who may have moved. StartMove loads a
 * throw and sets the step to 0; Update raises it to 1 at the turning point and drops it to -1 at
 * the catch, then tells the thrower and switches the object off for the next throw.
 */
#include "characters/joestar/clacker_volley.h"

#include <glm/geometric.hpp>

#include "characters/joestar/joestar.h"
#include "core/ai_rogue.h"
#include "core/damager.h"
#include "core/unit.h"
#include "shell/audio/sound_manager.h"

namespace {
// From `from` toward `to` by at most `maxStep`, landing exactly on `to` when it is within reach.
eng::Vec2 MoveTowards(eng::Vec2 from, eng::Vec2 to, float maxStep) {
  const eng::Vec2 d = to - from;
  const float len = glm::length(d);
  if (len <= maxStep || len == 0.f) return to;
  return from + d / len * maxStep;
}
}  // namespace

void ClackerVolley::StartMove(Unit* _attacker, eng::Vec2 v2, int dmg, bool _step1clear) {
  if (Damager* d = damager.get()) d->damage = dmg;
  if (bulletAudio) {
    const eng::Vec3 p = transform().position();
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(bulletAudio, {p.x, p.y});
  }
  attacker = _attacker;
  targetV2 = v2;
  step1clear = _step1clear;
  step = 0;
}

void ClackerVolley::Update() {
  Bullet::Update();
  if (step == -1) return;
  Unit* a = attacker.get();
  // Comes before the time stop test, so a dead thrower's clacker goes even while the others hang
  // still.
  if (!a || a->CurrentHP <= 0) {
    eng::Destroy(&object());
    return;
  }
  if (theWorld) return;
  const eng::Vec3 p3 = transform().position();
  const eng::Vec2 here{p3.x, p3.y};
  const float dt = eng::Time::deltaTime();
  if (step == 0) {
    const eng::Vec2 next = MoveTowards(here, targetV2, moveSpeed[0] * dt);
    transform().SetPosition(eng::Vec3(next, p3.z));
    if (next == targetV2) {
      step = 1;
      // Clearing the list here lets foes hit on the way out be hit again on the way back.
      if (step1clear)
        if (Damager* d = damager.get()) d->ClearIgnoreList();
    }
    return;
  }
  const eng::Vec2 home = a->Position2D();
  const eng::Vec2 next = MoveTowards(here, home, moveSpeed[1] * dt);
  transform().SetPosition(eng::Vec3(next, p3.z));
  if (glm::length(home - next) > kCatchDistance) return;
  // Idle again before the thrower is told, so a new StartMove made from that call would not be
  // overwritten.
  step = -1;
  if (auto* j = dynamic_cast<Joestar*>(a))
    j->ClackerVolleyBack();
  else if (auto* s = dynamic_cast<AISkeletonHead*>(a))
    s->ClackerVolleyBack();
  object().SetActive(false);
}
