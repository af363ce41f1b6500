/*
 * Keeps a ring on its target while a routine shrinks the fill from full to empty. Launch restarts
 * everything, so a second call replaces the running countdown.
 */
#include "core/whitesnake_buff.h"

#include "shell/audio/sound_manager.h"

void WhitesnakeBuff::LateUpdate() {
  if (eng::Object* t = target.get()) transform().SetPosition(t->transform().position());
}

void WhitesnakeBuff::Launch(eng::Object* _target, float dur) {
  // Without this stop, two countdowns would write the fill in turn.
  if (currentCoroutine) StopRoutine(currentCoroutine);
  currentCoroutine = {};
  target = _target;
  duration = dur;
  if (_target) transform().SetPosition(_target->transform().position());
  SetFill(1.f);
  if (object().IsActiveInScene()) currentCoroutine = StartRoutine(Countdown());
}

eng::Routine WhitesnakeBuff::Countdown() {
  float left = duration;
  while (left > 0.f) {
    // With 3 of 4 seconds left the fill is 0.75; scaling x alone leaves the bar's height as it
    // was.
    SetFill(eng::SafeDiv(left, duration));
    left = std::max(left - eng::Time::deltaTime(), 0.f);
    co_await eng::NextFrame{};
  }
  SetFill(0.f);
  currentCoroutine = {};
}

void WhitesnakeBuff::SetFill(float amount) {
  fillAmount_ = amount;
  if (eng::Object* f = fill.get()) {
    eng::Vec3 s = f->transform().localScale();
    f->transform().SetLocalScale(eng::Vec3(amount, s.y, s.z));
  }
}

void WhitesnakeBuff::Shake() {
  eng::Vec3 p = transform().position();
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(se, eng::Vec2(p.x, p.y));
  if (eng::Animator* a = anim.get()) a->Play("Shake");
}
