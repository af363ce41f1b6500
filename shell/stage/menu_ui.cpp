/*
 * Pauses the game behind a sliding panel and acts on the button chosen there. Opening stops the
 * time scale and the controls, then raises onUiSwitch, which brings the panel in. The closing
 * buttons only store a number in offType and trigger "off"; AnimMenuOff, bound by name, later
 * reads that number and resumes, hands over or loads a scene.
 */
#include "shell/stage/menu_ui.h"

#include "shell/audio/sound_manager.h"
#include "shell/data/temp_data.h"
#include "shell/input/control_manager.h"
#include "shell/menus/character_ui.h"
#include "shell/scenes/load_scene.h"
#include "shell/stage/level_manager.h"
#include "shell/stage/time_scale.h"
#include "shell/stage/victory_ui.h"

namespace {
eng::ui::Button* ButtonNamed(const char* name) {
  eng::Object* o = eng::FindByName(name);
  eng::ui::Button* b = o ? o->Get<eng::ui::Button>() : nullptr;
  if (!b) eng::Log::Warning(std::string("MenuUI: no button \"") + name + "\" in the scene");
  return b;
}

// A missing button leaves its slot empty after the warning from ButtonNamed, and the remaining
// buttons still get their handlers.
void Hook(eng::Ref<eng::ui::Button>& slot, const char* name, MenuUI* menu, void (MenuUI::*fn)()) {
  slot = ButtonNamed(name);
  if (eng::ui::Button* b = slot.get()) b->onClick.Join(menu, [menu, fn] { (menu->*fn)(); });
}

void Sound(bool back) {
  if (SoundManager* sm = SoundManager::Instance()) back ? sm->PlaySystemBack() : sm->PlaySystemSE(0);
}

TimeScale* Clock() {
  return TimeScale::Instance();
}

// Without a LevelManager the stage counts as still running, so the menu opens and resuming gives
// the controls back.
bool StageEnded() {
  LevelManager* lm = LevelManager::Instance();
  return lm && lm->stageCleared;
}
}  // namespace

void MenuUI::OnCreate() {
  BindMethod("AnimMenuOff", &MenuUI::AnimMenuOff);
  if (eng::Object* panel = eng::FindByName("MenuUI")) rect = &eng::ui::RectOf(*panel);
  Hook(m_MenuButton, "BtnMenu", this, &MenuUI::OnMenuButton);
  Hook(m_ResumeButton, "BtnResume", this, &MenuUI::OnResumeButton);
  Hook(m_CharacterButton, "BtnCharacter", this, &MenuUI::OnCharacterButton);
  Hook(m_RestartButton, "BtnRestart", this, &MenuUI::OnRestartButton);
  Hook(m_MainMenuButton, "BtnMainMenu", this, &MenuUI::OnMainMenuButton);
  if (!anim) anim = object().Get<eng::Animator>();
}

void MenuUI::OnEnable() {
  token_ = onUiSwitch.Join(this, [this](bool on) { UiSwitch(on); });
}

void MenuUI::OnDisable() {
  onUiSwitch.Leave(token_);
}

void MenuUI::UiSwitch(bool on) {
  if (!on) return;
  if (eng::ui::RectTransform* r = rect.get()) r->SetAnchoredPosition(kOpenPosition);
  if (eng::Animator* a = anim.get()) a->SetTrigger("on");
}

void MenuUI::OnMenuButton() {
  // Once the stage is won or lost its end panel is the only way on; a pause would open beneath it.
  if (StageEnded()) return;
  Sound(true);
  if (TimeScale* ts = Clock()) ts->SetTimeScale0();
  if (ControlManager* c = ControlManager::Instance()) c->ControlOff();
  onUiSwitch.Raise(true);
}

// offType is set before the trigger because AnimMenuOff reads it later, when the slide ends. A
// second press before then replaces the choice: resume followed by restart leaves 3, so the level
// reloads.
void MenuUI::Close(int type) {
  offType = type;
  if (eng::Animator* a = anim.get()) a->SetTrigger("off");
}

void MenuUI::OnResumeButton() {
  Sound(false);
  Close(0);
}

void MenuUI::OnCharacterButton() {
  Sound(true);
  Close(1);
}

void MenuUI::OnRestartButton() {
  Sound(false);
  Close(3);
}

void MenuUI::OnMainMenuButton() {
  Sound(false);
  Close(4);
}

void MenuUI::AnimMenuOff() {
  if (eng::ui::RectTransform* r = rect.get()) r->SetAnchoredPosition(kClosedPosition);
  switch (offType) {
    case 1:
      // The game stays paused until the panel confirms (onTimeScale1) or goes back (onUiSwitch).
      if (!CharacterUI::onUiSwitch.Empty()) {
        CharacterUI::onUiSwitch.Raise(0);
        break;
      }
      // With nobody listening, the game would stay at time scale 0 with its menu gone, so choice 1
      // ends as choice 0.
      eng::Log::Warning("MenuUI: no character panel in this scene; resuming");
      [[fallthrough]];
    case 0:
      if (TimeScale* ts = Clock()) ts->SetTimeScale1();
      // A stage that has ended keeps its controls off.
      if (!StageEnded())
        if (ControlManager* c = ControlManager::Instance()) c->ControlOn();
      break;
    case 3:
      // The pause has to be lifted here as well, since OnMenuButton stopped the clock and this way
      // out does not pass through the resume case.
      if (TimeScale* ts = Clock()) ts->SetTimeScale1();
      LoadScene::Named("Level");
      break;
    case 4:
      if (TimeScale* ts = Clock()) ts->SetTimeScale1();
      LoadScene::Named(VictoryUI::ModeScene(TempData::GetLevelType()));
      break;
    default:
      break;
  }
}
