/*
 * Stuns a fighter and sends pooled ghosts of its current sprite out and back for the same time.
 * LifeShotExecutor::AddBuff picks the burst or the single shot, throws the ghosts and then adds
 * the effect that applies the stun. Each ghost runs its own movement routine and switches itself
 * off at the end, which frees it for the pool.
 */
#include "core/life_shot_effect.h"

#include "core/artistic_gunner.h"
#include "core/unit.h"
#include "shell/audio/sound_manager.h"

// ---- afterimage ----

void GiornoLifeShot::Fire(const eng::SpritePtr& sprite, eng::Object* target, float attackerV2x, float dur,
                          float dix) {
  if (!target) return;
  eng::SpriteRenderer* g = ghost.get();
  if (g) g->SetSprite(sprite);
  transform().SetPosition(target->transform().position());
  if (g) g->transform().SetEulerAngles(target->transform().eulerAngles());
  // Has to come before StartMovementSequence, which does nothing on an inactive object.
  object().SetActive(true);
  eng::Vec3 p = transform().position();
  // With the executor at x 2, the target at 5 and dix 3, the ghost goes to 8; at equal x it goes
  // left.
  float side = attackerV2x < p.x ? 1.f : -1.f;  // away from the executor
  Initialize(eng::Vec2(p.x + side * dix, p.y));
  // The wait fills what the two slides leave, so the whole trip lasts about dur: 2 - 0.15 - 0.3
  // gives 1.55 seconds.
  waitTime = dur - moveOutTime - moveBackTime;
  StartMovementSequence();
}

void GiornoLifeShot::Initialize(eng::Vec2 targetPos) {
  targetPosition = eng::Vec3(targetPos, 0.f);
  initialPosition = transform().position();
}

void GiornoLifeShot::StartMovementSequence() {
  // A ghost under way is not started twice; OnDisable clears the flag for one switched off midway.
  if (isMoving || !object().IsActiveInScene()) return;
  isMoving = true;
  StartRoutine(MovementSequence());
}

eng::Routine GiornoLifeShot::MovementSequence() {
  co_await Move(initialPosition, targetPosition, moveOutTime);
  co_await eng::Wait{waitTime};
  co_await Move(targetPosition, initialPosition, moveBackTime);
  isMoving = false;
  object().SetActive(false);
}

eng::Routine GiornoLifeShot::Move(eng::Vec3 from, eng::Vec3 to, float time) {
  float elapsed = 0.f;
  while (elapsed < time) {
    co_await eng::NextFrame{};
    elapsed += eng::Time::deltaTime();
    float t = eng::Clamp(time > 0.f ? elapsed / time : 1.f, 0.f, 1.f);
    transform().SetPosition(from + (to - from) * t);
  }
  // Lands exactly on the end point, also when time is 0 and the loop never runs.
  transform().SetPosition(to);
}

// ---- effect and executor ----

void LifeShotEffect::Launch(Unit* target, float _dur) {
  TargetAddBuff(target);
  dur = _dur;
  target->BeStun(dur);
  SetCoroutine(dur);
}

void LifeShotEffect::RemoveBuff() {
  if (!TargetRemoveBuff()) return;
  eng::Destroy(this);
}

void LifeShotExecutor::Throw(Unit& target, float duration, float distance) {
  SimpleObjectPooler* pool = giornoLifeShotPooler.get();
  eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
  GiornoLifeShot* shot = o ? o->Get<GiornoLifeShot>() : nullptr;
  if (!shot) return;
  eng::SpriteRenderer* sr = target.GetSpriteRenderer();
  shot->Fire(sr ? sr->sprite() : nullptr, &target.object(), transform().position().x, duration, distance);
}

void LifeShotExecutor::AddBuff(Unit* target) {
  if (!target || target->debuffImmunity) return;
  eng::Vec3 p = transform().position();
  eng::Vec2 here(p.x, p.y);
  if (ArtisticGunner* ag = ArtisticGunner::Instance()) ag->Fire(artistic, 0.5f, here + eng::Vec2(0.f, 1.f));
  SoundManager* sm = SoundManager::Instance();
  size_t clip = type != 0 ? 1 : 0;
  if (sm && clip < se.size()) sm->PlaySE(se[clip], here);
  if (type != 0) {
    // The ghosts spread to 0, 0.8, 1.6 and so on up to 5.6, so the first stays on the target.
    for (int i = 0; i < 8; ++i) Throw(*target, 4.f, 0.8f * static_cast<float>(i));
    dur = 4.f;
  } else {
    Throw(*target, 2.f, 3.f);
    dur = 2.f;
  }
  target->object().Add<LifeShotEffect>()->Launch(target, dur);
}
