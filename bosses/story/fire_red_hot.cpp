/*
 * Spreads an eruption outwards step by step. Init sets the damage and spacing, Fire stores the
 * launch and starts the animation, and that animation's events drive AnimFire, which places pooled
 * columns. The columns share one list of ignored units, emptied by Fire so that a new eruption can
 * hit the same fighters again.
 */
#include "bosses/story/fire_red_hot.h"

#include "core/bullet.h"
#include "core/damager_trigger.h"
#include "core/object_pooler.h"
#include "core/unit.h"
#include "engine/anim/animator.h"
#include "shell/audio/sound_manager.h"

FireRedHot::FireRedHot() {
  BindMethod("AnimFire", &FireRedHot::AnimFire);
}

void FireRedHot::OnCreate() {
  if (!ignoredUnitsList) ignoredUnitsList = object().Add<IgnoredUnitsList>();
  // A pool that is already assigned, such as one on a child object, is kept.
  if (!objectPooler) objectPooler = object().Get<SimpleObjectPooler>();
}

void FireRedHot::Init(int damageValue, float _posX) {
  damage = damageValue;
  posX = _posX;
  if (!ignoredUnitsList) ignoredUnitsList = object().Add<IgnoredUnitsList>();
}

void FireRedHot::Fire(eng::Vec2 position, int _type, int _times) {
  if (IgnoredUnitsList* l = ignoredUnitsList.get()) l->ClearList();
  count = 0;
  launch = position;
  type = _type;
  times = _times;
  if (eng::Animator* a = object().Get<eng::Animator>())
    a->Play("fire");
  else
    eng::Log::Warning("FireRedHot: no animator to play \"fire\"", &object());
}

void FireRedHot::AnimFire() {
  // The bound is inclusive: times 3 with posX 0.5 gives four steps, at offsets 0, 0.5, 1 and 1.5.
  if (count > times) return;
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(se, launch);
  const float step = posX * static_cast<float>(count);
  if (type == 0 || type == 1) Column(launch.x + step);
  if (type == 0 || type == 2) Column(launch.x - step);
  ++count;
}

void FireRedHot::Column(float x) {
  SimpleObjectPooler* pool = objectPooler.get();
  eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
  // Without a column this spot stays empty, but AnimFire still counts the step.
  if (!o) return;
  o->transform().SetPosition(eng::Vec3(x, launch.y, 0.f));
  if (auto* d = o->Get<DamagerTriggerList>()) d->Init(ignoredUnitsList.get(), damage);
  if (auto* b = o->Get<Bullet>()) b->ResetDur();  // a column back from the pool burns afresh
  // Activated last, once position, damage and life are set.
  o->SetActive(true);
}
