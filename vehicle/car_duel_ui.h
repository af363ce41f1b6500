#pragma once
// The duel's score display: one bar per side that grows a step per point, the spinning mark at
// the tip of the side that just scored, the "scores!" and "wins!" banners, and the winner's smoke.
#include <array>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

class CarDuelUI : public eng::Component {
 public:
  static constexpr float kStep = 22.f;  // bar length per point, UI units
  static constexpr float kBarTip = 202.f;
  static constexpr float kTipY = -16.f;
  static constexpr eng::Vec2 kWinnerMark{0.f, -112.f};
  static constexpr eng::Vec3 kSmokePoint{12.5f, 9.f, 0.f};

  eng::Ref<eng::ui::RectTransform> scoreFillBlue;
  eng::Ref<eng::ui::RectTransform> scoreFillRed;
  eng::Ref<eng::ui::RectTransform> spinEffectsRectTransform;
  eng::Ref<eng::Animator> spinEffectsAnim;
  eng::Ref<eng::ui::Image> spinEffectsImage;
  std::array<eng::SpritePtr, 3> spinEffectsAnimSprite{};  // blue, red, off
  eng::Ref<eng::Animator> scoresAnim;
  eng::Ref<eng::ui::Image> scoresAnimImage;
  std::array<eng::SpritePtr, 3> scoresAnimSprite{};
  eng::Ref<eng::Animator> winsAnim;
  eng::Ref<eng::ui::Image> winsAnimImage;
  std::array<eng::SpritePtr, 3> winsAnimSprite{};
  std::array<eng::Template, 2> smoke{};  // blue, red
  eng::Ref<eng::Object> smokeGo;

  void OnCreate() override { InitUI(); }

  void InitUI();
  void SetScore(int _scoreBlue, int _scoreRed);
  void SetSpinEffectsAnim(bool on, int _player, int score);
  void SetScoresAnim(bool on, int _player);
  void SetWinsAnim(bool on, int _player);
  void PlaySmoke(bool on, int _player);
};
