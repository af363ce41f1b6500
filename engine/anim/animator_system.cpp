#include "engine/anim/animator_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/resources/resources.h"

namespace eng {

AnimatorSystem::~AnimatorSystem() {
  for (Animator* a : animators_)
    if (a) a->system_ = nullptr;
}

void AnimatorSystem::Add(Animator& a) {
  if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
}

void AnimatorSystem::Remove(Animator& a) {
  auto it = std::find(animators_.begin(), animators_.end(), &a);
  if (it == animators_.end()) return;
  if (stepping_) {
    *it = nullptr;  // the step loop walks by index; compacted after it
    ++holes_;
  } else {
    animators_.erase(it);
  }
}

void AnimatorSystem::OnAnimate() {
  const Clock& clock = runtime_.clock();
  const float scaled = clock.deltaTime();
  const float unscaled = clock.unscaledDeltaTime();
  stepping_ = true;
  // By index: behaviours and events may create animators (they join this step) or destroy them.
  for (size_t i = 0; i < animators_.size(); ++i) {
    Animator* a = animators_[i];
    if (!a || !a->IsActiveAndEnabled()) continue;
    float dt = (a->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled) * a->speed();
    // A frozen animator still takes a Play: it shows the asked state at the asked time (scrubbing).
    if (dt > 0.f || a->HasPendingPlay()) a->Step(dt);
  }
  stepping_ = false;
  if (holes_) {
    std::erase(animators_, nullptr);
    holes_ = 0;
  }
}

std::shared_ptr<const AnimatorController> AnimatorSystem::LoadController(std::string_view path) {
  if (auto it = controllers_.find(path); it != controllers_.end()) return it->second;
  std::shared_ptr<const AnimatorController> c;
  if (auto text = Resources::LoadText("Animators/" + std::string(path)))
    c = AnimatorController::Parse(std::string(path), *text);
  // Every frame its sprite tracks can show is read now, so a state entered mid-fight finds its
  // pictures cached instead of decoding them on the frame it first shows them.
  if (c)
    for (const AnimLayer& layer : c->layers)
      for (const AnimState& state : layer.states)
        for (const AnimTrack& track : state.tracks)
          if (track.kind == AnimTrackKind::Sprite)
            for (const std::string& sprite : track.sprites) Resources::LoadSprite(sprite);
  controllers_.emplace(std::string(path), c);  // a bad file stays bad: logged once, not re-read
  return c;
}

}  // namespace eng
