#include "engine/anim/animator_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/resources/resources.h"

namespace eng {
namespace {
constexpr size_t kMaxLiveHoles = 4096;
}  // namespace
namespace {
constexpr size_t kFetchAhead = 16;
constexpr size_t kFetchLayersAhead = 8;
static_assert(kFetchLayersAhead < kFetchAhead, "both fetches share one bounds check");
}  // namespace

AnimatorSystem::~AnimatorSystem() {
  for (Animator* a : animators_)
    if (a) {
      a->system_ = nullptr;
      a->animSeq_ = 0;
      a->walked_ = false;
    }
}

void AnimatorSystem::Add(Animator& a) {
  if (std::find(animators_.begin(), animators_.end(), &a) != animators_.end()) return;
  animators_.push_back(&a);
  a.animSeq_ = nextSeq_++;
  if (a.IsActiveAndEnabled()) SetLive(a, true);
}

void AnimatorSystem::SetLive(Animator& a, bool live) {
  if (a.animSeq_ == 0 || a.walked_ == live) return;
  a.walked_ = live;
  auto it = std::lower_bound(live_.begin(), live_.end(), a.animSeq_,
                             [](const Live& x, uint64_t seq) { return x.seq < seq; });
  // Pooled objects (damage numbers) go on and off all fight long: leaving a hole and filling it
  // again spares shifting the whole list each time.
  const bool held = it != live_.end() && it->seq == a.animSeq_;
  if (live) {
    if (!held) {
      live_.insert(it, Live{a.animSeq_, &a});
    } else {
      it->animator = &a;
      --liveHoles_;
    }
  } else if (held && it->animator == &a) {
    it->animator = nullptr;
    ++liveHoles_;
  }
}

void AnimatorSystem::CompactLive() {
  std::erase_if(live_, [](const Live& x) { return x.animator == nullptr; });
  liveHoles_ = 0;
}

void AnimatorSystem::Remove(Animator& a) {
  SetLive(a, false);
  a.animSeq_ = 0;  // its hole, if any, is never filled again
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
  // Behaviours and events may enable, disable, create or destroy animators as the walk goes: each
  // step is followed by the next live animator added after the one just stepped, so a new one joins
  // this frame's walk when it comes after, and none runs twice.
  for (size_t i = 0; i < live_.size();) {
    Animator* a = live_[i].animator;
    if (!a) {  // a hole: nothing runs, so nothing can move the list
      ++i;
      continue;
    }
    // The animators lie scattered in memory: fetch the next ones' fields, then their layers, ahead.
    if (i + kFetchAhead < live_.size()) {
      if (const Animator* next = live_[i + kFetchAhead].animator) next->PrefetchSelf();
      if (const Animator* next = live_[i + kFetchLayersAhead].animator) next->PrefetchLayers();
    }
    if (!a->IsActiveAndEnabled()) {
      ++i;
      continue;
    }
    float dt = (a->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled) * a->speed();
    // Nothing runs in an idle step either.
    if (dt > 0.f && a->StepIdle(dt)) {
      ++i;
      continue;
    }
    const uint64_t seq = live_[i].seq;
    // A frozen animator still takes a Play: it shows the asked state at the asked time (scrubbing).
    if (dt > 0.f || a->HasPendingPlay()) a->Step(dt);
    if (i < live_.size() && live_[i].seq == seq)
      ++i;
    else
      i = static_cast<size_t>(std::upper_bound(live_.begin(), live_.end(), seq,
                                               [](uint64_t s, const Live& x) { return s < x.seq; }) -
                              live_.begin());
  }
  stepping_ = false;
  // Holes cost the walk a read each: dropped once they outnumber the live animators by far.
  if (liveHoles_ > kMaxLiveHoles && liveHoles_ > 2 * (live_.size() - liveHoles_)) CompactLive();
  if (holes_) {
    std::erase(animators_, nullptr);
    holes_ = 0;
  }
}

std::shared_ptr<const AnimatorController> AnimatorSystem::LoadController(std::string_view path) {
  if (auto it = controllers_.find(path); it != controllers_.end()) return it->second;
  std::shared_ptr<AnimatorController> c;
  if (auto text = Resources::LoadText("Animators/" + std::string(path)))
    c = AnimatorController::Parse(std::string(path), *text);
  // Every frame its sprite tracks can show is read now, so a state entered mid-fight finds its
  // pictures cached instead of decoding them on the frame it first shows them; and kept, so that
  // showing one is no lookup by name.
  if (c)
    for (AnimLayer& layer : c->layers)
      for (AnimState& state : layer.states)
        for (AnimTrack& track : state.tracks)
          if (track.kind == AnimTrackKind::Sprite)
            for (const std::string& sprite : track.sprites)
              track.frames.push_back(Resources::LoadSprite(sprite));
  controllers_.emplace(std::string(path), c);  // a bad file stays bad: logged once, not re-read
  return c;
}

}  // namespace eng
