#pragma once
// Steps every active, enabled animator once a frame, after routines (frame phase 6), in the order
// the animators were created; keeps the loaded controllers. Only the enabled animators are walked:
// a fight keeps thousands of pooled ones asleep.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"

namespace eng {

class Animator;
class AnimatorController;

class AnimatorSystem : public Service {
 public:
  explicit AnimatorSystem(Runtime& runtime) : runtime_(runtime) {}
  ~AnimatorSystem() override;

  void OnAnimate() override;

  // Null (logged once) when the file is missing or unusable.
  std::shared_ptr<const AnimatorController> LoadController(std::string_view path);

  void Add(Animator& a);
  void Remove(Animator& a);
  size_t animatorCount() const { return animators_.size() - holes_; }
  // An added animator's OnEnable and OnDisable; what the per-frame walk visits.
  void SetLive(Animator& a, bool live);
  size_t liveCount() const { return live_.size() - liveHoles_; }

 private:
  struct Live {
    uint64_t seq;        // order of Add
    Animator* animator;  // null: a hole, kept so the same animator comes back without a shift
  };
  void CompactLive();
  Runtime& runtime_;
  std::vector<Animator*> animators_;
  size_t holes_ = 0;
  uint64_t nextSeq_ = 1;
  std::vector<Live> live_;  // by seq
  size_t liveHoles_ = 0;
  bool stepping_ = false;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

}  // namespace eng
