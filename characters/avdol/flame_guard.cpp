/*
 * Raising the shield shows its slider and lights the balls; from then on each reported change of
 * its percentage is tested against four fixed thresholds to decide which balls go out.
 */
#include "characters/avdol/flame_guard.h"

#include "shell/audio/sound_manager.h"
#include "shell/hud/ui_slider.h"

void FlameGuard::Active(int maxVal) {
  if (UISlider* s = shieldUISlider.get()) s->object().SetActive(true);
  SetValueUpdateValue(maxVal);
  for (const eng::Ref<eng::Object>& r : fireBalls)
    if (eng::Object* b = r.get()) b->SetActive(true);
  isShieldEnabled = true;
}

void FlameGuard::OnShieldValueChanged(float oldPercent, float newPercent) {
  // From the outermost ball inward, so one big hit puts them out in order.
  CheckThreshold(oldPercent, newPercent, 0.75f, 3);
  CheckThreshold(oldPercent, newPercent, 0.5f, 2);
  CheckThreshold(oldPercent, newPercent, 0.25f, 1);
  CheckThreshold(oldPercent, newPercent, 0.f, 0);
}

void FlameGuard::CheckThreshold(float from, float to, float threshold, int ballIndex) {
  // True only for the change that crosses the threshold from above: a drop from 0.8 to 0.4 passes
  // 0.75 and 0.5, so balls 3 and 2 go out, and a later drop from 0.4 crosses neither again.
  if (!(to <= threshold && from > threshold)) return;
  if (ballIndex < 0 || static_cast<size_t>(ballIndex) >= fireBalls.size()) return;
  eng::Object* ball = fireBalls[static_cast<size_t>(ballIndex)].get();
  if (!ball) return;
  ball->SetActive(false);
  if (SoundManager* sm = SoundManager::Instance()) {
    const eng::Vec3 p = transform().position();
    sm->PlaySE(se, eng::Vec2(p.x, p.y));
  }
}

void FlameGuard::OnBroken() {
  ShieldUIActiveFalse();
}
