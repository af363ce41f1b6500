/*
 * Connects the main menu's buttons to their actions. OnCreate finds each button by its object's
 * name and joins its click, then hides the left-hand ones that are still locked. A click plays a
 * sound, then loads a scene or opens a panel; the two panel references have to be set before their
 * buttons are pressed, or the press is only reported.
 */
#include "shell/menus/main_ui.h"

#include "shell/data/collection_sl.h"
#include "shell/data/options_sl.h"
#include "shell/menus/main_collection_ui.h"
#include "shell/menus/main_score_ui.h"
#include "shell/menus/menu_common.h"

// The template can be defined here because it is private and its calls are all in this file.
template <class F>
eng::ui::Button* MainUI::Bind(const char* name, F fn) {
  eng::Object* o = menu::FindNamed(name, "MainUI");
  eng::ui::Button* b = o ? o->Get<eng::ui::Button>() : nullptr;
  if (o && !b) eng::Log::Error(std::string("MainUI: '") + name + "' has no button", o);
  if (b) b->onClick.Join(this, fn);
  return b;
}

void MainUI::OnCreate() {
  InitRightUI();
  InitLeftUI();
}

void MainUI::InitRightUI() {
  btn_Vantor = Bind("BtnVantor", [this] { OnBtnVantor(); });
  btn_Versus = Bind("BtnVersus", [this] { OnBtnVersus(); });
  btn_Rogue = Bind("BtnRogue", [this] { OnBtnRogue(); });
  btn_Options = Bind("BtnOptions", [this] { OnBtnOptions(); });
}

void MainUI::InitLeftUI() {
  btn_Collection = Bind("BtnCollection", [this] { OnBtnCollection(); });
  btn_Score = Bind("BtnScore", [this] { OnBtnScore(); });
  btn_Credits = Bind("BtnCredits", [this] { OnBtnCredits(); });
  const bool all = OptionsSL::GetOptions("DeveloperMode") == 1;
  // A button that Bind did not find is skipped, so one missing object does not stop the others
  // from being set up.
  auto show = [all](const eng::Ref<eng::ui::Button>& b, int systemEntry) {
    if (eng::ui::Button* p = b.get())
      p->object().SetActive(all || CollectionSL::GetIsUnlockedSystem(systemEntry));
  };
  // The numbers are system collection entries, not button positions: with developer mode off and
  // only entry 0 unlocked, the scores button alone is shown.
  show(btn_Collection, 2);
  show(btn_Score, 0);
  show(btn_Credits, 1);
}

void MainUI::OnBtnVantor() {
  menu::Sound(0);
  eng::LoadScene("Vantor");
}
void MainUI::OnBtnVersus() {
  menu::Sound(0);
  eng::LoadScene("Versus");
}
void MainUI::OnBtnRogue() {
  menu::Sound(0);
  eng::LoadScene("Rogue");
}
void MainUI::OnBtnOptions() {
  menu::Sound(2);
  eng::LoadScene("Options");
}
void MainUI::OnBtnCollection() {
  menu::Sound(2);
  if (MainCollectionUI* c = mainCollectionUI.get())
    c->Init();
  else
    menu::ReportMissing("MainUI", "mainCollectionUI", &object());
}
void MainUI::OnBtnScore() {
  menu::Sound(2);
  if (MainScoreUI* s = mainScoreUI.get())
    s->Init();
  else
    menu::ReportMissing("MainUI", "mainScoreUI", &object());
}
void MainUI::OnBtnCredits() {
  menu::Sound(2);
}
