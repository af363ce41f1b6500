#pragma once
// The main menu: the story, versus, rogue and options buttons on the right, and the collection,
// scores and credits buttons on the left, shown by what the player has unlocked (all of them in
// developer mode). Visibility is decided once, when the menu is made.
#include "engine/core/engine.h"
#include "engine/ui/button.h"

class MainCollectionUI;
class MainScoreUI;

class MainUI : public eng::Component {
 public:
  eng::Ref<eng::ui::Button> btn_Vantor, btn_Versus, btn_Rogue, btn_Options;
  eng::Ref<eng::ui::Button> btn_Collection, btn_Score, btn_Credits;
  eng::Ref<MainCollectionUI> mainCollectionUI;
  eng::Ref<MainScoreUI> mainScoreUI;

  void OnCreate() override;
  void InitRightUI();
  void InitLeftUI();

  void OnBtnVantor();
  void OnBtnVersus();
  void OnBtnRogue();
  void OnBtnOptions();
  void OnBtnCollection();
  void OnBtnScore();
  void OnBtnCredits();

 private:
  // The button of the named object, its click joined to fn; null (and logged) when it is missing.
  template <class F>
  eng::ui::Button* Bind(const char* name, F fn);
};
