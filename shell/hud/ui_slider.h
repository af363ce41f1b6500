#pragma once
// HUD bars: a filled image with a trailing image that catches up over one second, optional value
// texts, and a draining overlay for timed bonuses. UISliderBody darkens a boss's own sprite instead.
#include "engine/core/engine.h"
#include "engine/render/sprite.h"

namespace eng {
class Animator;
class SpriteRenderer;
namespace ui {
class Image;
class Text;
class RectTransform;
}  // namespace ui
}  // namespace eng

class UISlider : public eng::Component {
 public:
  eng::Ref<eng::ui::Image> fillImage;
  eng::Ref<eng::ui::Image> fill1Image;  // trailing image, optional
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::ui::Text> hpNum;   // "value/max", optional
  eng::Ref<eng::ui::Text> hpNum1;  // "+regen" or a level, optional
  float effectLength = 0.f;
  float elapsedTime = 0.f;
  eng::Ref<eng::ui::Image> godsStrengthBg;
  eng::Ref<eng::ui::Image> godsStrengthFill;
  float GodsStrengthDur = 0.f;

  // A maximum of 0 shows an empty bar.
  virtual void UpdateValue(int value, int maxValue);
  void GodsStrength(float dur);
  void SetHpNum1(int regen);
  void SetLv(int lv);
  void AnimBlink();

 protected:
  void StartTrailing();
  eng::Routine Trailing();
  eng::Routine GodsStrengthDrain(float dur);
  void ShowGodsStrength(bool on);

  eng::RoutineHandle trailingRoutine_;
};

class UISliderBody : public UISlider {
 public:
  eng::Ref<eng::SpriteRenderer> bossSpriteRenderer;
  eng::Ref<eng::ui::RectTransform> filledRectTransform;
  eng::SpritePtr preSprite;
  float f = 0.f;  // lost share of health

  // Follows the renderer that the unit hands back when it takes this bar as its health bar.
  void Bind(eng::SpriteRenderer* renderer);

  void UpdateValue(int value, int maxValue) override;
  void Update() override;
};
