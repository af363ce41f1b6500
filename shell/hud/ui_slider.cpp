/*
 * Drives the HUD bars through image fill amounts. A value update moves the main bar at once, then
 * restarts a routine that brings the trailing image to the same fill. The timed overlay drains in
 * a routine of its own. The body variant replaces the update with one that fills by lost health,
 * and it needs Bind before its per-frame step can copy the boss's current sprite.
 */
#include "shell/hud/ui_slider.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {
void SetShown(eng::ui::Image* image, bool on) {
  if (image) image->object().SetActive(on);
}
}  // namespace

void UISlider::UpdateValue(int value, int maxValue) {
  eng::ui::Image* bar = fillImage.get();
  if (bar) bar->SetFillAmount(eng::SafeDiv(static_cast<float>(value), static_cast<float>(maxValue)));
  // Must follow the main fill: the trailing step measures its gap against the bar's new value.
  if (fill1Image) StartTrailing();
  if (eng::ui::Text* t = hpNum.get()) {
    // "value/max" written in place: short enough to stay off the heap, however often the bar moves.
    char buf[32];
    // An int takes at most 11 characters, so the first number fits its 12, and both with the slash
    // need at most 23 of the 32.
    char* end = std::to_chars(buf, buf + 12, value).ptr;
    *end++ = '/';
    end = std::to_chars(end, buf + sizeof buf, maxValue).ptr;
    t->SetText(std::string(buf, end));
  }
}

void UISlider::StartTrailing() {
  // One trailing routine at a time: two would share elapsedTime and effectLength and both write
  // the same image.
  if (trailingRoutine_) StopRoutine(trailingRoutine_);
  trailingRoutine_ = {};
  // A hidden bar (the mana bar of a character without mana) cannot run routines: it just catches up.
  if (!object().IsActiveInScene()) {
    if (fillImage) fill1Image->SetFillAmount(fillImage->fillAmount());
    return;
  }
  trailingRoutine_ = StartRoutine(Trailing());
}

eng::Routine UISlider::Trailing() {
  eng::ui::Image* bar = fillImage.get();
  eng::ui::Image* trail = fill1Image.get();
  if (!bar || !trail) co_return;
  elapsedTime = 0.f;
  // The gap is signed. A trail at 0.8 over a bar at 0.5 gives 0.3 and stands at 0.65 after half a
  // second; after a gain the gap is negative and the trail climbs instead.
  effectLength = trail->fillAmount() - bar->fillAmount();
  while (elapsedTime < 1.f && effectLength != 0.f) {
    elapsedTime += eng::Time::deltaTime();
    trail->SetFillAmount(eng::Lerp(bar->fillAmount() + effectLength, bar->fillAmount(), elapsedTime));
    co_await eng::NextFrame{};
    // The images belong to the bar's own objects; they only go with it.
    if (!fillImage || !fill1Image) co_return;
  }
  // The last frame can carry elapsedTime past 1, so the end value is set exactly.
  trail->SetFillAmount(bar->fillAmount());
  trailingRoutine_ = {};
}

void UISlider::GodsStrength(float dur) {
  ShowGodsStrength(true);
  GodsStrengthDur = dur;
  StartRoutine(GodsStrengthDrain(dur));
}

void UISlider::ShowGodsStrength(bool on) {
  SetShown(godsStrengthBg.get(), on);
  SetShown(godsStrengthFill.get(), on);
}

eng::Routine UISlider::GodsStrengthDrain(float dur) {
  float remaining = dur;
  while (remaining > 0.f) {
    if (eng::ui::Image* img = godsStrengthFill.get()) img->SetFillAmount(remaining / GodsStrengthDur);
    remaining = std::max(remaining - eng::Time::deltaTime(), 0.f);
    co_await eng::NextFrame{};
  }
  ShowGodsStrength(false);
}

void UISlider::SetHpNum1(int regen) {
  eng::ui::Text* t = hpNum1.get();
  if (!t) return;
  char buf[16] = {'+'};
  // Zero clears the text; 5 becomes "+5", its digits written after the sign already in the buffer.
  t->SetText(regen == 0 ? std::string()
                        : std::string(buf, std::to_chars(buf + 1, buf + sizeof buf, regen).ptr));
}

// Writes to the same text as SetHpNum1, so whichever was called last is what shows.
void UISlider::SetLv(int lv) {
  if (eng::ui::Text* t = hpNum1.get()) t->SetText(std::to_string(lv));
}

void UISlider::AnimBlink() {
  if (eng::Animator* a = animator.get()) a->SetTrigger("Blink");
}

// ---- the bar drawn over a boss's body ----

void UISliderBody::Bind(eng::SpriteRenderer* renderer) {
  bossSpriteRenderer = renderer;
  filledRectTransform = nullptr;
  // The first child is the rectangle resized to the sprite; without children it stays null and
  // Update skips the sizing.
  if (!object().children().empty()) filledRectTransform = &eng::ui::RectOf(*object().children().front());
}

void UISliderBody::UpdateValue(int value, int maxValue) {
  // 30 of 120 health gives 1 - 0.25 = 0.75 of the body darkened.
  f = 1.f - eng::SafeDiv(static_cast<float>(value), static_cast<float>(maxValue));
  // Nothing left to darken at death: the bar disappears with the boss.
  if (eng::ui::Image* bar = fillImage.get()) bar->SetFillAmount(f == 1.f ? 0.f : f);
}

void UISliderBody::Update() {
  eng::SpriteRenderer* sr = bossSpriteRenderer.get();
  if (!sr) return;
  const eng::SpritePtr& current = sr->sprite();
  if (current != preSprite) {
    if (eng::ui::Image* bar = fillImage.get()) bar->SetSprite(current);
    if (eng::ui::RectTransform* rt = filledRectTransform.get(); rt && current)
      rt->SetSizeDelta(current->size());
  }
  preSprite = current;
}
