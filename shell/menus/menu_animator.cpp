/*
 * Plays panel slides on named triggers. SetTrigger copies each matching clip into running_, Update
 * advances the copies by unscaled time, and End puts a panel on its final position and switches it
 * off if the clip hides it. A live target has at most one running slide.
 */
#include "shell/menus/menu_animator.h"

#include <algorithm>
#include <utility>

#include "engine/ui/easing.h"
#include "engine/ui/rect_transform.h"

void MenuAnimator::AddClip(Clip clip) {
  clips_.push_back(std::move(clip));
}

void MenuAnimator::SetTrigger(std::string_view trigger) {
  lastTrigger_ = std::string(trigger);
  bool any = false;
  for (const Clip& c : clips_) {
    if (c.trigger != trigger) continue;
    any = true;
    eng::Object* target = c.target.get();
    if (!target) continue;
    // A newer clip on the same panel takes over from where it is.
    std::erase_if(running_, [target](const Running& r) { return r.clip.target.get() == target; });
    if (c.show) target->SetActive(true);
    Running r{c, 0.f};
    // A clip without duration ends at once and never reaches the division by duration in Update.
    if (c.duration <= 0.f) {
      End(r);
      continue;
    }
    // Places the panel at its start now, so it does not wait for the next Update.
    Apply(r, 0.f);
    running_.push_back(std::move(r));
  }
  if (!any)
    eng::Log::WarningOnce("MenuAnimator." + object().name() + "." + lastTrigger_,
                          "MenuAnimator: no clip for the trigger '" + lastTrigger_ + "'", &object());
}

void MenuAnimator::Apply(const Running& r, float t) {
  if (eng::Object* o = r.clip.target.get()) {
    float k = eng::ui::Evaluate(r.clip.show ? eng::ui::Ease::CubicOut : eng::ui::Ease::CubicIn, t);
    eng::ui::RectOf(*o).SetAnchoredPosition(r.clip.from + (r.clip.to - r.clip.from) * k);
  }
}

void MenuAnimator::End(const Running& r) {
  Apply(r, 1.f);
  if (eng::Object* o = r.clip.target.get(); o && !r.clip.show) o->SetActive(false);
}

void MenuAnimator::Finish() {
  std::vector<Running> done;
  // The list is emptied before any End call, so a trigger set while a panel switches off cannot
  // disturb this loop.
  done.swap(running_);
  for (const Running& r : done) End(r);
}

void MenuAnimator::Update() {
  if (running_.empty()) return;
  const float dt = eng::Time::unscaledDeltaTime();
  std::vector<Running> done;
  for (Running& r : running_) {
    r.elapsed += dt;
    // With a duration of 0.25, an elapsed time of 0.1 gives t = 0.4. Slides that are due are
    // copied out, and End sets their exact last position.
    if (r.elapsed >= r.clip.duration)
      done.push_back(r);
    else
      Apply(r, r.elapsed / r.clip.duration);
  }
  // Removal comes before the End calls, so IsPlaying no longer counts these slides when their
  // panels switch off.
  std::erase_if(running_, [](const Running& r) { return r.elapsed >= r.clip.duration; });
  for (const Running& r : done) End(r);
}
