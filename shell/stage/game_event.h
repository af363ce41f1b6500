#pragma once
// Banner shown for stage events (an image plus one digit of count) and the level-up hint of rogue
// mode.
#include <vector>

#include "core/singleton.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

class GameEvent : public Singleton<GameEvent> {
 public:
  eng::Ref<eng::ui::Image> image;
  std::vector<eng::SpritePtr> Sprites;
  eng::Ref<eng::ui::Image> times;
  std::vector<eng::SpritePtr> num;
  eng::Ref<eng::Animator> anim;

  // _num -1 shows banner picture 0 as the count.
  void PlayAnim(int sprite, int _num);
  void SetNum(int _num);
  void PlayTips();

  static constexpr const char* kTemplatePath = "UI/GameEvent";
};
