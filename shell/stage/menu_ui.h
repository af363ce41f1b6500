#pragma once
// The stage's pause menu: resume, change character, restart, or back to the mode screen. The panel
// slides in with "on" and out with "off"; the end of "off" carries out the choice.
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

class MenuUI : public eng::Component {
 public:
  static constexpr eng::Vec2 kOpenPosition{0.f, 0.f};
  static constexpr eng::Vec2 kClosedPosition{0.f, 500.f};

  int offType = 0;  // 0 resume, 1 change character, 3 restart, 4 mode screen
  eng::Ref<eng::ui::RectTransform> rect;
  eng::Ref<eng::ui::Button> m_MenuButton;
  eng::Ref<eng::ui::Button> m_ResumeButton;
  eng::Ref<eng::ui::Button> m_CharacterButton;
  eng::Ref<eng::ui::Button> m_RestartButton;
  eng::Ref<eng::ui::Button> m_MainMenuButton;
  eng::Ref<eng::Animator> anim;
  static inline eng::Event<bool> onUiSwitch;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  void UiSwitch(bool on);
  void OnMenuButton();
  void OnResumeButton();
  void OnCharacterButton();
  void OnRestartButton();
  void OnMainMenuButton();
  void AnimMenuOff();

 private:
  void Close(int type);
  eng::Event<bool>::Token token_ = 0;
};
