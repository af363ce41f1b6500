#pragma once
// Steps every active, enabled animator once a frame, after routines (frame phase 6), in the order
// the animators were created; keeps the loaded controllers.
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

 private:
  Runtime& runtime_;
  std::vector<Animator*> animators_;
  size_t holes_ = 0;
  bool stepping_ = false;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

}  // namespace eng
